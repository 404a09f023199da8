#include "prediction/predict.h"

#include <ostream>
#include <string>

#include "app/console.h"
#include "app/messages.h"
#include "prediction/candidates.h"
#include "prediction/merge_candidates.h"
#include "recognition/activation.h"
#include "recognition/certainty.h"

namespace pairnet {

TokenList pairsOfWord(std::string_view word) {
  beginActivation();
  seedNode(word, kWord);
  spreadActivation(false, true);
  TokenList pairs;
  for (const Node& node : positivelyScoredNodes()) {
    if (node.kind() == kPair) pairs.push_back(node.text());
  }
  return pairs;
}

void printNodeTexts(const NodeList& nodes) {
  std::ostream& out = consoleOut();
  for (const Node& node : nodes) out << node.text() << ' ';
  lineEnd();
}

NodeList predict(const NodeList& ranking, const TokenList& tokens) {
  TokenList expected;
  if (!ranking.empty()) {
    const int topPercent = percentOf(ranking.front().score());
    expected = mergeSortedTexts(expected, pairsOfWord(ranking.front().text()));
    for (std::size_t i = 1; i < ranking.size(); ++i) {
      consoleOut() << msg::kDot;
      expected = mergeSortedTexts(expected, pairsOfWord(ranking[i].text()));
      // The first word with another percentage is still used, then the scan ends.
      if (percentOf(ranking[i].score()) != topPercent) break;
    }
  }
  lineEnd();

  const NodeList substitutes = proposeSubstitutes(tokens, expected);
  const NodeList atGap = proposeAtGap(tokens, expected);
  const NodeList beforeGap = proposeBeforeGap(tokens, expected);
  NodeList result = mergeCandidates(substitutes, atGap);
  result = mergeCandidates(result, beforeGap);

  lineEnd();
  consoleOut() << msg::kPredictions;
  printNodeTexts(result);
  lineEnd();
  return result;
}

}  // namespace pairnet
