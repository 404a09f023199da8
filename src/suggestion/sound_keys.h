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

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "suggestion/hashed_words.h"
#include "suggestion/letters.h"
#include "suggestion/lexicon_index.h"

namespace pairnet {

// The key of `word` (letters in any case).
std::string soundKeyOf(LettersView word);
// The same into `key`, `plain` being scratch.
void soundKeyOf(LettersView word, std::string& plain, std::string& key);
// The same for UTF-8 text, `letters` and `plain` being scratch.
void soundKeyOfText(std::string_view text, Letters& letters, std::string& plain, std::string& key);
// The key of `plain`, lower-case ASCII letters and '#' (which it pads).
void keyOfPlain(std::string& plain, std::string& key);

class SoundKeyIndex {
 public:
  explicit SoundKeyIndex(const LexiconIndex& index);

  // The words of the index whose key is `key`, in index order, into `out`
  // (cleared first); `word` is scratch.
  void wordsWithKey(const LexiconIndex& index, const std::string& key, Letters& word,
                    std::vector<WordId>& out) const;

 private:
  // The words by their key's hash: a key is found by its hash and confirmed
  // by reading the words again.
  static constexpr int kBucketBits = 17;
  HashedWords words_;
};

}  // namespace pairnet
