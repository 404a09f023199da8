#include "suggestion/near_pairs.h"

#include <algorithm>

#include "suggestion/bits_set.h"

namespace pairnet {
namespace {

// The typed places a word's pair at `place` can stand for: those at most
// kPairSlack away.
std::uint64_t placesAround(std::size_t place) {
  static_assert(kPairSlack == 2);
  return (std::uint64_t{0x1F} << place) >> kPairSlack;
}

}  // namespace

std::size_t pairsSpoiltWithinTwoEdits(std::size_t typedLetters, std::size_t wordLetters, bool pastAscii) {
  // Two letters left out spoil a pair each; one left out and a letter for
  // a letter or a swap three; two edits that keep the length four (two
  // swaps, two letters for letters, one left out and one written as two).
  // A longer typed word: letters typed (two pairs each), or written as two
  // (three each) when the word has a letter past ASCII.
  if (wordLetters >= typedLetters + 2) return 2;
  if (wordLetters == typedLetters + 1) return 3;
  if (wordLetters == typedLetters || !pastAscii) return 4;
  return wordLetters + 1 == typedLetters ? 5 : 6;
}

std::size_t pairsLostWithinTwoEdits(std::size_t typedLetters, std::size_t wordLetters) {
  // Two letters left out; one left out and a swap; two swaps, or a swap
  // and a letter written as two, or two of those.
  if (wordLetters >= typedLetters + 2) return 2;
  if (wordLetters == typedLetters + 1) return 1 + 3;
  return 3 + 3;
}

bool holdsEnoughPairs(LettersView word, std::span<const PairKey> keys, std::size_t needed,
                      std::vector<PairKey>& wordKeys) {
  const std::size_t last = word.size();
  wordKeys.resize(last + 1);
  // `word` is folded already: its pairs are its letters as they stand.
  wordKeys[0] = PairKey{kWordBoundary} << 32 | (last > 0 ? word[0] : kWordBoundary);
  for (std::size_t q = 1; q <= last; ++q) wordKeys[q] = PairKey{word[q - 1]} << 32 | (q < last ? word[q] : kWordBoundary);
  std::size_t missing = 0;
  const std::size_t mayMiss = keys.size() - needed;
  for (std::size_t place = 0; place < keys.size(); ++place) {
    const std::size_t from = place > kPairSlack ? place - kPairSlack : 0;
    const std::size_t to = std::min(last, place + kPairSlack);
    const PairKey reversed = keys[place] << 32 | keys[place] >> 32;
    bool found = false;
    for (std::size_t q = from; q <= to && !found; ++q) {
      found = wordKeys[q] == keys[place] || wordKeys[q] == reversed;
    }
    if (!found && ++missing > mayMiss) return false;
  }
  return true;
}

bool NearPairs::prepare(std::span<const PairKey> keys) {
  for (const std::size_t at : used_) places_[at] = 0;
  used_.clear();
  number_.fill(0);
  if (keys.empty() || keys.size() > kMostNearPairsLetters + 1) return false;
  std::size_t numbered = 0;
  auto numberOf = [&](Letter letter) -> std::size_t {
    const std::size_t at = letter == kWordBoundary ? kBoundary : letter;
    if (number_[at] == 0) number_[at] = static_cast<std::uint8_t>(++numbered);
    return number_[at];
  };
  for (const PairKey key : keys) {
    const auto before = static_cast<Letter>(key >> 32);
    const auto after = static_cast<Letter>(key & 0xFFFFFFFF);
    if ((before >= 0x80 && before != kWordBoundary) || (after >= 0x80 && after != kWordBoundary)) return false;
  }
  for (std::size_t place = 0; place < keys.size(); ++place) {
    const std::size_t before = numberOf(static_cast<Letter>(keys[place] >> 32));
    const std::size_t after = numberOf(static_cast<Letter>(keys[place] & 0xFFFFFFFF));
    for (const std::size_t at : {before * kStride + after, after * kStride + before}) {
      if (places_[at] == 0) used_.push_back(at);
      places_[at] |= std::uint64_t{1} << place;
    }
  }
  return true;
}

std::optional<bool> NearPairs::holdsEnough(std::string_view bytes, std::size_t needed) const {
  if (bytes.size() > kMostNearPairsLetters + kPairSlack) return std::nullopt;
  std::uint64_t found = 0;
  std::size_t before = number_[kBoundary];
  std::size_t place = 0;
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    if (c >= 0x80) return std::nullopt;
    // Folded as foldLetter folds ASCII.
    const std::size_t after = number_[c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c];
    found |= places_[before * kStride + after] & placesAround(place);
    before = after;
    ++place;
  }
  found |= places_[before * kStride + number_[kBoundary]] & placesAround(place);
  return bitsSet(found) >= needed;
}

}  // namespace pairnet
