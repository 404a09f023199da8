// Words of a lexicon by a 64-bit hash of something of theirs (a sound key,
// the letters without accents), for lookups that find a word by that thing
// and confirm it by reading the word again.
//
// The words are bucketed by the hash's top bits with a counting sort, no
// comparison sort: building costs two passes over the words, and each
// bucket holds its words in the order they were given (index order).
// Built once, never changed: it may be read from many threads at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "suggestion/lexicon_index.h"

namespace pairnet {

// FNV-1a over `units` (bytes or letters): what the tables below are keyed
// by.  The hashes live in memory only; no file holds them.
template <typename Units>
std::uint64_t hashOfUnits(const Units& units) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const auto unit : units) {
    hash ^= static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<decltype(unit)>>(unit));
    hash *= 1099511628211ull;
  }
  return hash;
}

class HashedWords {
 public:
  struct Entry {
    std::uint64_t hash;
    WordId word;
  };

  // `entries` in index order; 2^bucketBits buckets.
  HashedWords(const std::vector<Entry>& entries, int bucketBits);

  // Calls visit(word) for each word given with `hash`, in the order given.
  template <typename Visit>
  void forEachWithHash(std::uint64_t hash, const Visit& visit) const {
    const std::size_t bucket = bucketOf(hash);
    for (std::uint32_t e = bucketBegin_[bucket]; e < bucketBegin_[bucket + 1]; ++e) {
      if (entries_[e].hash == hash) visit(entries_[e].word);
    }
  }

 private:
  std::size_t bucketOf(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> (64 - bucketBits_)); }

  int bucketBits_;
  std::vector<std::uint32_t> bucketBegin_;  // one more than the buckets: offsets into entries_
  std::vector<Entry> entries_;
};

}  // namespace pairnet
