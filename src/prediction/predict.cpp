/*
 * Turns ranked words into correction candidates: the pairs of the leading words are gathered into
 * one list, which becomes a lookup set for three generators, and their proposals are merged and
 * printed. Looking up a word's pairs can restart the activation scores held by the session, so
 * percentages are taken from the ranking's own nodes.
 */
#include "prediction/predict.h"

#include <string>

#include "network/messages.h"
#include "prediction/candidates.h"
#include "prediction/merge_candidates.h"
#include "prediction/text_set.h"
#include "recognition/activation.h"
#include "recognition/ranking.h"

namespace pairnet {

TokenList pairsOfWord(Session& session, std::string_view word) {
  beginActivation(session);
  // The seed must come between the other two calls: beginActivation replaces the snapshot and
  // would drop an earlier seed, and the spread reads its sources from that snapshot.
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
  // The reference returned here is to the caller's buffer and its content lasts until the next
  // uncached call, so predict() merges each list before asking for another.
  if (!repeated.usable) return uncached = pairsOfWord(session, word);
  return repeated.pairsOfWord.get(word, [&] { return pairsOfWord(session, word); });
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
    // With percentages 80, 80, 75, 75 the first three words contribute and two dots are written.
    for (std::size_t i = 1; i < ranking.size(); ++i) {
      session.write(msg::kDot);
      expected = mergeSortedTexts(expected, knownPairsOfWord(session, ranking[i].text(), uncached));
      // The first word with another percentage is still used, then the scan ends.
      if (percentOf(ranking[i].score()) != topPercent) break;
    }
  }
  session.endLine();

  const CandidateSources sources = networkSources(session);
  const TextSet isExpected(expected);
  const NodeList substitutes = proposeSubstitutes(tokens, isExpected, sources);
  const NodeList atGap = proposeAtGap(tokens, isExpected, sources);
  const NodeList beforeGap = proposeBeforeGap(tokens, isExpected, sources);
  // A change found by all three generators gathers all three scores, since the second merge adds
  // to the sum left by the first.
  NodeList result = mergeCandidates(substitutes, atGap);
  result = mergeCandidates(result, beforeGap);

  session.endLine();
  session.write(msg::kPredictions);
  printNodeTexts(session, result);
  session.endLine();
  return result;
}

}  // namespace pairnet
