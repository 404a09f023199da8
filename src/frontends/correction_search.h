// The correction search that both use modes run for every word: recognise
// and rate it, and while the certainty stays below 75 try the changes that
// prediction proposes, one new word after another.
#pragma once

#include <functional>
#include <string>

#include "network/records.h"
#include "recognition/session.h"

namespace pairnet {

// A word is resolved at this certainty or above.
inline constexpr int kResolvedCertainty = 75;
// No typed word tries more new words than this.
inline constexpr int kMaxNewWords = 100;

// What the search found for a word.
struct WordResolution {
  // The best-ranked word once the certainty reaches 75, otherwise "^"
  // followed by the best-ranked word of the typed word's own ranking (the
  // empty text when that ranking is empty).
  std::string answer;
  bool sure = false;      // the certainty reached 75
  std::string best;       // the answer without "^"
  int certainty = 0;      // of the last word rated
  int newWordsTried = 0;  // new words recognised and rated
};

// Resolves the framed input word `letters` ("*", one token per character,
// "*").  Writes the recognition, rating, "Certainty: ", prediction and "New
// Word: " lines to the session's sink.
//
// Always ends: besides running out of proposals or reaching 75, it stops with
// the "^" answer when it would go on from a word it already went on from (the
// typed word included), and before trying a new word past the hundredth.
WordResolution resolveWord(Session& session, const TokenList& letters);

// The steps the search is made of.  resolveWord uses recognizeWord, rateWords
// (which sets the session's certainty) and predict; tests may script them.
struct SearchSteps {
  std::function<TokenList(const TokenList& letters)> recognize;
  std::function<NodeList(const TokenList& recognised, const TokenList& typed)> rate;
  std::function<NodeList(const NodeList& ranking, const TokenList& recognised)> predict;
};

// resolveWord over the given steps; the session's certainty is read after
// every rating.
WordResolution resolveWord(Session& session, const TokenList& letters, const SearchSteps& steps);

// `recognised` with the first candidate triple (anchor, target, proposal) of
// `predictions` worked in: at the first anchor token directly followed by the
// target token, one letter of the target's place becomes a character of the
// proposal, and a "*" is appended when the last token was replaced.  Returned
// unchanged when there is no triple, no such place, or the change would read
// a token past the end of the list.
TokenList applyPrediction(TokenList recognised, const NodeList& predictions);

// The tokens that are exactly one character long, in order.
TokenList keepSingleLetters(const TokenList& tokens);

}  // namespace pairnet
