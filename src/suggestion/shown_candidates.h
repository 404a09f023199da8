// The candidates as the reader sees them.
//
// A capitalised typed word gets its suggestions capitalised (a sentence's
// start), one in capitals gets them in capitals (a heading, a shout), and
// then two words can read alike ("the" and "The" both read "The").  They are one suggestion, as likely as both together: its weight
// is the sum of theirs, so that the confidence describes what is shown.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "suggestion/confidence.h"
#include "suggestion/typing_cost.h"

namespace pairnet {

struct ShownCandidate {
  std::string text;
  EditCost cost = 0;  // the slip cost of all the candidates it stands for together
};

enum class ShownCase {
  kAsTheyAre,
  kCapitalised,  // the first letter a capital
  kCapitals,     // every letter a capital
};

// How suggestions for `typed` are written (in any script that has case):
// in capitals when it has two letters or more with case and all of them
// are capitals ("TEH"), capitalised when it starts with a capital ("Teh",
// "McDonlad", "A"), as they are otherwise.
ShownCase shownCaseOf(std::string_view typed);

// `texts` and `costs` are the candidates in rank order.  Into `out`: their
// texts written as `shown` says; those that read alike become one at the
// place of the first, their likelihoods added under `model`; then ordered
// by cost, candidates of equal cost in rank order.
void showCandidates(std::span<const std::string_view> texts, std::span<const EditCost> costs, ShownCase shown,
                    const ConfidenceModel& model, std::vector<ShownCandidate>& out);

}  // namespace pairnet
