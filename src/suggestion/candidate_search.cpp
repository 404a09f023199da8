#include "suggestion/candidate_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "suggestion/near_pairs.h"

namespace pairnet {
namespace {

// Every bound below follows from the two edits a suggestion may be away: a
// length, a pair's place and the kinds of letter each change by one an edit.
constexpr std::size_t kMostEdits = 2;
constexpr std::size_t kLengthSlack = kMostEdits;
constexpr std::size_t kLengths = 2 * kLengthSlack + 1;
constexpr std::size_t kPlaceSlack = kMostEdits;
static_assert(kPlaceSlack == kPairSlack);

constexpr std::size_t kLongestTyped = 100;
// How many words ahead the search asks for a word's bytes.
constexpr std::size_t kReadAhead = 8;
// How many places found in reach ahead the search asks for their words.
constexpr std::size_t kMarkedAhead = 16;

std::size_t lengthGap(std::size_t a, std::size_t b) { return a > b ? a - b : b - a; }

// Marks which of `count` words of letter kinds `kinds` are in `reach` by
// their kinds alone: a loop without branches, which the compiler turns
// into one over several at a time.
void markInReach(const LetterKinds* kinds, std::size_t count, const SignatureReach& reach, std::uint8_t* out) {
  for (std::size_t q = 0; q < count; ++q) out[q] = static_cast<std::uint8_t>(reach.kindsInReach(kinds[q]));
}

// Calls visit(q) for each q below `count` whose mark (0 or 1) is set, in
// order: few are, and eight marks are passed over at once; of eight with
// some set, each set one is found by its lowest bit, not by a branch on
// each mark that no guess foresees.
template <typename Visit>
void forEachMarked(const std::uint8_t* marks, std::size_t count, const Visit& visit) {
  static_assert(std::endian::native == std::endian::little, "mark k is byte k of the eight");
  std::size_t q = 0;
  for (; q + 8 <= count; q += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, marks + q, sizeof eight);
    for (; eight != 0; eight &= eight - 1) visit(q + static_cast<std::size_t>(__builtin_ctzll(eight)) / 8);
  }
  for (; q < count; ++q) {
    if (marks[q]) visit(q);
  }
}

// The letters of `text` folded (foldLetter) into `out`; an ASCII word, most
// of them, straight from its bytes.
void foldedLettersOf(std::string_view text, Letters& letters, Letters& out) {
  out.resize(text.size());
  std::size_t at = 0;
  for (; at < text.size(); ++at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c >= 0x80) break;
    out[at] = c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
  }
  if (at == text.size()) return;
  decodeLetters(text, letters);
  out.resize(letters.size());
  for (std::size_t k = 0; k < letters.size(); ++k) out[k] = foldLetter(letters[k]);
}

}  // namespace

int compareNear(const NearWord& a, std::size_t aLength, const NearWord& b, std::size_t bLength,
                std::size_t typedLength, std::size_t typedPairs) {
  if (a.cost != b.cost) return a.cost < b.cost ? -1 : 1;
  if (a.typing != b.typing) return a.typing < b.typing ? -1 : 1;
  // The share of both words' pairs in common (2 shared / (pairs + pairs)),
  // compared without division: a short word does not win by being short.
  const std::uint64_t aShare = std::uint64_t{a.sharedPairs} * (b.pairs + typedPairs);
  const std::uint64_t bShare = std::uint64_t{b.sharedPairs} * (a.pairs + typedPairs);
  if (aShare != bShare) return aShare > bShare ? -1 : 1;
  const std::size_t aGap = lengthGap(aLength, typedLength);
  const std::size_t bGap = lengthGap(bLength, typedLength);
  if (aGap != bGap) return aGap < bGap ? -1 : 1;
  return 0;
}

bool ranksBefore(const NearWord& a, std::size_t aLength, const NearWord& b, std::size_t bLength,
                 std::size_t typedLength, std::size_t typedPairs) {
  const int order = compareNear(a, aLength, b, bLength, typedLength, typedPairs);
  return order != 0 ? order < 0 : a.id < b.id;
}

