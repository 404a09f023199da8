// Word scores of a rating as counts.  A rating seeds pair nodes with 1.0 and
// spreads through their families once, from scores that are all +0.  When
// every family from a pair into a word carries the same weight (as in every
// learnt network: 1 / (the word's length + 1)), the word's score is that
// weight added to +0 once per seeded pair that reaches it: the same float
// additions in any order, so the score depends only on the word's weight and
// the number of those pairs.  A word's (weight, count) is its bucket; the
// bucket's score is worked out once here, with the very additions the spread
// makes.
//
// Holds only for a network whose scores cannot carry over (score_bounds.h:
// every weight finite, no score near 3) and where no pair has two families
// into one word; pairWeightsOf says nothing for any other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "netfile/network_index.h"
#include "network/flat_array.h"
#include "network/sections.h"
#include "network/compact_network.h"

namespace pairnet {

struct PairWeights {
  static constexpr std::uint16_t kNoClass = 0xFFFF;
  // Buckets are numbered below this, so that a word's bucket fits 16 bits.
  static constexpr std::uint16_t kNoBucket = 0xFFFF;
  // Per node: the class of the word's weight, kNoClass for a node that is no
  // word or that no pair's family reaches.
  FlatArray<std::uint16_t> classOf;
  // Per node: 1 when some pair has a family into it (word or not).  A spread
  // from pairs leaves the score of every other node as it was.
  FlatArray<std::uint8_t> fromPairs;
  // Per class: its first bucket; the bucket of count k is firstBucket + k,
  // for k up to the most pairs that reach one word of the class.  One more
  // entry at the end: the number of buckets.
  FlatArray<std::uint32_t> firstBucket;
  // Per bucket: the score of a word of that class reached by that many
  // seeded pairs.
  FlatArray<float> score;

  // The words that pairs reach, numbered for counting in network order:
  // the counts of these alone are kept, and a pair's list of them holds no
  // edge weight nor any node that is no word (half the memory to stream).
  FlatArray<std::uint32_t> wordAt;     // per tally word: its node position
  FlatArray<std::uint16_t> wordClass;  // per tally word: the class of its weight
  // Per node: where its tally words start in `targets`; one more entry at
  // the end.  Only pairs have any: the tally words their families reach, in
  // the order of the families.
  FlatArray<std::uint32_t> firstTarget;
  FlatArray<std::uint32_t> targets;

  std::span<const std::uint32_t> targetsOf(std::uint32_t position) const {
    return {targets.data() + firstTarget[position], targets.data() + firstTarget[position + 1]};
  }

  // The weights as sections "tally.*" of a compiled file, `weights` null for
  // a network that does not count (that decision is a section too).
  static void saveSections(const PairWeights* weights, SectionSink& sink);
  // What saveSections wrote, viewed in place: nothing when a section is
  // missing or does not fit `nodeCount` nodes (with ElementCheck::kWhole
  // also when a number in them leaves its range: every node, tally word,
  // class and bucket that the counting reads); else the weights, or null
  // for a network that does not count.
  static std::optional<std::optional<PairWeights>> viewSections(const SectionSource& source, std::size_t nodeCount,
                                                                ElementCheck check);
};

// The buckets of `net`'s words, or nothing when the scores of a rating are
// not a matter of counts on it (see above).  `carriesOver` is
// scoresCanCarryOver of the network.
std::optional<PairWeights> pairWeightsOf(const CompactNetwork& net, const NetworkIndex& index, bool carriesOver);

}  // namespace pairnet
