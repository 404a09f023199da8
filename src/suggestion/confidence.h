// How likely each suggestion is the word that was meant.
//
// The nearer a word, the likelier it was meant, and the more words are about
// as near, the less likely any one of them is.  Each candidate within reach
// gets the weight exp(-beta * cost); the confidence of a suggestion is its
// weight against the weights of all candidates plus the weight of "the word
// meant is none of them" (a typed word far from everything, or a word the
// network does not know).  The two parameters are fitted by maximum
// likelihood on misspellings made by bench/make_dev_set and checked on
// others (bench/fit_confidence prints the fit).
#pragma once

#include <span>
#include <vector>

#include "suggestion/typing_cost.h"

namespace pairnet {

struct ConfidenceModel {
  double beta = 0.25;    // per tenth of an edit
  double unmeant = 0.1;  // the weight of "none of these", as exp(-beta * cost) of some cost
};

// The confidences of the candidates whose costs are `costs` (nearest first,
// every candidate within reach, not only those shown), into `out`.
void confidencesOf(std::span<const EditCost> costs, const ConfidenceModel& model, std::vector<double>& out);

}  // namespace pairnet