void sortNear(const LexiconIndex& index, std::vector<NearWord>& near, std::size_t typedLength,
              std::size_t typedPairs) {
  std::sort(near.begin(), near.end(), [&](const NearWord& a, const NearWord& b) {
    return ranksBefore(a, index.letterCount(a.id), b, index.letterCount(b.id), typedLength, typedPairs);
  });
}

void joinFoundWords(const LexiconIndex& index, CandidateScratch& scratch, std::vector<WordId>& found,
                    std::vector<NearWord>& near, const SlipOptions& options) {
  std::erase_if(found, [&](WordId id) {
    return std::any_of(near.begin(), near.end(), [&](const NearWord& n) { return n.id == id; });
  });
  if (found.empty()) return;
  const LettersView typed = scratch.typed;
  distinctPairsOf(typed, scratch.typedPairs);
  const std::size_t typedPairs = scratch.typedPairs.size();
  for (const WordId id : found) {
    decodeLetters(index.word(id), scratch.word);
    distinctPairsOf(scratch.word, scratch.wordPairs);
    const std::size_t shared = sharedPairsOf(scratch.wordPairs, scratch.typedPairs);
    const EditCost cost = rankingCost(index, id, slipCost(scratch.word, typed, scratch.slip, options));
    near.push_back(NearWord{id, cost, INT_MAX / 2, static_cast<std::uint16_t>(shared),
                            static_cast<std::uint16_t>(scratch.wordPairs.size()), true});
  }
  sortNear(index, near, typed.size(), typedPairs);
}

