#include "suggestion/confidence.h"

#include <algorithm>
#include <cmath>

namespace pairnet {

void sharesOf(std::span<const EditCost> costs, const ConfidenceModel& model, std::vector<double>& out) {
  out.clear();
  if (costs.empty()) return;
  // Weights relative to the nearest, so that none underflows to zero.
  const EditCost nearest = costs.front();
  const double unmeant = model.unmeant * std::exp(model.beta * nearest);
  double total = unmeant;
  for (const EditCost cost : costs) total += std::exp(-model.beta * (cost - nearest));
  for (const EditCost cost : costs) out.push_back(std::exp(-model.beta * (cost - nearest)) / total);
}

void confidencesOf(std::span<const EditCost> costs, std::size_t typedLength, const ConfidenceModel& model,
                   std::vector<double>& out) {
  sharesOf(costs, model, out);
  if (out.empty()) return;
  const double share = out[0];
  const double first = calibratedFirst(FirstSuggestion{share, costs[0], typedLength, costs.size()}, model);
  // The rest share what the first leaves, as before, none above the first.
  const double rest = share < 1 ? (1 - first) / (1 - share) : 0;
  out[0] = first;
  for (std::size_t k = 1; k < out.size(); ++k) out[k] = std::min(first, out[k] * rest);
}

double calibratedFirst(const FirstSuggestion& first, const ConfidenceModel& model) {
  const double clamped = std::clamp(first.share, 1e-12, 1 - 1e-12);
  const double logit = std::log(clamped / (1 - clamped));
  const double letters = static_cast<double>(std::min<std::size_t>(first.typedLength, 15));
  const double z = model.offset + model.slope * logit + model.perCost * first.cost / kSlipCostPerNat + model.perLetter * letters +
                   model.perCandidates * std::log(1.0 + static_cast<double>(first.candidates));
  return 1 / (1 + std::exp(-z));
}

}  // namespace pairnet
