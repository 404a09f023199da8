// Whether a word of a document is spelt right, and what it may have been
// meant as: the one rule of `pairnet -a`, `pairnet check` and `pairnet lsp`.
//
// A word is known when the dictionary knows it as typed, or when it is
// capitalised or in capitals and the dictionary knows it in lower case
// ("The", "THE" for "the") or, in capitals, capitalised ("PARIS" for
// "Paris"), or when it holds hyphens and each of its parts is known in one
// of these ways ("well-known" when "well" and "known" are).  Words added
// (add) count as the dictionary's own.  Case is told for the ASCII letters
// only.
//
// Suggestions are the dictionary's, in its order and with its confidences,
// without repeats and without the typed word itself; the dictionary writes
// them in the typed word's case ("Teh": "The", "TEH": "THE") and weighs
// every reading of it in one list, so that a confidence means the same for
// a word at a sentence's start, in a heading in capitals and within a
// sentence (two lists, the lower-case one first, once put "Download" 0.98
// before "Donald" for "Donlad").  Words longer than
// kLongestWordForSuggestions get none: no word of a language is that long,
// and a search on a pasted blob would only keep the user waiting.
//
// Suggestions are remembered per word until a word is added, so a document
// that repeats a misspelling costs one search for it.  A SpellChecker is
// for one caller at a time, like the Suggester behind it; it prints nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pairnet/status.h"
#include "pairnet/suggester.h"
#include "spelling/spelling_dictionary.h"

namespace pairnet {

class SpellChecker {
 public:
  static constexpr std::size_t kLongestWordForSuggestions = 100;

  // Words a front end cannot show, left out of the suggestions before the
  // list is cut to its length.
  using SuggestionFilter = bool (*)(std::string_view word);

  // Asks `dictionary`, which must outlive the checker.
  explicit SpellChecker(SpellingDictionary& dictionary, SuggestionFilter showable = nullptr);
  // Asks `dictionary`, which the checker keeps.
  explicit SpellChecker(std::unique_ptr<SpellingDictionary> dictionary, SuggestionFilter showable = nullptr);

  bool knows(std::string_view word) const;

  // Up to `top` suggestions for `word`, best first, written as it was typed.
  // Meant for words that are not known.
  const std::vector<Suggestion>& suggest(std::string_view word, std::size_t top);

  // Makes `word` known from now on; `personal` words are the ones save()
  // keeps beyond the session.
  void add(std::string_view word, bool personal);
  Status save();

 private:
  std::vector<Suggestion> search(std::string_view word, std::size_t top);

  std::unique_ptr<SpellingDictionary> owned_;
  SpellingDictionary* dictionary_;
  SuggestionFilter showable_;
  struct Remembered {
    std::size_t top = 0;
    std::vector<Suggestion> suggestions;
  };
  std::unordered_map<std::string, Remembered> remembered_;
};

// `suggestion` written in the case of `typed`: capitalised when `typed` is
// ("Teh": "The"), in capitals when `typed` is ("TEH": "THE"), as it is
// otherwise.
std::string inCaseOf(std::string_view typed, std::string suggestion);

// The words of `word` between its hyphens ("well-known": "well", "known"),
// U+2010 and U+2011 included; `word` itself when it holds none.
std::vector<std::string_view> hyphenParts(std::string_view word);

}  // namespace pairnet
