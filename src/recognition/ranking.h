// Rankings: nodes in descending order of score, and among equal scores the
// node that stands later in networkNodes first.  That is the order that
// inserting the scored nodes front to back with rankByScore gives; the
// forms here reach it by counting and sorting instead of inserting.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "network/records.h"
#include "recognition/session.h"

namespace pairnet {

// Inserts a copy of `node` before the first element whose score is not
// greater than the node's, or at the end.  The literal rule, for small lists.
NodeList rankByScore(NodeList ranking, const Node& node);

// The ranking that rankByScore builds when `nodes` are inserted front to back
// (descending score, a later node first among equal scores), by a stable sort.
NodeList rankNodes(NodeList nodes);

// The nodes whose live score is greater than 0 and whose kind `accepts`,
// ranked, as positions with their scores, into `ranking` (its memory reused).
void rankScoredPositions(Session& session, bool (*accepts)(int kind), PositionRanking& ranking);
PositionRanking rankScoredPositions(Session& session, bool (*accepts)(int kind));

// Copies of the nodes of the first `count` places of `ranking` (all of them
// when it holds fewer), each carrying its ranked score.
NodeList rankedNodes(const Session& session, const PositionRanking& ranking, std::size_t count);

// rankedNodes of the whole rankScoredPositions ranking.
NodeList rankScoredNodes(Session& session, bool (*accepts)(int kind));

// Truncation toward zero that cannot reach undefined behaviour: the int
// limits where the value is beyond them, 0 for NaN.
template <typename Real>
int saturatingTruncate(Real value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<Real>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<Real>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// A score as a percentage: score * 100 in double, truncated toward zero
// (saturating at the int limits, NaN gives 0).
int percentOf(float score);

// The leading places of a ranking: the first, every following place with
// the first one's percentage, and the first place whose percentage differs
// (all places when none does).  Prediction and the certainty read no
// further.
std::size_t leadingWordCount(const PositionRanking& ranking);

// The leading places of the ranking of the word nodes (kind 3) whose score
// is positive, without ranking the rest: what a rating needs when no rating
// line is written.
void leadingWordPositions(Session& session, PositionRanking& leading);

// The least score whose percentage equals that of `top` (a positive score):
// the places of a ranking at or above it are the leading group.
float leadingFloor(float top);

// The leading places picked from scored words offered in any order: every
// word offered at or above `least` (leadingFloor of the top score) and the
// best one below it (the higher score, then the later position).  Offering
// every word with a positive score, or at least every one at or above
// `least` and every one with the best score below it, gives the leading
// places of their ranking.
class LeadingPlaces {
 public:
  // `leading` is emptied and receives the places.
  LeadingPlaces(float least, PositionRanking& leading);
  void offer(std::uint32_t position, float score);  // scores not above 0 are passed over
  void finish();                                    // orders the places; call once

 private:
  float least_;
  PositionRanking& leading_;
  RankedPosition next_{0, 0.0f};
  bool haveNext_ = false;
};

}  // namespace pairnet
