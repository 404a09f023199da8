/*
 * Folds the second list into the first by a linear search on anchor and proposal text, then orders
 * the outcome by a quadratic selection. Both parameters are the function's own copies, so the
 * first is edited in place. A triple appended earlier is searched like the rest, so duplicates
 * within the second list join each other too.
 */
#include "prediction/merge_candidates.h"

#include <cstddef>
#include <vector>

namespace pairnet {
namespace {

constexpr std::size_t kTriple = 3;

std::size_t tripleCount(const NodeList& list) { return list.size() / kTriple; }

const Node& anchorOf(const NodeList& list, std::size_t triple) { return list[triple * kTriple]; }
const Node& proposalOf(const NodeList& list, std::size_t triple) {
  return list[triple * kTriple + 2];
}

// Repeatedly takes the triple with the greatest proposal score, the earliest
// among equals.  A selection rather than a sort, so that even a score that
// compares with nothing (a NaN from a hand-made network) has a defined place.
NodeList rankByProposalScore(const NodeList& list) {
  const std::size_t count = tripleCount(list);
  std::vector<bool> taken(count, false);
  NodeList ranked;
  ranked.reserve(count * kTriple);
  for (std::size_t round = 0; round < count; ++round) {
    // `count` means none chosen yet, so the first untaken triple is accepted without a comparison
    // and `best` is a valid index even when that score is NaN.
    std::size_t best = count;
    for (std::size_t t = 0; t < count; ++t) {
      if (taken[t]) continue;
      // The strict comparison keeps the earliest of equals: scores 2, 5, 5 are taken as triples 1,
      // 2, 0.
      if (best == count || proposalOf(list, t).score() > proposalOf(list, best).score()) best = t;
    }
    taken[best] = true;
    for (std::size_t k = 0; k < kTriple; ++k) ranked.push_back(list[best * kTriple + k]);
  }
  return ranked;
}

}  // namespace

NodeList mergeCandidates(NodeList first, NodeList second) {
  if (tripleCount(first) == 0) return second;
  if (tripleCount(second) == 0) return first;
  // Cuts an incomplete tail so that appended triples start at a multiple of three; of 7 nodes, 6
  // stay.
  first.erase(first.begin() + static_cast<std::ptrdiff_t>(tripleCount(first) * kTriple), first.end());
  for (std::size_t in = 0; in < tripleCount(second); ++in) {
    const Node& incomingAnchor = anchorOf(second, in);
    const Node& incomingProposal = proposalOf(second, in);
    bool joined = false;
    for (std::size_t t = 0; t < tripleCount(first); ++t) {
      if (anchorOf(first, t).text() != incomingAnchor.text() ||
          proposalOf(first, t).text() != incomingProposal.text()) {
        continue;
      }
      Node& proposal = first[t * kTriple + 2];
      proposal.setScore(static_cast<float>(static_cast<double>(incomingProposal.score()) +
                                           static_cast<double>(proposal.score())));
      joined = true;
      break;
    }
    if (!joined) {
      for (std::size_t k = 0; k < kTriple; ++k) first.push_back(second[in * kTriple + k]);
    }
  }
  return rankByProposalScore(first);
}

}  // namespace pairnet
