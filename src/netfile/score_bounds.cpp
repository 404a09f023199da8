#include "netfile/score_bounds.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace pairnet {
namespace {

constexpr double kSafeBound = 2.5;

// The largest sum of positive weights of the edges from one source to one
// destination, over the sources `single` accepts, with any sum of edges from
// the sources `together` accepts to the same destination added to every
// destination's total.  Nothing when some weight is not finite.
template <typename Single, typename Together>
bool staysBelow(const EdgeGroups& groups, std::size_t nodeCount, Single single, Together together) {
  std::vector<double> fromAll(nodeCount, 0.0);
  std::vector<double> fromOne(nodeCount, 0.0);
  std::vector<std::uint32_t> reached;
  for (std::uint32_t source = 0; source < nodeCount; ++source) {
    const auto edges = groups.from(source);
    if (edges.empty()) continue;
    for (const OutEdge& edge : edges) {
      if (!std::isfinite(edge.weight)) return false;
      if (edge.weight <= 0.0f) continue;
      if (together(source)) fromAll[edge.target] += edge.weight;
      if (single(source)) {
        if (fromOne[edge.target] == 0.0) reached.push_back(edge.target);
        fromOne[edge.target] += edge.weight;
      }
    }
    for (const std::uint32_t target : reached) {
      if (fromOne[target] > kSafeBound) return false;
      fromOne[target] = 0.0;
    }
    reached.clear();
  }
  for (const double sum : fromAll) {
    if (sum > kSafeBound) return false;
  }
  return true;
}

}  // namespace

bool scoresCanCarryOver(const CompactNetwork& net, const NetworkIndex& index) {
  const std::size_t nodes = net.nodes.size();
  const auto any = [](std::uint32_t) { return true; };
  const auto none = [](std::uint32_t) { return false; };
  // Links: one seed at a time (the followers of one text).
  if (!staysBelow(index.linkEdges(), nodes, any, none)) return true;
  // Families: pairs seeded together (a rating), or one word (its pairs).
  const auto pairOrLetter = [&](std::uint32_t source) { return index.kindAt(source) <= kPair; };
  return !staysBelow(index.familyEdges(), nodes, any, pairOrLetter);
}

}  // namespace pairnet