namespace {

// The words of `index` within two edits of the typed word, case aside
// (scratch.foldedTyped, its pair at each place in scratch.typedKeys), in no
// set order, into `out`.
void collectWithinTwoEdits(const LexiconIndex& index, CandidateScratch& scratch, std::vector<WordId>& out) {
  out.clear();
  const LettersView typed = scratch.foldedTyped;
  if (scratch.seen.size() != index.size()) scratch.seen.assign(index.size(), 0);
  const std::size_t places = typed.size() + 1;
  const std::vector<PairKey>& keys = scratch.typedKeys;
  scratch.touched.clear();
  const std::size_t shortest = typed.size() > kLengthSlack ? typed.size() - kLengthSlack : 0;
  const std::size_t longest = typed.size() + kLengthSlack;
  const std::size_t lengths = longest - shortest + 1;
  const LetterKinds typedKinds = letterKindsOf(typed);
  const TwiceKinds typedTwice = twiceKindsOf(typed);
  const auto reaches = [&]<std::size_t... k>(std::index_sequence<k...>) {
    return std::array<SignatureReach, sizeof...(k)>{
        SignatureReach(typedKinds, typedTwice, typed.size(), shortest + k)...};
  }(std::make_index_sequence<kLengths>());
  // Per length: how many places' lists are read, 0 where every word of the
  // length is.  A word of a length within two edits holds all but
  // pairsLostWithinTwoEdits of the typed word's pairs at a place at most two
  // away (an edit shifts what follows by one at most), so that it holds a
  // match at one of any pairsLostWithinTwoEdits + 1 places: the places whose
  // pairs words of the length hold least often are enough to find them all.
  std::array<std::size_t, kLengths> scannedOf{};
  bool anyListed = false;
  for (std::size_t k = 0; k < lengths; ++k) {
    const std::size_t lost = pairsLostWithinTwoEdits(typed.size(), shortest + k);
    if (places > lost) {
      scannedOf[k] = lost + 1;
      anyListed = true;
      continue;
    }
    // Two edits may spoil every pair of a short word: all words of the
    // length are candidates, but for the letters they differ by.
    const std::span<const WordId> ids = index.wordsOfLength(shortest + k);
    const std::span<const LetterKinds> kinds = index.kindsOfLength(shortest + k);
    const std::span<const TwiceKinds> twice = index.twiceOfLength(shortest + k);
    const SignatureReach& reach = reaches[k];
    scratch.inReach.resize(std::max(scratch.inReach.size(), ids.size()));
    markInReach(kinds.data(), ids.size(), reach, scratch.inReach.data());
    forEachMarked(scratch.inReach.data(), ids.size(), [&](std::size_t q) {
      if (reach.countedInReach(kinds[q], twice[q])) scratch.touched.push_back(ids[q]);
    });
  }
  if (anyListed) {
    std::vector<std::span<const PairPlace>>& ranges = scratch.placeLists;
    ranges.assign(places * lengths, {});
    for (std::size_t place = 0; place < places; ++place) {
      const std::span<const PairPlace> pairPlaces = index.placesOf(keys[place]);
      const std::size_t from = place > kPlaceSlack ? place - kPlaceSlack : 0;
      if (scratch.remember) {
        for (std::size_t k = 0; k < lengths; ++k) {
          if (scannedOf[k] == 0) continue;
          ranges[place * lengths + k] =
              scratch.placeBounds.within(index, pairPlaces, shortest + k, from, place + kPlaceSlack);
        }
        continue;
      }
      const std::span<const PairPlace> all = placesOfLengths(pairPlaces, shortest, longest);
      for (std::size_t k = 0; k < lengths; ++k) {
        if (scannedOf[k] == 0) continue;
        ranges[place * lengths + k] = placesWithin(all, shortest + k, from, place + kPlaceSlack);
      }
    }
    // The ranges read: per length, those of the places with the fewest.
    std::vector<std::uint32_t>& order = scratch.order;
    std::vector<std::pair<std::span<const PairPlace>, std::size_t>>& read = scratch.rangesRead;
    read.clear();
    for (std::size_t k = 0; k < lengths; ++k) {
      if (scannedOf[k] == 0) continue;
      order.resize(places);
      for (std::size_t place = 0; place < places; ++place) order[place] = static_cast<std::uint32_t>(place);
      std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(scannedOf[k]), order.end(),
                        [&](std::uint32_t a, std::uint32_t b) {
                          return ranges[a * lengths + k].size() < ranges[b * lengths + k].size();
                        });
      for (std::size_t q = 0; q < scannedOf[k]; ++q) {
        // An empty range may point anywhere, or nowhere: it gives no offset.
        if (!ranges[order[q] * lengths + k].empty()) read.emplace_back(ranges[order[q] * lengths + k], k);
      }
    }
    const LetterKinds* const placeKinds = index.placeKinds().data();
    const TwiceKinds* const placeTwice = index.placeTwice().data();
    const PairPlace* const first = index.allPlaces().data();
    // Each range begins where no cache has been: all are asked for at once
    // rather than one after another.
    for (const auto& [range, k] : read) __builtin_prefetch(placeKinds + (range.data() - first));
    // The places whose word's kinds are in reach, a tenth or so, are taken
    // first and read afterwards: their words and twice kinds lie on lines
    // the caches do not hold, and are asked for a few places ahead.
    std::vector<std::uint32_t>& marked = scratch.marked;
    marked.clear();
    for (const auto& [range, k] : read) {
      const auto offset = static_cast<std::uint32_t>(range.data() - first);
      scratch.inReach.resize(std::max(scratch.inReach.size(), range.size()));
      markInReach(placeKinds + offset, range.size(), reaches[k], scratch.inReach.data());
      forEachMarked(scratch.inReach.data(), range.size(),
                    [&](std::size_t q) { marked.push_back(offset + static_cast<std::uint32_t>(q)); });
    }
    for (std::size_t t = 0; t < marked.size(); ++t) {
      if (t + kMarkedAhead < marked.size()) {
        __builtin_prefetch(placeTwice + marked[t + kMarkedAhead]);
        __builtin_prefetch(first + marked[t + kMarkedAhead]);
      }
      const std::uint32_t at = marked[t];
      const PairPlace& pairPlace = first[at];
      if (!reaches[pairPlace.length - shortest].countedInReach(placeKinds[at], placeTwice[at])) continue;
      const WordId word = pairPlace.word;
      if (scratch.seen[word]) continue;
      scratch.seen[word] = 1;
      scratch.touched.push_back(word);
      // Where the word's bytes are is wanted again once every range
      // is read.
      __builtin_prefetch(index.wordBegin(word));
    }
  }
  const std::vector<WordId>& touched = scratch.touched;
  // Each word is held to the pairs a word of its length within two edits
  // holds (near_pairs.h), which passes over most before the edits are
  // counted.
  const bool nearPairsReady = scratch.nearPairs.prepare(keys);
  auto neededOf = [&](std::size_t wordLetters, bool pastAscii) {
    const std::size_t spoiltAtMost = pairsSpoiltWithinTwoEdits(typed.size(), wordLetters, pastAscii);
    return places > spoiltAtMost ? places - spoiltAtMost : 0;
  };
  for (std::size_t t = 0; t < touched.size(); ++t) {
    const WordId id = touched[t];
    // The words are read in no order the caches foresee: ask for the bytes
    // of one a few ahead while this one is measured, and for where the
    // bytes of one further ahead are.
    if (t + 2 * kReadAhead < touched.size()) __builtin_prefetch(index.wordBegin(touched[t + 2 * kReadAhead]));
    if (t + kReadAhead < touched.size()) __builtin_prefetch(index.word(touched[t + kReadAhead]).data());
    scratch.seen[id] = 0;
    const std::string_view bytes = index.word(id);
    // NearPairs answers for a word of ASCII bytes alone, whose letters are
    // its bytes.
    const std::size_t asciiNeeded = neededOf(bytes.size(), false);
    const std::optional<bool> holds =
        nearPairsReady && asciiNeeded > 0 ? scratch.nearPairs.holdsEnough(bytes, asciiNeeded) : std::nullopt;
    if (holds == false) continue;
    foldedLettersOf(bytes, scratch.word, scratch.foldedWord);
    if (!holds) {
      const bool pastAscii =
          std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
      const std::size_t wordNeeded = neededOf(scratch.foldedWord.size(), pastAscii);
      if (wordNeeded > 0 && !holdsEnoughPairs(scratch.foldedWord, keys, wordNeeded, scratch.wordKeys)) continue;
    }
    if (!withinTwoEditsFolded(scratch.foldedWord, typed)) continue;
    out.push_back(id);
  }
}

}  // namespace

