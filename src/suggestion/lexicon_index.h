// The words of a network and, for each letter pair, the words that hold it:
// what suggestions are drawn from.
//
// The words are the distinct texts of the network's word nodes (kind 3), in
// the order of their first node.  Letters are code points (letters.h).  A
// word's pairs are its neighbouring letters with a boundary mark before the
// first and after the last, compared without case (letter_case.h), so that
// "Boston" and "boston", "Zürich" and "zürich" share all their pairs.  The
// index gives, for each pair, every place where a word holds it.
//
// Everything is held in flat arrays of plain values, offsets instead of
// pointers: the word bytes and where each word begins, the words in byte
// order for looking one up, the distinct pair keys in ascending order with
// where each one's places begin, the places with the letter kinds and
// twice kinds (letter_signature.h) of each place's word beside them, and
// per word its letter kinds, twice kinds, letter count and distinct pairs,
// and the words by length with their letter kinds and twice kinds.  Built
// once and
// only read afterwards: any number of threads may share one.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "network/compact_network.h"
#include "network/flat_array.h"
#include "network/sections.h"
#include "suggestion/letter_case.h"
#include "suggestion/letter_signature.h"
#include "suggestion/letters.h"

namespace pairnet {

using WordId = std::uint32_t;
// Two folded letters: the one before a place in the high half, the one
// after in the low half.
using PairKey = std::uint64_t;

// The letter that stands for "before the first" and "after the last"
// letter: outside Unicode and the stray bytes.
inline constexpr Letter kWordBoundary = 0x1FFFFF;

// The distinct pairs of `word`, boundaries included, in no set order.
void distinctPairsOf(LettersView word, std::vector<PairKey>& pairs);

// How many of `wordPairs` are among `typedPairs` (both distinct).
std::size_t sharedPairsOf(const std::vector<PairKey>& wordPairs, const std::vector<PairKey>& typedPairs);

// The pair at `place` of `word` (0 to its length): the letters before and
// after the place, the boundary at either end.
inline PairKey pairAt(LettersView word, std::size_t place) {
  const Letter before = place == 0 ? kWordBoundary : foldLetter(word[place - 1]);
  const Letter after = place == word.size() ? kWordBoundary : foldLetter(word[place]);
  return PairKey{before} << 32 | after;
}

// One pair of one word: the word, the place of the pair in it and the
// word's length in letters (both capped at 65535), so that a search can
// pass over words of the wrong length without looking at them.
struct PairPlace {
  WordId word;
  std::uint16_t place;
  std::uint16_t length;
};

// Of `places` (one pair's, as placesOf gives them), those in words of
// `length` letters at places `from` to `to`.
inline std::span<const PairPlace> placesWithin(std::span<const PairPlace> places, std::size_t length,
                                               std::size_t from, std::size_t to) {
  auto before = [](const PairPlace& at, std::pair<std::size_t, std::size_t> key) {
    return at.length != key.first ? at.length < key.first : at.place < key.second;
  };
  const auto begin = std::lower_bound(places.begin(), places.end(), std::pair{length, from}, before);
  const auto end = std::lower_bound(begin, places.end(), std::pair{length, to + 1}, before);
  return {begin, end};
}

// Of `places`, those in words of `shortest` to `longest` letters.
inline std::span<const PairPlace> placesOfLengths(std::span<const PairPlace> places, std::size_t shortest,
                                                  std::size_t longest) {
  auto shorter = [](const PairPlace& at, std::size_t length) { return at.length < length; };
  const auto begin = std::lower_bound(places.begin(), places.end(), shortest, shorter);
  const auto end = std::lower_bound(begin, places.end(), longest + 1, shorter);
  return {begin, end};
}

class LexiconIndex {
 public:
  explicit LexiconIndex(const CompactNetwork& network);
  // The given words, duplicates dropped (for tests and added words).
  explicit LexiconIndex(const std::vector<std::string>& words);
  // The word table is looked up through views of its own bytes.
  LexiconIndex(const LexiconIndex&) = delete;
  LexiconIndex& operator=(const LexiconIndex&) = delete;

  // The index as sections "lexicon.*" of a compiled file, and an index that
  // views them in place, keeping `keepAlive` (the memory viewed) for as long
  // as it lives.  Nothing when the sections are missing or do not fit
  // together (lexicon_sections.cpp; `check`: how far, see ElementCheck).
  void saveSections(SectionSink& sink) const;
  static std::unique_ptr<const LexiconIndex> viewSections(const SectionSource& source,
                                                          std::shared_ptr<const void> keepAlive,
                                                          ElementCheck check = ElementCheck::kWhole);

