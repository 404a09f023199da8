#include "prediction/predict.h"

#include <string>

#include "network/messages.h"
#include "prediction/candidates.h"
#include "prediction/merge_candidates.h"
#include "recognition/activation.h"
#include "recognition/ranking.h"

namespace pairnet {

TokenList pairsOfWord(Session& session, std::string_view word) {
  beginActivation(session);
  seedNode(session, word, kWord);
  spreadActivation(session, false, true);
  TokenList pairs;
  for (const Node& node : positivelyScoredNodes(session)) {
    if (node.kind() == kPair) pairs.push_back(node.text());
  }
  return pairs;
}

namespace {

// pairsOfWord, from the session's repeated results where it can (in
// `uncached` where it cannot), without copying a kept list.
const TokenList& knownPairsOfWord(Session& session, const std::string& word, TokenList& uncached) {
  RepeatedResults& repeated = session.repeated;
  if (!repeated.usable) return uncached = pairsOfWord(session, word);
  const auto known = repeated.pairsOfWord.find(word);
  if (known != repeated.pairsOfWord.end()) return known->second;
  if (repeated.pairsOfWord.size() >= RepeatedResults::kMostEntries) repeated.pairsOfWord.clear();
  return repeated.pairsOfWord.emplace(word, pairsOfWord(session, word)).first->second;
}

}  // namespace

void printNodeTexts(Session& session, const NodeList& nodes) {
  if (!session.printing()) return;
  std::string line;
  for (const Node& node : nodes) {
    line += node.text();
    line += ' ';
  }
  session.write(line);
  session.endLine();
}

NodeList predict(Session& session, const NodeList& ranking, const TokenList& tokens) {
  TokenList expected;
  TokenList uncached;
  if (!ranking.empty()) {
    const int topPercent = percentOf(ranking.front().score());
    expected = mergeSortedTexts(expected, knownPairsOfWord(session, ranking.front().text(), uncached));
    for (std::size_t i = 1; i < ranking.size(); ++i) {
      session.write(msg::kDot);
      expected = mergeSortedTexts(expected, knownPairsOfWord(session, ranking[i].text(), uncached));
      // The first word with another percentage is still used, then the scan ends.
      if (percentOf(ranking[i].score()) != topPercent) break;
    }
  }
  session.endLine();

  const CandidateSources sources = networkSources(session);
  const NodeList substitutes = proposeSubstitutes(tokens, expected, sources);
  const NodeList atGap = proposeAtGap(tokens, expected, sources);
  const NodeList beforeGap = proposeBeforeGap(tokens, expected, sources);
  NodeList result = mergeCandidates(substitutes, atGap);
  result = mergeCandidates(result, beforeGap);

  session.endLine();
  session.write(msg::kPredictions);
  printNodeTexts(session, result);
  session.endLine();
  return result;
}

}  // namespace pairnet
