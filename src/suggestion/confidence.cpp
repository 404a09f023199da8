/*
 * Turns ranking costs into probabilities. sharesOf weighs each candidate against the others and
 * against none being meant; calibratedFirst corrects the first share through the terms of
 * curveTermsOf, and confidencesOf rescales the rest. The smallest cost must come first, as it
 * anchors the weights.
 */
#include "suggestion/confidence.h"

#include <algorithm>
#include <cmath>

namespace pairnet {

void sharesOf(std::span<const EditCost> costs, const ConfidenceModel& model, std::vector<double>& out) {
  out.clear();
  if (costs.empty()) return;
  // Weights relative to the nearest, so that none underflows to zero.
  const EditCost nearest = costs.front();
  // Takes the same factor exp(beta * nearest) as the candidates, which keeps the ratios: with the
  // default model a lone candidate of cost 1000 gets 1 / (1 + 0.83), about 0.55.
  const double unmeant = model.unmeant * std::exp(model.beta * nearest);
  double total = unmeant;
  for (const EditCost cost : costs) total += std::exp(-model.beta * (cost - nearest));
  for (const EditCost cost : costs) out.push_back(std::exp(-model.beta * (cost - nearest)) / total);
}

FirstSuggestion confidencesOf(std::span<const EditCost> costs, const SuggestionContext& context,
                              const ConfidenceModel& model, std::vector<double>& out) {
  FirstSuggestion first;
  first.context = context;
  sharesOf(costs, model, out);
  if (out.empty()) return first;
  first.share = out[0];
  first.cost = costs[0];
  first.candidates = costs.size();
  const double confidence = calibratedFirst(first, model);
  // The rest share what the first leaves, as before, none above the first.
  const double rest = first.share < 1 ? (1 - confidence) / (1 - first.share) : 0;
  out[0] = confidence;
  // Shares 0.5 and 0.45 with confidence 0.3 make rest 1.4, which would lift the second to 0.63; it
  // is cut to 0.3.
  for (std::size_t k = 1; k < out.size(); ++k) out[k] = std::min(confidence, out[k] * rest);
  return first;
}

std::array<double, kCurveTerms> curveTermsOf(const FirstSuggestion& first) {
  // A share of exactly 0 or 1 would make the logit infinite; clamped, it stays within about 27.6
  // of zero.
  const double clamped = std::clamp(first.share, 1e-12, 1 - 1e-12);
  const double logit = std::log(clamped / (1 - clamped));
  const double nats = first.cost / kSlipCostPerNat;
  const SuggestionContext& context = first.context;
  std::array<double, kCurveTerms> terms{};
  terms[kCurveOffset] = 1;
  terms[kCurveLogitShare] = logit;
  terms[kCurveCost] = nats;
  terms[kCurveLetters] = static_cast<double>(std::min<std::size_t>(context.typedLength, 15));
  terms[kCurveCandidates] = std::log(1.0 + static_cast<double>(first.candidates));
  terms[kCurveFar] = context.far ? 1 : 0;
  // Changes the logit's slope for far words: by default 0.8889 - 0.7399, so their share counts far
  // less.
  terms[kCurveFarLogitShare] = context.far ? logit : 0;
  terms[kCurveCounted] = context.counted ? 1 : 0;
  terms[kCurveCountedLogitShare] = context.counted ? logit : 0;
  terms[kCurveCountedCost] = context.counted ? nats : 0;
  terms[kCurveCountedLetters] = context.counted ? terms[kCurveLetters] : 0;
  return terms;
}

double calibratedFirst(const FirstSuggestion& first, const ConfidenceModel& model) {
  const std::array<double, kCurveTerms> terms = curveTermsOf(first);
  double z = 0;
  for (std::size_t k = 0; k < kCurveTerms; ++k) z += model.curve[k] * terms[k];
  return 1 / (1 + std::exp(-z));
}

}  // namespace pairnet
