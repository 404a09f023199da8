/*
 * Finds accented words from their letters without accents or case. The constructor hashes each
 * such word's plain letters once; wordsReading hashes the letters looked up the same way and
 * compares the words under that hash letter by letter.
 */
#include "suggestion/plain_forms.h"

#include <algorithm>

#include "suggestion/letter_case.h"

namespace pairnet {

void plainLettersOf(LettersView word, Letters& out) {
  // One letter gives one letter, so the length stays: straße becomes strase, six letters each.
  out.resize(word.size());
  for (std::size_t k = 0; k < word.size(); ++k) out[k] = plainLetter(word[k]);
}

namespace {

// The words holding an accented letter, by their plain letters' hash.
std::vector<HashedWords::Entry> plainHashesOf(const LexiconIndex& index) {
  std::vector<HashedWords::Entry> entries;
  Letters word;
  Letters plain;
  for (WordId id = 0; id < index.size(); ++id) {
    const std::string_view text = index.word(id);
    // Only letters past ASCII carry accents.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) continue;
    decodeLetters(text, word);
    // Text past ASCII may still hold no accent, as in another script.
    if (std::none_of(word.begin(), word.end(), isAccented)) continue;
    plainLettersOf(word, plain);
    entries.push_back({hashOfUnits(plain), id});
  }
  return entries;
}

}  // namespace

PlainFormIndex::PlainFormIndex(const LexiconIndex& index) : words_(plainHashesOf(index), kBucketBits) {}

void PlainFormIndex::wordsReading(const LexiconIndex& index, LettersView plain, Letters& word, Letters& wordPlain,
                                  std::vector<WordId>& out) const {
  words_.forEachWithHash(hashOfUnits(plain), [&](WordId id) {
    decodeLetters(index.word(id), word);
    plainLettersOf(word, wordPlain);
    // Different plain forms can share a hash, so the letters decide.
    if (LettersView(wordPlain) == plain && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
  });
}

}  // namespace pairnet
