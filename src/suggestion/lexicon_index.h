// The words of a network and, for each letter pair, the words that hold it:
// what suggestions are drawn from.
//
// The words are the distinct texts of the network's word nodes (kind 3), in
// the order of their first node.  A word's pairs are its neighbouring bytes
// with a boundary mark before the first and after the last, compared without
// ASCII case, so that "Boston" and "boston" share all their pairs.  The
// index gives, for each pair, every place where a word holds it.
//
// Built once and only read afterwards: any number of threads may share one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "network/compact_network.h"
#include "network/flat_array.h"
#include "network/sections.h"
#include "suggestion/ascii_case.h"

namespace pairnet {

using WordId = std::uint32_t;
using PairKey = std::uint16_t;

// The byte that stands for "before the first" and "after the last" letter.
inline constexpr unsigned char kWordBoundary = 0;

// The distinct pairs of `word`, boundaries included, in no set order.
void distinctPairsOf(std::string_view word, std::vector<PairKey>& pairs);

inline unsigned char foldedByte(char c) { return static_cast<unsigned char>(lowerAscii(c)); }

// The pair at `place` of `word` (0 to its length): the bytes before and
// after the place, the boundary at either end.
inline PairKey pairAt(std::string_view word, std::size_t place) {
  const unsigned char before = place == 0 ? kWordBoundary : foldedByte(word[place - 1]);
  const unsigned char after = place == word.size() ? kWordBoundary : foldedByte(word[place]);
  return static_cast<PairKey>(before << 8 | after);
}

// One pair of one word: the word, the place of the pair in it and the
// word's length (both capped at 65535), so that a search can pass over
// words of the wrong length without looking at them.
struct PairPlace {
  WordId word;
  std::uint16_t place;
  std::uint16_t length;
};

// The kinds of byte a word holds, one bit each for the letters (without
// case), one for the apostrophe and a few shared by all other bytes.  An
// edit adds or removes at most one kind, so words two edits apart differ by
// at most two kinds each way.
using LetterKinds = std::uint32_t;
LetterKinds letterKindsOf(std::string_view word);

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
  // together (lexicon_sections.cpp).
  void saveSections(SectionSink& sink) const;
  static std::unique_ptr<const LexiconIndex> viewSections(const SectionSource& source,
                                                          std::shared_ptr<const void> keepAlive);

  std::size_t size() const { return begin_.size() - 1; }
  std::string_view word(WordId id) const {
    return {bytes_.data() + begin_[id], static_cast<std::size_t>(begin_[id + 1] - begin_[id])};
  }
  std::optional<WordId> find(std::string_view word) const;
  std::size_t longestWord() const { return longest_; }
  LetterKinds letterKinds(WordId id) const { return kinds_[id]; }

  // The words of `length` bytes, in ascending id order (none past the
  // longest word).
  std::span<const WordId> wordsOfLength(std::size_t length) const {
    if (length + 1 >= lengthBegin_.size()) return {};
    return {byLength_.data() + lengthBegin_[length], byLength_.data() + lengthBegin_[length + 1]};
  }

  // The places of `pair` in the words, in ascending word order, and by
  // place within a word.
  std::span<const PairPlace> placesOf(PairKey pair) const {
    return {postings_.data() + pairBegin_[pair], postings_.data() + pairBegin_[pair + 1u]};
  }

 private:
  LexiconIndex() = default;
  void add(std::string_view word);
  void buildPostings();

  // Plain arrays only, so that an index can view a compiled file.
  FlatArray<char> bytes_;
  FlatArray<std::uint32_t> begin_ = FlatArray<std::uint32_t>(1, 0);
  FlatArray<WordId> byText_;  // the ids in byte order of their words: find() searches it
  FlatArray<std::uint32_t> pairBegin_;
  FlatArray<PairPlace> postings_;
  FlatArray<LetterKinds> kinds_;
  FlatArray<std::uint32_t> lengthBegin_;
  FlatArray<WordId> byLength_;
  std::size_t longest_ = 0;
  std::shared_ptr<const void> keepAlive_;
};

}  // namespace pairnet
