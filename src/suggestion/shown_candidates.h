// The candidates as the reader sees them.
//
// A capitalised typed word gets its suggestions capitalised (a sentence's
// start), and then two words can read alike ("the" and "The" both read
// "The").  They are one suggestion, as likely as both together: its weight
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

// Whether suggestions for `typed` are capitalised: it starts with a capital
// (in any script that has case).
bool capitalisesSuggestions(std::string_view typed);

// `texts` and `costs` are the candidates in rank order.  Into `out`: their
// texts, capitalised when `capitalise`; those that read alike become one at
// the place of the first, their likelihoods added under `model`; then ordered
// by cost, candidates of equal cost in rank order.
void showCandidates(std::span<const std::string_view> texts, std::span<const EditCost> costs, bool capitalise,
                    const ConfidenceModel& model, std::vector<ShownCandidate>& out);

}  // namespace pairnet
