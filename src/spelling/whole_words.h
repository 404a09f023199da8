// Which unknown prose words a document checker reports: `pairnet check` and
// `pairnet lsp` ask this one rule.
//
// An identifier is checked by its parts (text/prose_words.h): "parseConfg"
// gives "parse" and "Confg".  A name written with a capital inside
// ("McDonald", "JavaScript", "iPhone") is one word though, and misspelt
// ("McDonlad") its parts read as nothing ("Mc", "Donlad": "Mac" and
// "Donald", neither meant).  So when the best suggestion for the whole of
// an identifier with an unknown part is a word with a capital inside, at
// least kWholeWordConfidence sure, the whole is the one finding in place of
// its parts.  The suggester only offers words within reach of the whole, so
// an identifier of code ("parseConfg") finds no such word and keeps its
// parts.
#pragma once

#include <string_view>
#include <vector>

#include "pairnet/suggester.h"
#include "text/prose_words.h"

namespace pairnet {

inline constexpr double kWholeWordConfidence = 0.5;

// Whether `word` has an upper-case letter after a lower-case one (ASCII).
bool hasCapitalInside(std::string_view word);

// Whether an identifier whose best suggestions are `wholeSuggestions` is
// reported whole.
bool reportedWhole(const std::vector<Suggestion>& wholeSuggestions);

// The findings among `unknown` (the unknown prose words of `text`, in
// order): each word, except that the parts of an identifier reported whole
// (suggestionsOf(whole text) says) give one finding for the whole, at the
// first of them, its whole bytes as start and length.
template <typename SuggestionsOf>
std::vector<ProseWord> findingsOf(std::string_view text, const std::vector<ProseWord>& unknown,
                                  SuggestionsOf&& suggestionsOf) {
  std::vector<ProseWord> findings;
  for (const ProseWord& word : unknown) {
    if (word.wholeLength == word.length) {
      findings.push_back(word);
      continue;
    }
    const bool sameWhole = !findings.empty() && findings.back().start == word.wholeStart &&
                           findings.back().length == word.wholeLength;
    if (sameWhole) continue;
    if (reportedWhole(suggestionsOf(text.substr(word.wholeStart, word.wholeLength)))) {
      findings.push_back({word.wholeStart, word.wholeLength, word.wholeStart, word.wholeLength});
    } else {
      findings.push_back(word);
    }
  }
  return findings;
}

}  // namespace pairnet
