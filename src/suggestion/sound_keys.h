// How an English word sounds, coarsely: the consonant sounds it spells, in
// order, whatever letters spell them.  "knowledge" and "nolij" both read
// N L J, "enough" and "enuf" A N F, "physician" and "fizishun" F S X N.
//
// A writer spelling a whole word by ear rewrites it in several places
// ("acomodashun"): too many edits for the near search, too few shared pairs
// for the far search, and more rules than the search one rule away
// (sound_search.h) undoes.  What such a writer keeps is the sound, and the
// key keeps only that: each spelling of a consonant sound gives one code
// (c, k, ck, ch, q give K; s, c before e/i/y, sc, z give S; sh, ti and ci
// before a vowel, sion, sure give X; ph, a final gh give F; dge, j, g
// before e/i/y give J), vowels give nothing except a first one (A), silent
// letters (a first k or g before n, a final b after m, gh inside, w or h
// after a vowel) nothing, and a code repeated (ss, a vowel between two s
// sounds) is kept once.  Codes are ASCII bytes; a letter past ASCII with no
// plain letter under it gives '#'; what is no letter gives nothing.
//
// The key is deliberately coarse: it finds the words that may be meant, and
// the slip model (slip_likelihood.h) decides among them.
//
// SoundKeyIndex holds every word of a lexicon by its key.  It is built once
// from an index and never changes: it may be read from many threads at
// once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "suggestion/letters.h"
#include "suggestion/lexicon_index.h"

namespace pairnet {

// The key of `word` (letters in any case).
std::string soundKeyOf(LettersView word);

class SoundKeyIndex {
 public:
  explicit SoundKeyIndex(const LexiconIndex& index);

  // The words of the index whose key is `key`, in index order, into `out`
  // (cleared first); `word` is scratch.
  void wordsWithKey(const LexiconIndex& index, const std::string& key, Letters& word,
                    std::vector<WordId>& out) const;

 private:
  // Each word's key hashed, sorted with the word: a key is found by its
  // hash and confirmed by reading the words again.
  struct Entry {
    std::uint64_t hash;
    WordId word;
    auto operator<=>(const Entry&) const = default;
  };
  std::vector<Entry> entries_;
};

}  // namespace pairnet
