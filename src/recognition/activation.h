// Activation: scores spread from a few seed nodes through the weighted links
// or families of the loaded network in exactly one step, then are read off the
// node store as rankings.
//
// Every activation follows the same order: beginActivation() (all scores not
// above 3 become 0, then savedNodes becomes a copy of networkNodes), seeds,
// one spreadActivation(), then the caller reads the scores.  Scores above 3
// (only a hand-made network can produce them) survive every reset.
//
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

namespace pairnet {

// A position in networkNodes (or in any NodeList for findNode).
using NodePosition = std::size_t;
inline constexpr NodePosition kNoNode = static_cast<NodePosition>(-1);

// The first node of `list` at or after `start` whose text is `t` and whose
// kind is exactly 3 (when k is 3) or at most 2 (any other k).  kNoNode when
// none matches.  A linear walk: use it on lists other than the stores.
NodePosition findNode(const NodeList& list, NodePosition start, std::string_view t, int k);

// findNode(networkNodes, 0, t, k), answered from the index.
NodePosition findNetworkNode(std::string_view t, int k);

// A copy of the node findNetworkNode finds, carrying its current score.
std::optional<Node> networkNodeCopy(std::string_view t, int k);

// The current score of the node at `position` of networkNodes.
float nodeScore(NodePosition position);

// Every score of networkNodes not greater than `bound` becomes 0.
void resetScores(float bound);

// savedNodes becomes a copy of networkNodes (the snapshot a step reads from).
void saveScores();

// resetScores(3) then saveScores(): how every activation opens.
void beginActivation();

// The saved copy of findNode(savedNodes, 0, t, k) gets the score 1.0.
void seedNode(std::string_view t, int k);

// One propagation step from savedNodes into networkNodes through the links
// and/or the families, then savedNodes becomes a copy of networkNodes.
void spreadActivation(bool viaLinks, bool viaFamilies);

// Copies of the networkNodes entries whose score is greater than 0, in
// networkNodes order, each carrying its score.
NodeList positivelyScoredNodes();

// Inserts a copy of `node` before the first element whose score is not
// greater than the node's, or at the end.  The literal rule, for small lists.
NodeList rankByScore(NodeList ranking, const Node& node);

// The ranking that rankByScore builds when `nodes` are inserted front to back
// (descending score, a later node first among equal scores), by a stable sort.
NodeList rankNodes(NodeList nodes);

// One place of a ranking held by position: nothing of the node is copied.
struct RankedPosition {
  std::uint32_t position;  // in networkNodes
  float score;
};
using PositionRanking = std::vector<RankedPosition>;

// The ranking that rankScoredNodes gives, as positions with their scores.
PositionRanking rankScoredPositions(bool (*accepts)(int kind));
// The same into `ranking`, whose memory is reused.
void rankScoredPositions(bool (*accepts)(int kind), PositionRanking& ranking);

// Copies of the nodes of the first `count` places of `ranking` (all of them
// when it holds fewer), each carrying its ranked score.
NodeList rankedNodes(const PositionRanking& ranking, std::size_t count);

// rankNodes of the positivelyScoredNodes() whose kind `accepts`, built from
// positions so that only the ranked nodes are copied, once.
NodeList rankScoredNodes(bool (*accepts)(int kind));

// A ranking of the letter and pair nodes (kind below 3) that one link step
// from `s` activates.
NodeList rankFollowers(std::string_view s);

}  // namespace pairnet