  std::size_t size() const { return begin_.size() - 1; }
  std::string_view word(WordId id) const {
    return {bytes_.data() + begin_[id], static_cast<std::size_t>(begin_[id + 1] - begin_[id])};
  }
  std::optional<WordId> find(std::string_view word) const;
  // The most letters of any word.
  std::size_t longestWord() const { return longest_; }
  LetterKinds letterKinds(WordId id) const { return kinds_[id]; }
  TwiceKinds twiceKinds(WordId id) const { return twice_[id]; }
  std::size_t letterCount(WordId id) const { return letters_[id]; }
  std::size_t pairCount(WordId id) const { return pairs_[id]; }

  // The words of `length` letters, in ascending id order (none past the
  // longest word).
  std::span<const WordId> wordsOfLength(std::size_t length) const {
    if (length + 1 >= lengthBegin_.size()) return {};
    return {byLength_.data() + lengthBegin_[length], byLength_.data() + lengthBegin_[length + 1]};
  }
  // Their letter kinds, in the same order: a short typed word's search
  // reads them one after another.
  std::span<const LetterKinds> kindsOfLength(std::size_t length) const {
    if (length + 1 >= lengthBegin_.size()) return {};
    return {kindsByLength_.data() + lengthBegin_[length], kindsByLength_.data() + lengthBegin_[length + 1]};
  }
  std::span<const TwiceKinds> twiceOfLength(std::size_t length) const {
    if (length + 1 >= lengthBegin_.size()) return {};
    return {twiceByLength_.data() + lengthBegin_[length], twiceByLength_.data() + lengthBegin_[length + 1]};
  }

  // The places of `pair` in the words, by the word's length, then by place,
  // then by word: a search for words of a few lengths holding the pair near
  // a place reads those places alone (placesWithin).
  std::span<const PairPlace> placesOf(PairKey pair) const;
  // Every place of every pair, pair after pair: the spans placesOf gives
  // are parts of it, so a table beside it (per place, a value of its word)
  // is read at the same offsets.
  std::span<const PairPlace> allPlaces() const { return {postings_.data(), postings_.size()}; }
  // The letter kinds and twice kinds of the word of each place of
  // allPlaces, at the same offsets: a search reads them in order and passes
  // over the places of words that cannot be near without looking the words
  // up.
  std::span<const LetterKinds> placeKinds() const { return {placeKinds_.data(), placeKinds_.size()}; }
  std::span<const TwiceKinds> placeTwice() const { return {placeTwice_.data(), placeTwice_.size()}; }
  // The pairs held most often (at most kCommonPairs of them), in ascending
  // order, and per word which of them it holds, one bit each in that order:
  // a search that counts the pairs words share with a typed word reads a
  // word's bits instead of the long lists of places of these pairs.
  static constexpr std::size_t kCommonPairs = 64;
  std::span<const PairKey> commonPairs() const { return {commonPairs_.data(), commonPairs_.size()}; }
  std::uint64_t commonPairsOf(WordId id) const { return commonOf_[id]; }
  const void* commonPairsAt(WordId id) const { return commonOf_.data() + id; }
  // Where the word's entry in the table of word beginnings is: for asking
  // the caches for it ahead of word(id).
  const void* wordBegin(WordId id) const { return begin_.data() + id; }

 private:
  // visit(name, array) for each array of the index and the name of its
  // section, until one gives false: the one list that saving and viewing
  // both follow.
  template <typename Index, typename Visit>
  static bool forEachSection(Index& index, const Visit& visit);

  LexiconIndex() = default;
  void add(std::string_view word);
  void build();

  // Plain arrays only, so that an index can view a compiled file.
  FlatArray<char> bytes_;
  FlatArray<std::uint32_t> begin_ = FlatArray<std::uint32_t>(1, 0);
  FlatArray<WordId> byBytes_;  // ids in the order of their bytes
  FlatArray<PairKey> pairKeys_;
  FlatArray<std::uint32_t> pairBegin_;  // one more than pairKeys_
  FlatArray<PairPlace> postings_;
  FlatArray<LetterKinds> kinds_;
  FlatArray<TwiceKinds> twice_;
  FlatArray<std::uint16_t> letters_;
  FlatArray<std::uint16_t> pairs_;
  FlatArray<std::uint32_t> lengthBegin_;
  FlatArray<WordId> byLength_;
  FlatArray<LetterKinds> kindsByLength_;
  FlatArray<TwiceKinds> twiceByLength_;
  FlatArray<LetterKinds> placeKinds_;  // per place of postings_
  FlatArray<TwiceKinds> placeTwice_;
  FlatArray<PairKey> commonPairs_;
  FlatArray<std::uint64_t> commonOf_;  // per word
  std::size_t longest_ = 0;
  std::shared_ptr<const void> keepAlive_;
};

}  // namespace pairnet
