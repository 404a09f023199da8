// The candidate generators over the loaded network.
#include "prediction/candidates.h"
#include "recognition/activation.h"
#include "recognition/recognition.h"

namespace pairnet {

CandidateSources networkSources() {
  return CandidateSources{
      [](std::string_view s) { return rankFollowers(s); },
      [](std::string_view t) { return networkNodeCopy(t, kPair); },
      [](const NodeList& a, const NodeList& b) { return bridgingPairs(a, b); },
  };
}

NodeList proposeSubstitutes(const TokenList& tokens, const TokenList& expected) {
  return proposeSubstitutes(tokens, expected, networkSources());
}

NodeList proposeAtGap(const TokenList& tokens, const TokenList& expected) {
  return proposeAtGap(tokens, expected, networkSources());
}

NodeList proposeBeforeGap(const TokenList& tokens, const TokenList& expected) {
  return proposeBeforeGap(tokens, expected, networkSources());
}

}  // namespace pairnet
