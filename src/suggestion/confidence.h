// How likely each suggestion is the word that was meant.
//
// The nearer a word, the likelier it was meant, and the more words are about
// as near, the less likely any one of them is.  Each candidate within reach
// gets the weight exp(-beta * cost); the confidence of a suggestion is its
// weight against the weights of all candidates plus the weight of "the word
// meant is none of them" (a typed word far from everything, or a word the
// network does not know).  That share ranks the candidates well but is not
// yet a probability one can read off: the first suggestion's is mapped
// through a logistic curve, logistic(offset + slope * logit(share)), so that
// among first suggestions given with confidence p about a fraction p are
// right; the others keep their shares of what remains.  The parameters are
// fitted by maximum likelihood on misspellings made by
// bench/make_dev_set (seed 161803) and checked on others (seed 314159):
// bench/fit_confidence prints the fit and both calibration tables.  Longer
// typed words are likelier to be placed right, many candidates less.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "suggestion/typing_cost.h"

namespace pairnet {

// Fitted on 20,000 misspellings of the 104,334-word list that neither the
// typing costs were tuned on nor the check is made of (bench/make_dev_set
// WORDS 20000 161803 DEVSET; bench/fit_confidence NETWORK FITSET CHECKSET):
// fitted on the set the costs were tuned on, it would learn their success
// there, a little higher than on words never seen.
struct ConfidenceModel {
  double beta = 0.20;           // per unit of typing cost
  double unmeant = 8.7642e-08;  // the weight of "none of these" against a word of cost 0
  // The first suggestion's logistic curve: offset + slope * logit(share)
  // + perCost * its cost + perLetter * the typed word's letters (up to 15)
  // + perCandidates * log(1 + candidates).
  double offset = 0.2135;
  double slope = 0.8948;
  double perCost = -0.0100;
  double perLetter = 0.1255;
  double perCandidates = -0.0975;
};

// What the first suggestion's curve looks at.
struct FirstSuggestion {
  double share = 1;
  EditCost cost = 0;
  std::size_t typedLength = 0;
  std::size_t candidates = 1;
};

// The confidences of the candidates whose costs are `costs` (nearest first,
// every candidate within reach, not only those shown), into `out`.
void confidencesOf(std::span<const EditCost> costs, std::size_t typedLength, const ConfidenceModel& model,
                   std::vector<double>& out);

// The shares of the weights alone, before the curve.
void sharesOf(std::span<const EditCost> costs, const ConfidenceModel& model, std::vector<double>& out);

// The first suggestion's confidence.
double calibratedFirst(const FirstSuggestion& first, const ConfidenceModel& model);

}  // namespace pairnet
