// Where a pair's places in words of one length begin, place by place.
//
// The near search (candidate_search.h) asks, for each place of a typed word,
// the places of its pair in words of each length in reach, near that place:
// a dozen binary searches per place, each of whose last steps lands on a
// line of the place lists that no cache holds.  The typed words of a text
// share their pairs, so PlaceBounds keeps, per pair and length it is asked
// for, where each place's entries begin, found once: later asks read a
// short array instead of the lists.  One per thread, for one index for as
// long as that index lives: it knows the index by its address alone, and
// forgets all when asked of another.
#pragma once

#include <cstddef>
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

#include "suggestion/lexicon_index.h"

namespace pairnet {

class PlaceBounds {
 public:
  // What placesWithin(pairPlaces, length, from, to) gives, for the places
  // of one pair of `index` (placesOf).
  std::span<const PairPlace> within(const LexiconIndex& index, std::span<const PairPlace> pairPlaces,
                                    std::size_t length, std::size_t from, std::size_t to);
  // Forgets what was found: for another index.
  void clear();

 private:
  // One pair (the offset of its places in index.allPlaces) and length, and
  // where its bounds begin in bounds_, kNone for a pair no word of the
  // length holds.
  struct Slot {
    std::uint64_t key = 0;  // (offset << 16 | length) + 1, 0 for none
    std::uint32_t start = 0;
  };
  static constexpr std::uint32_t kNone = UINT32_MAX;
  static constexpr std::size_t kFirstSlots = 1024;
  // The bounds kept, at most this many (the longest words of a large
  // lexicon ask for little more than a megabyte).
  static constexpr std::size_t kMostBounds = std::size_t{1} << 22;

  void forget();
  // The slot of `key`, or the empty one where it would go.
  Slot& slotOf(std::uint64_t key);
  void grow();

  const LexiconIndex* of_ = nullptr;  // whose places the bounds are
  // Open addressing, at most half full: one read finds most.
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
  // Per place 0 to length + 1 of each pair and length kept: the offset in
  // index.allPlaces of its first entry at that place or after.
  std::vector<std::uint32_t> bounds_;
};

}  // namespace pairnet
