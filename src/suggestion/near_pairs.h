// Whether a word holds enough of a typed word's letter pairs near their
// places: the test that passes over most of the words the candidate search
// touches before they are measured.
//
// A typed word's pair at a place (pairAt) is held by a word that has the
// same pair, or the same two letters the other way round, at a place at
// most kPairSlack away.  Every edit a word within two edits may be from the
// typed word leaves the pairs that touch no edited letter held (an edit
// shifts the places after it by one at most), and spoils few: a letter for
// a letter or a letter typed the two pairs around it, a letter left out
// the one pair it leaves, a swap of neighbours the two pairs around the two
// (the pair between them is held the other way round), a letter written as
// two (ß as ss) the three pairs of the two.  Which edits can be made
// depends on the gap between the lengths: pairsSpoiltWithinTwoEdits gives
// the most two of them spoil.
//
// holdsEnoughPairs compares each place's pair with the word's pairs around
// it.  NearPairs gives the same answers faster for the common case, a typed
// word of at most kMostNearPairsLetters ASCII letters and a word of ASCII
// bytes: it numbers the typed word's letters, keeps for each pair of
// numbers the typed places that hold it either way round as bits, and
// reads the word's bytes once, with no decoding.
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

// The most pairs of a typed word of `typedLetters` letters that a word of
// `wordLetters` letters within two edits of it may leave unheld; a word
// that holds no letter past ASCII (`pastAscii` false) writes none as two.
std::size_t pairsSpoiltWithinTwoEdits(std::size_t typedLetters, std::size_t wordLetters, bool pastAscii);
// The same for pairs held only as they stand, not the other way round: a
// swap of neighbours spoils the pair between them too.  What the search
// through the index of pairs (candidate_search.h) may miss.
std::size_t pairsLostWithinTwoEdits(std::size_t typedLetters, std::size_t wordLetters);

// Whether `word` (its letters folded) holds at least `needed` of `keys`, the
// typed word's pair at each place, each, or its two letters the other way
// round, at a place at most kPairSlack from its own.  `wordKeys` is scratch.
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
