#include "netfile/pair_weights.h"

#include <algorithm>
#include <bit>
#include <utility>
#include <unordered_map>

namespace pairnet {
namespace {

// More buckets than this (a hand-made network with a great many distinct
// weights) and counting would cost more than it saves; a learnt network has
// a few thousand.
constexpr std::size_t kMostBuckets = PairWeights::kNoBucket;

}  // namespace

std::optional<PairWeights> pairWeightsOf(const CompactNetwork& net, const NetworkIndex& index, bool carriesOver) {
  if (carriesOver) return std::nullopt;
  const std::size_t nodeCount = net.nodes.size();
  const EdgeGroups& families = index.familyEdges();
  // Per word: the weight of its families from pairs and how many there are.
  std::vector<std::uint32_t> weightBits(nodeCount, 0);
  std::vector<std::uint32_t> reachedBy(nodeCount, 0);
  std::vector<std::uint32_t> lastSource(nodeCount, kAbsent);
  std::vector<std::uint8_t> fromPairs(nodeCount, 0);
  for (std::uint32_t source = 0; source < nodeCount; ++source) {
    if (index.kindAt(source) != kPair) continue;
    for (const OutEdge& edge : families.from(source)) {
      const std::uint32_t target = edge.target;
      fromPairs[target] = 1;
      if (!index.isWordAt(target)) continue;
      if (lastSource[target] == source) return std::nullopt;  // two families of one pair into one word
      lastSource[target] = source;
      const std::uint32_t bits = std::bit_cast<std::uint32_t>(edge.weight);
      if (reachedBy[target] == 0) {
        weightBits[target] = bits;
      } else if (weightBits[target] != bits) {
        return std::nullopt;
      }
      ++reachedBy[target];
    }
  }
  PairWeights weights;
  weights.classOf.assign(nodeCount, PairWeights::kNoClass);
  weights.fromPairs = std::move(fromPairs);
  std::unordered_map<std::uint32_t, std::uint16_t> classOfBits;
  std::vector<std::uint32_t> classBits;
  std::vector<std::uint32_t> mostReached;
  for (std::uint32_t position = 0; position < nodeCount; ++position) {
    if (reachedBy[position] == 0) continue;
    auto [at, added] = classOfBits.try_emplace(weightBits[position], static_cast<std::uint16_t>(classBits.size()));
    if (added) {
      if (classBits.size() >= kMostBuckets) return std::nullopt;
      classBits.push_back(weightBits[position]);
      mostReached.push_back(0);
    }
    weights.classOf[position] = at->second;
    mostReached[at->second] = std::max(mostReached[at->second], reachedBy[position]);
  }
  std::size_t buckets = 0;
  for (const std::uint32_t most : mostReached) buckets += std::size_t{most} + 1;
  if (buckets > kMostBuckets) return std::nullopt;
  weights.firstBucket.reserve(classBits.size() + 1);
  weights.score.reserve(buckets);
  for (std::size_t c = 0; c < classBits.size(); ++c) {
    weights.firstBucket.push_back(static_cast<std::uint32_t>(weights.score.size()));
    // The spread's own steps: a seed's 1.0 times the weight, added to +0
    // and then to each sum before.
    const float product = 1.0f * std::bit_cast<float>(classBits[c]);
    float sum = 0.0f;
    weights.score.push_back(sum);
    for (std::uint32_t k = 1; k <= mostReached[c]; ++k) {
      sum = sum + product;
      weights.score.push_back(sum);
    }
  }
  weights.firstBucket.push_back(static_cast<std::uint32_t>(weights.score.size()));
  return weights;
}

}  // namespace pairnet
