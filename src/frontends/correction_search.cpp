#include "frontends/correction_search.h"

#include <set>
#include <string>

#include "network/messages.h"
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

void writeCertainty(Session& session) {
  if (!session.printing()) return;
  session.write(msg::kCertainty);
  session.write(std::to_string(session.certainty));
  session.endLine();
}

WordResolution resolved(const NodeList& ranking, int certainty, int newWords) {
  const std::string best = bestWordOf(ranking);
  return WordResolution{best, true, best, certainty, newWords};
}

WordResolution unresolved(const std::string& best, int certainty, int newWords) {
  return WordResolution{std::string(msg::kUnresolved) + best, false, best, certainty, newWords};
}

}  // namespace

WordResolution resolveWord(Session& session, const TokenList& letters) {
  const SearchSteps network{
      [&session](const TokenList& w) { return recognizeWord(session, w); },
      // The search reads the best word and predict the leading words only.
      [&session](const TokenList& r, const TokenList& w) { return rateLeadingWords(session, r, w); },
      [&session](const NodeList& ranking, const TokenList& r) { return predict(session, ranking, r); },
  };
  return resolveWord(session, letters, network);
}

WordResolution resolveWord(Session& session, const TokenList& letters, const SearchSteps& steps) {
  TokenList recognised = steps.recognize(letters);
  NodeList ranking = steps.rate(recognised, letters);
  const std::string best = bestWordOf(ranking);
  writeCertainty(session);
  if (session.certainty >= kResolvedCertainty) return resolved(ranking, session.certainty, 0);

  const int start = session.certainty;
  // The letters of every word the search went on from.  Going on from one of
  // them again would repeat its predictions for ever.
  std::set<std::string> goneOnFrom{lettersText(letters)};
  int newWordsTried = 0;
  NodeList predictions = steps.predict(ranking, recognised);
  while (predictions.size() >= 3) {
    if (newWordsTried == kMaxNewWords) return unresolved(best, session.certainty, newWordsTried);
    ++newWordsTried;
    TokenList candidate = applyPrediction(recognised, predictions);
    session.write(msg::kNewWord);
    candidate = keepSingleLetters(candidate);
    printTokens(session, candidate);
    candidate = steps.recognize(candidate);
    ranking = steps.rate(candidate, letters);
    writeCertainty(session);
    predictions.erase(predictions.begin(), predictions.begin() + 3);
    if (session.certainty <= start && !predictions.empty()) continue;

    recognised = candidate;
    if (session.certainty >= kResolvedCertainty) return resolved(ranking, session.certainty, newWordsTried);
    if (!goneOnFrom.insert(lettersText(candidate)).second) {
      return unresolved(best, session.certainty, newWordsTried);
    }
    predictions = steps.predict(ranking, recognised);
  }
  return unresolved(best, session.certainty, newWordsTried);
}

}  // namespace pairnet
