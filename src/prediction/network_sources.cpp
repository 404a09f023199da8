// The candidate generators over a session's network.
#include "prediction/candidates.h"

#include <memory>

#include "recognition/activation.h"
#include "recognition/recognition.h"

namespace pairnet {

// The first two callables hold a reference to the session, so the returned sources must not
// outlive it. The node lookup carries the score current at the time of the call, which depends on
// the activation that ran last.
CandidateSources networkSources(Session& session) {
  return CandidateSources{
      [&session](std::string_view s) -> SharedNodes {
        RepeatedResults& repeated = session.repeated;
        // Ranking afresh restarts the activation and so overwrites the session's scores.
        if (!repeated.usable) return std::make_shared<const NodeList>(rankFollowers(session, s));
        return repeated.followers.get(std::string(s),
                                      [&] { return std::make_shared<const NodeList>(rankFollowers(session, s)); });
      },
      [&session](std::string_view t) { return networkNodeCopy(session, t, kPair); },
      [](const NodeList& a, const NodeList& b) { return bridgingPairs(a, b); },
  };
}

// Builds the sources for this one call; predict() instead shares one set of sources among the
// three generators.
NodeList proposeSubstitutes(Session& session, const TokenList& tokens, const TokenList& expected) {
  return proposeSubstitutes(tokens, expected, networkSources(session));
}

NodeList proposeAtGap(Session& session, const TokenList& tokens, const TokenList& expected) {
  return proposeAtGap(tokens, expected, networkSources(session));
}

NodeList proposeBeforeGap(Session& session, const TokenList& tokens, const TokenList& expected) {
  return proposeBeforeGap(tokens, expected, networkSources(session));
}

}  // namespace pairnet
