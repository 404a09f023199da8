#include "suggestion/plain_forms.h"

#include <algorithm>

#include "suggestion/letter_case.h"

namespace pairnet {
namespace {

std::uint64_t hashOf(LettersView letters) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const Letter c : letters) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

void plainLettersOf(LettersView word, Letters& out) {
  out.resize(word.size());
  for (std::size_t k = 0; k < word.size(); ++k) out[k] = plainLetter(word[k]);
}

PlainFormIndex::PlainFormIndex(const LexiconIndex& index) {
  Letters word;
  Letters plain;
  std::vector<Entry> found;
  for (WordId id = 0; id < index.size(); ++id) {
    const std::string_view text = index.word(id);
    // Only letters past ASCII carry accents.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) continue;
    decodeLetters(text, word);
    if (std::none_of(word.begin(), word.end(), isAccented)) continue;
    plainLettersOf(word, plain);
    found.push_back({hashOf(plain), id});
  }
  bucketBegin_.assign(kBuckets + 1, 0);
  for (const Entry& e : found) ++bucketBegin_[bucketOf(e.hash) + 1];
  for (std::size_t b = 0; b < kBuckets; ++b) bucketBegin_[b + 1] += bucketBegin_[b];
  entries_.resize(found.size());
  std::vector<std::uint32_t> next(bucketBegin_.begin(), bucketBegin_.end() - 1);
  for (const Entry& e : found) entries_[next[bucketOf(e.hash)]++] = e;
}

void PlainFormIndex::wordsReading(const LexiconIndex& index, LettersView plain, Letters& word, Letters& wordPlain,
                                  std::vector<WordId>& out) const {
  const std::uint64_t hash = hashOf(plain);
  const std::size_t bucket = bucketOf(hash);
  // A bucket holds its words in index order.
  for (std::uint32_t e = bucketBegin_[bucket]; e < bucketBegin_[bucket + 1]; ++e) {
    if (entries_[e].hash != hash) continue;
    decodeLetters(index.word(entries_[e].word), word);
    plainLettersOf(word, wordPlain);
    if (LettersView(wordPlain) != plain) continue;
    if (std::find(out.begin(), out.end(), entries_[e].word) == out.end()) out.push_back(entries_[e].word);
  }
}

}  // namespace pairnet