void nearestWords(const LexiconIndex& index, std::string_view typedText, CandidateScratch& scratch,
                  std::vector<NearWord>& out, Keyboard keyboard, SpellingLanguage language) {
  out.clear();
  RememberedCandidates& last = scratch.last;
  if (typedText.size() > 4 * kLongestTyped) {
    scratch.typed.clear();
    last.index = nullptr;
    return;
  }
  decodeLetters(typedText, scratch.typed);
  const LettersView typed = scratch.typed;
  scratch.foldedTyped.resize(typed.size());
  for (std::size_t k = 0; k < typed.size(); ++k) scratch.foldedTyped[k] = foldLetter(typed[k]);
  const bool remembered = scratch.remember && last.index == &index && last.folded == scratch.foldedTyped;
  if (!remembered) last.index = nullptr;
  // The distance costs the product of the lengths: a token of a megabyte is
  // no word to correct.
  if (typed.size() > kLongestTyped || typed.size() > index.longestWord() + kLengthSlack) return;

  const std::size_t places = typed.size() + 1;
  scratch.typedKeys.resize(places);
  for (std::size_t place = 0; place < places; ++place) scratch.typedKeys[place] = pairAt(typed, place);
  distinctPairsOf(typed, scratch.typedPairs);
  const std::size_t typedPairs = scratch.typedPairs.size();
  if (!remembered) {
    collectWithinTwoEdits(index, scratch, last.nearIds);
    if (scratch.remember) {
      last.index = &index;
      last.folded.assign(scratch.foldedTyped);
      last.farDone = false;
    }
  }
  for (const WordId id : last.nearIds) {
    decodeLetters(index.word(id), scratch.word);
    const LettersView word = scratch.word;
    const EditCost typing = typingDistance(word, typed, kSuggestionLimit, scratch.typing, keyboard);
    if (typing > kSuggestionLimit) continue;
    distinctPairsOf(word, scratch.wordPairs);
    const std::size_t shared = sharedPairsOf(scratch.wordPairs, scratch.typedPairs);
    out.push_back(NearWord{id, rankingCost(index, id, slipCost(word, typed, scratch.slip, SlipOptions{keyboard, true, language})), typing, static_cast<std::uint16_t>(shared),
                           static_cast<std::uint16_t>(scratch.wordPairs.size())});
  }
  sortNear(index, out, typed.size(), typedPairs);
}

}  // namespace pairnet
