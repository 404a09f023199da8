// How likely each suggestion is the word that was meant.
//
// The slip model (slip_likelihood.h) says how likely the typed word is as a
// slip of each candidate; with every word of the list as likely to be meant,
// a candidate's share of those likelihoods is how likely it was meant.  Each
// candidate within reach gets the weight exp(-beta * slip cost); the
// confidence of a suggestion is its weight against the weights of all
// candidates plus the weight of "the word meant is none of them" (a typed
// word far from everything, or a word the network does not know).  beta
// comes out of the fit near 1 a nat: the model's likelihoods are about right
// as they are.  The first suggestion's share is then mapped through a
// logistic curve, logistic(offset + slope * logit(share) + ...), so that
// among first suggestions given with confidence p about a fraction p are
// right; the others keep their shares of what remains.  The parameters are
// fitted by maximum likelihood on misspellings made by bench/make_dev_set
// (seed 161803) and checked on others (seeds 271828 and 314159):
// bench/fit_confidence prints the fit and the calibration tables.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "suggestion/slip_likelihood.h"
#include "suggestion/typing_cost.h"

namespace pairnet {

// Fitted on 50,000 misspellings of the 104,334-word list whose intended
// words are in neither set of bench/suggest_eval.sh (bench/make_dev_set WORDS
// 50000 161803 DEVANDCHECK, DEVANDCHECK being both sets one after the other;
// bench/fit_confidence NETWORK FITSET CHECKSET).
struct ConfidenceModel {
  double beta = 0.016563;       // per unit of slip cost (1.06 a nat)
  double unmeant = 5.3158e-08;  // the weight of "none of these" against a word of cost 0
  // The first suggestion's logistic curve: offset + slope * logit(share)
  // + perCost * its slip cost in nats + perLetter * the typed word's letters
  // (up to 15) + perCandidates * log(1 + candidates).
  double offset = -0.6972;
  double slope = 0.9775;
  double perCost = 0.0456;
  double perLetter = 0.0630;
  double perCandidates = 0.0563;
  // The most a first suggestion found beyond two edits may be given: the
  // curve was fitted on words within two, and a far word is a guess.
  double farCeiling = 0.3;
};

// What the first suggestion's curve looks at.
struct FirstSuggestion {
  double share = 1;
  EditCost cost = 0;
  std::size_t typedLength = 0;
  std::size_t candidates = 1;
};

// The confidences of the candidates whose slip costs are `costs` (likeliest first,
// every candidate within reach, not only those shown), into `out`.
void confidencesOf(std::span<const EditCost> costs, std::size_t typedLength, const ConfidenceModel& model,
                   std::vector<double>& out);

// The shares of the weights alone, before the curve.
void sharesOf(std::span<const EditCost> costs, const ConfidenceModel& model, std::vector<double>& out);

// The first suggestion's confidence.
double calibratedFirst(const FirstSuggestion& first, const ConfidenceModel& model);

}  // namespace pairnet
