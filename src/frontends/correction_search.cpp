#include "frontends/correction_search.h"

#include <ostream>
#include <set>
#include <string>

#include "app/console.h"
#include "app/messages.h"
#include "netfile/stores.h"
#include "prediction/predict.h"
#include "recognition/certainty.h"
#include "recognition/recognition.h"

namespace pairnet {
namespace {

std::string bestWordOf(const NodeList& ranking) {
  return ranking.empty() ? std::string() : ranking.front().text();
}

// The letters of a word as one text.  The tokens of keepSingleLetters are one
// character each, so the text tells words apart as well as the token lists
// do, at a byte per letter instead of a string per letter: the search keeps
// up to a hundred of them, and a typed word may be very long.
std::string lettersText(const TokenList& tokens) {
  std::string text;
  for (const std::string& token : keepSingleLetters(tokens)) text += token;
  return text;
}

void writeCertainty() {
  consoleOut() << msg::kCertainty << certainty;
  lineEnd();
}

}  // namespace

std::string resolveWord(const TokenList& letters) {
  static const SearchSteps network{
      [](const TokenList& w) { return recognizeWord(w); },
      // The search reads the best word and predict the leading words only.
      [](const TokenList& r, const TokenList& w) { return rateLeadingWords(r, w); },
      [](const NodeList& ranking, const TokenList& r) { return predict(ranking, r); },
  };
  return resolveWord(letters, network);
}

std::string resolveWord(const TokenList& letters, const SearchSteps& steps) {
  TokenList recognised = steps.recognize(letters);
  NodeList ranking = steps.rate(recognised, letters);
  const std::string best = bestWordOf(ranking);
  writeCertainty();
  if (certainty >= kResolvedCertainty) return bestWordOf(ranking);

  const std::string unresolved = std::string(msg::kUnresolved) + best;
  const int start = certainty;
  // The letters of every word the search went on from.  Going on from one of
  // them again would repeat its predictions for ever.
  std::set<std::string> goneOnFrom{lettersText(letters)};
  int newWordsTried = 0;
  NodeList predictions = steps.predict(ranking, recognised);
  while (predictions.size() >= 3) {
    if (newWordsTried == kMaxNewWords) return unresolved;
    ++newWordsTried;
    TokenList candidate = applyPrediction(recognised, predictions);
    consoleOut() << msg::kNewWord;
    candidate = keepSingleLetters(candidate);
    printTokens(candidate);
    candidate = steps.recognize(candidate);
    ranking = steps.rate(candidate, letters);
    writeCertainty();
    predictions.erase(predictions.begin(), predictions.begin() + 3);
    if (certainty <= start && !predictions.empty()) continue;

    recognised = candidate;
    if (certainty >= kResolvedCertainty) return bestWordOf(ranking);
    if (!goneOnFrom.insert(lettersText(candidate)).second) return unresolved;
    predictions = steps.predict(ranking, recognised);
  }
  return unresolved;
}

}  // namespace pairnet
