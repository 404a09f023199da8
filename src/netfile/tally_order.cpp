// The clustered numbering of tally words (pair_weights.h).
#include <algorithm>
#include <numeric>
#include <vector>

#include "netfile/pair_weights.h"

namespace pairnet {

PairWeights clusteredTallyOrder(const PairWeights& weights) {
  const std::size_t nodeCount = weights.firstTarget.size() - 1;
  const std::size_t words = weights.wordAt.size();
  // The pairs ranked by how many words they reach, the most first.
  std::vector<std::uint32_t> pairs;
  for (std::uint32_t p = 0; p < nodeCount; ++p) {
    if (!weights.targetsOf(p).empty()) pairs.push_back(p);
  }
  std::stable_sort(pairs.begin(), pairs.end(), [&](std::uint32_t a, std::uint32_t b) {
    return weights.targetsOf(a).size() > weights.targetsOf(b).size();
  });
  // Per word, the ranks of the pairs that reach it, in rank order (pairs
  // are walked in rank order, so each word's list comes out sorted).
  std::vector<std::uint32_t> begin(words + 1, 0);
  for (const std::uint32_t word : weights.targets) ++begin[word + 1];
  std::partial_sum(begin.begin(), begin.end(), begin.begin());
  std::vector<std::uint32_t> ranks(weights.targets.size());
  std::vector<std::uint32_t> next(begin.begin(), begin.end() - 1);
  for (std::uint32_t rank = 0; rank < pairs.size(); ++rank) {
    for (const std::uint32_t word : weights.targetsOf(pairs[rank])) ranks[next[word]++] = rank;
  }
  // Words in the order of their rank lists: those of the commonest pair
  // first and together, within them those of the next commonest, and so on.
  std::vector<std::uint32_t> order(words);
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return std::lexicographical_compare(ranks.begin() + begin[a], ranks.begin() + begin[a + 1],
                                        ranks.begin() + begin[b], ranks.begin() + begin[b + 1]);
  });
  std::vector<std::uint32_t> renumbered(words);
  for (std::uint32_t t = 0; t < words; ++t) renumbered[order[t]] = t;

  PairWeights out;
  out.classOf = weights.classOf;
  out.fromPairs = weights.fromPairs;
  out.firstBucket = weights.firstBucket;
  out.score = weights.score;
  out.firstTarget = weights.firstTarget;
  LargeArray<std::uint32_t> wordAt(words);
  LargeArray<std::uint16_t> wordClass(words);
  for (std::uint32_t t = 0; t < words; ++t) {
    wordAt[t] = weights.wordAt[order[t]];
    wordClass[t] = weights.wordClass[order[t]];
  }
  // Each pair's words in ascending numbers, so that a move walks the count
  // array forward; which words a pair reaches is all that counting and the
  // search for the leading words ask of its list.
  LargeArray<std::uint32_t> targets(weights.targets.size());
  for (std::size_t i = 0; i < targets.size(); ++i) targets[i] = renumbered[weights.targets[i]];
  for (std::size_t p = 0; p < nodeCount; ++p) {
    std::sort(targets.begin() + weights.firstTarget[p], targets.begin() + weights.firstTarget[p + 1]);
  }
  out.wordAt = std::move(wordAt);
  out.wordClass = std::move(wordClass);
  out.targets = std::move(targets);
  return out;
}

}  // namespace pairnet
