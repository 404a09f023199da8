// Words by their plain letters: accents off, case aside (letter_case.h's
// plainLetter), so that "telephone" reads téléphone and "strase" straße.
//
// The letter-pair index finds a word through the pairs it shares with what
// is looked up, and an accent changes every pair it stands in: a word whose
// accents a writer left off as well as spelling it by sound ("telefone" for
// téléphone) shares too few pairs with it for any search by pairs.  Looked
// up by its plain letters, the spelling undone finds it at once.
//
// Only the words holding a letter with an accent (or æ, œ, ø, ß) are held:
// the others read as their plain letters, and the searches by pairs find
// them as they are.  PlainFormIndex is built once from an index and never
// changes: it may be read from many threads at once.
#pragma once

#include <vector>

#include "suggestion/hashed_words.h"
#include "suggestion/letters.h"
#include "suggestion/lexicon_index.h"

namespace pairnet {

// `word`'s plain letters into `out`.
void plainLettersOf(LettersView word, Letters& out);

class PlainFormIndex {
 public:
  explicit PlainFormIndex(const LexiconIndex& index);

  // Appends to `out` the words of `index` (the one it was built from) with
  // an accented letter whose plain letters are `plain` and that `out` does
  // not hold yet, in index order; `word` and `wordPlain` are scratch.
  void wordsReading(const LexiconIndex& index, LettersView plain, Letters& word, Letters& wordPlain,
                    std::vector<WordId>& out) const;

 private:
  // The words by their plain form's hash: a plain form is found by its hash
  // and confirmed by reading the words again.
  static constexpr int kBucketBits = 16;
  HashedWords words_;
};

}  // namespace pairnet
