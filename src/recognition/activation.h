// Activation: scores spread from a few seed nodes through the weighted links
// or families of a network in exactly one step, then are read off the node
// store as rankings (ranking.h).
//
// Every activation follows the same order: beginActivation() (all scores not
// above 3 become 0, then savedNodes becomes a copy of networkNodes), seeds,
// one spreadActivation(), then the caller reads the scores.  Scores above 3
// (only a hand-made network can produce them) survive every reset.
//
// The scores belong to a session (session.h); the network is only read.
// The results equal those of the plain linear walks over networkNodes,
// networkLinks and networkFamilies in list order (first match in list order,
// contributions added to each destination in list order), but are computed
// from indexes and touch only the nodes that the seeds and surviving scores
// reach.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "network/records.h"
#include "recognition/session.h"

namespace pairnet {

// A position in networkNodes (or in any NodeList for findNode).
using NodePosition = std::size_t;
inline constexpr NodePosition kNoNode = static_cast<NodePosition>(-1);

// The first node of `list` at or after `start` whose text is `t` and whose
// kind is exactly 3 (when k is 3) or at most 2 (any other k).  kNoNode when
// none matches.  A linear walk, for lists other than the stores.
NodePosition findNode(const NodeList& list, NodePosition start, std::string_view t, int k);

// findNode(networkNodes, 0, t, k), answered from the index.
NodePosition findNetworkNode(const Session& session, std::string_view t, int k);

// A copy of the node findNetworkNode finds, carrying its current score.
std::optional<Node> networkNodeCopy(const Session& session, std::string_view t, int k);

// A copy of the node at `position` of networkNodes, carrying `score`.
Node nodeCopy(const Session& session, std::uint32_t position, float score);

// The current score of the node at `position` of networkNodes.
float nodeScore(const Session& session, NodePosition position);

// Every score of networkNodes not greater than `bound` becomes 0.
void resetScores(Session& session, float bound);

// savedNodes becomes a copy of networkNodes (the snapshot a step reads from).
void saveScores(Session& session);

// resetScores(3) then saveScores(): how every activation opens.
void beginActivation(Session& session);

// The saved copy of findNode(savedNodes, 0, t, k) gets the score 1.0.
void seedNode(Session& session, std::string_view t, int k);

// One propagation step from savedNodes into networkNodes through the links
// and/or the families, then savedNodes becomes a copy of networkNodes.
void spreadActivation(Session& session, bool viaLinks, bool viaFamilies);

// Puts off the spreadActivation(false, true) that would come next, when its
// scores are a matter of counts (netfile/pair_weights.h): the network has
// pair weights, every live score is +0 and the snapshot holds only pair
// nodes seeded with 1.0.  Their positions (sorted, distinct) go to `seeds`,
// for the caller to rate the words from counts.  The first function here or
// in ranking.h that reads or changes the scores makes the spread first
// (settleScores), except beginActivation, which resets what the spread
// would have left (never a score above 3 on such a network) and so need not
// make it.  False, and nothing put off, otherwise.
bool deferWordSpread(Session& session, std::vector<std::uint32_t>& seeds);

// Makes a spread that deferWordSpread put off.
void settleScores(const Session& session);

// Copies of the networkNodes entries whose score is greater than 0, in
// networkNodes order, each carrying its score.
NodeList positivelyScoredNodes(const Session& session);

// A ranking of the letter and pair nodes (kind below 3) that one link step
// from `s` activates.
NodeList rankFollowers(Session& session, std::string_view s);

}  // namespace pairnet
