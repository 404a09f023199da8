// Whether a word holds enough of a typed word's letter pairs near their
// places: the test that passes over most of the words the candidate search
// touches before they are measured (candidate_search.h says why every word
// within two edits passes it).
//
// A typed word's pair at a place (pairAt) is held by a word that has the
// same pair at a place at most kPairSlack away.  holdsEnoughPairs compares
// each place's pair with the word's pairs around it.  NearPairs gives the
// same answers faster for the common case, a typed word of at most
// kMostNearPairsLetters ASCII letters and a word of ASCII bytes: it numbers
// the typed word's letters, keeps for each pair of numbers the typed places
// that hold it as bits, and reads the word's bytes once, with no decoding.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "suggestion/letters.h"
#include "suggestion/lexicon_index.h"

namespace pairnet {

inline constexpr std::size_t kPairSlack = 2;
inline constexpr std::size_t kMostNearPairsLetters = 40;

// Whether `word` (its letters folded) holds at least `needed` of `keys`, the
// typed word's pair at each place, each at a place at most kPairSlack from
// its own.  `wordKeys` is scratch.
bool holdsEnoughPairs(LettersView word, std::span<const PairKey> keys, std::size_t needed,
                      std::vector<PairKey>& wordKeys);

class NearPairs {
 public:
  // Prepares for the typed word whose pair at each place is `keys`; false
  // (and nothing prepared) when the word is longer than
  // kMostNearPairsLetters or holds a letter past ASCII.
  bool prepare(std::span<const PairKey> keys);
  // For the word prepared for: whether the word of UTF-8 `bytes` holds at
  // least `needed` of its pairs near their places, as holdsEnoughPairs
  // says; nothing when `bytes` hold a byte past ASCII or more letters than
  // kMostNearPairsLetters + kPairSlack.
  std::optional<bool> holdsEnough(std::string_view bytes, std::size_t needed) const;

 private:
  static constexpr std::size_t kBoundary = 128;  // the number_ of the word's ends
  static constexpr std::size_t kStride = 64;     // more than the typed word's distinct letters and its ends
  std::array<std::uint8_t, kBoundary + 1> number_{};  // per ASCII letter and the ends: its number, 0 for none
  std::vector<std::uint64_t> places_ = std::vector<std::uint64_t>(kStride * kStride, 0);  // per two numbers
  std::vector<std::size_t> used_;  // the entries of places_ set
};

}  // namespace pairnet
