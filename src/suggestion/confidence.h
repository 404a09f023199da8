// How likely each suggestion is the word that was meant.
//
// PLACEHOLDER HEADER COMMENT (rewritten with the fit below)
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "suggestion/slip_likelihood.h"
#include "suggestion/typing_cost.h"

namespace pairnet {

// What the first suggestion's curve looks at, one weight each in
// ConfidenceModel::curve.
enum CurveTerm : std::size_t {
  kCurveOffset,
  kCurveLogitShare,      // logit of the first suggestion's share
  kCurveCost,            // its ranking cost, in nats
  kCurveLetters,         // the typed word's letters, up to 15
  kCurveCandidates,      // log(1 + candidates)
  kCurveFar,             // 1 when it was found beyond two edits
  kCurveFarCost,         // its cost in nats beyond the far search's threshold, when far
  kCurveCounted,         // 1 when ranked with word counts
  kCurveCountedLogitShare,  // the logit of its share again, when ranked with counts
  kCurveTerms
};

struct ConfidenceModel {
  double beta = 0.016563;       // per unit of slip cost (1.06 a nat)
  double unmeant = 5.3158e-08;  // the weight of "none of these" against a word of cost 0
  std::array<double, kCurveTerms> curve = {-0.6972, 0.9775, 0.0456, 0.0630, 0.0563, 0, 0, 0, 0};
};

// How the candidates were found and ranked.
struct SuggestionContext {
  std::size_t typedLength = 0;  // letters
  bool far = false;             // the first was found beyond two edits
  bool counted = false;         // ranked with word counts
};

// The first suggestion as its curve sees it.
struct FirstSuggestion {
  double share = 1;
  EditCost cost = 0;
  std::size_t candidates = 1;
  SuggestionContext context;
};

// The confidences of the candidates whose ranking costs are `costs`
// (likeliest first, every candidate within reach, not only those shown),
// into `out`; returns the first suggestion as the curve saw it (nothing to
// see when `costs` is empty).
FirstSuggestion confidencesOf(std::span<const EditCost> costs, const SuggestionContext& context,
                              const ConfidenceModel& model, std::vector<double>& out);

// The shares of the weights alone, before the curve.
void sharesOf(std::span<const EditCost> costs, const ConfidenceModel& model, std::vector<double>& out);

// The values of the curve's terms for `first`, and its confidence.
std::array<double, kCurveTerms> curveTermsOf(const FirstSuggestion& first);
double calibratedFirst(const FirstSuggestion& first, const ConfidenceModel& model);

}  // namespace pairnet
