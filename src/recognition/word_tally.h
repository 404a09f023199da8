// The word scores of ratings kept as counts (netfile/pair_weights.h): for
// every word, the bucket of its weight and the number of counted pairs that
// reach it, and for every bucket the number of words in it.  Successive
// ratings seed mostly the same pairs (a changed word shares most of its pairs
// with the word before), so only the pairs that differ are walked; and the
// leading words are found from the buckets, without visiting every word the
// pairs reach.  Words are kept under their tally numbers (PairWeights::
// wordAt): only words that pairs reach, and walked from lists of those
// numbers alone.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "netfile/pair_weights.h"
#include "recognition/ranked_position.h"
#include "recognition/scores.h"

namespace pairnet {

class WordTally {
 public:
  explicit WordTally(const PairWeights& weights);

  // The counts become those of the pairs at `seeds` (sorted, distinct
  // positions of pair nodes).
  void count(std::span<const std::uint32_t> seeds);

  // What leadingWordPositions gives on the scores that spreading from the
  // counted pairs (each seeded with 1.0, every other score +0) leaves.
  void leadingWords(PositionRanking& leading);

 private:
  const PairWeights& weights_;
  std::vector<std::uint16_t> emptyBucket_;  // per tally word: its bucket of count 0
  std::vector<std::uint16_t> bucket_;       // per tally word: its bucket
  std::vector<std::uint32_t> countOf_;      // per bucket: the count it stands for
  static constexpr std::size_t kLanes = 8;
  std::vector<std::uint32_t> laneWords_;    // kLanes arrays: per bucket, moves up to it less moves down from it
  std::vector<std::uint32_t> wordsIn_;      // per bucket: its words (those of count 0 not kept)
  std::vector<std::uint32_t> seeds_;        // the counted pairs
  std::vector<char> wanted_;                // per bucket, while the leading words are found
  std::vector<std::uint32_t> found_;        // tally words
  ZeroedArray<std::uint32_t> foundIn_;      // per tally word: the search that last found it (few are touched)
  std::uint32_t search_ = 0;
  std::vector<std::uint32_t> scanned_;
};

}  // namespace pairnet
