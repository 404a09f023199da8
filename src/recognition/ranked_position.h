// One place of a ranking held by position: nothing of the node is copied.
#pragma once

#include <cstdint>
#include <vector>

namespace pairnet {

struct RankedPosition {
  std::uint32_t position;  // in networkNodes
  float score;
};
using PositionRanking = std::vector<RankedPosition>;

}  // namespace pairnet
