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

// Numbers the words that pairs reach for counting (pair_weights.h: wordAt),
// in network order, and lists each pair's words under those numbers.
void listTallyWords(const NetworkIndex& index, std::size_t nodeCount, PairWeights& weights) {
  const EdgeGroups& families = index.familyEdges();
  const auto isCounted = [&](std::uint32_t target) { return weights.classOf[target] != PairWeights::kNoClass; };
  for (std::uint32_t position = 0; position < nodeCount; ++position) {
    if (isCounted(position)) weights.wordAt.push_back(position);
  }
  std::vector<std::uint32_t> tallyOf(nodeCount, kAbsent);
  weights.wordClass.resize(weights.wordAt.size());
  for (std::uint32_t t = 0; t < weights.wordAt.size(); ++t) {
    tallyOf[weights.wordAt[t]] = t;
    weights.wordClass[t] = weights.classOf[weights.wordAt[t]];
  }
  weights.firstTarget.assign(nodeCount + 1, 0);
  for (std::uint32_t source = 0; source < nodeCount; ++source) {
    weights.firstTarget[source] = static_cast<std::uint32_t>(weights.targets.size());
    if (index.kindAt(source) != kPair) continue;
    for (const OutEdge& edge : families.from(source)) {
      if (isCounted(edge.target)) weights.targets.push_back(tallyOf[edge.target]);
    }
  }
  weights.firstTarget[nodeCount] = static_cast<std::uint32_t>(weights.targets.size());
}

}  // namespace

std::optional<PairWeights> pairWeightsOf(const CompactNetwork& net, const NetworkIndex& index, bool carriesOver) {
  if (carriesOver) return std::nullopt;
  const std::size_t nodeCount = net.nodes.size();
  const EdgeGroups& families = index.familyEdges();
  // Per node: the weight of its families from pairs, how many there are and
  // the last pair seen, side by side (one memory access an edge).
  struct Reached {
    std::uint32_t weightBits = 0;
    std::uint32_t count = 0;
    std::uint32_t lastSource = kAbsent;
  };
  std::vector<Reached> reached(nodeCount);
  std::vector<std::uint8_t> fromPairs(nodeCount, 0);
  for (std::uint32_t source = 0; source < nodeCount; ++source) {
    if (index.kindAt(source) != kPair) continue;
    for (const OutEdge& edge : families.from(source)) {
      const std::uint32_t target = edge.target;
      fromPairs[target] = 1;
      if (!index.isWordAt(target)) continue;
      Reached& word = reached[target];
      if (word.lastSource == source) return std::nullopt;  // two families of one pair into one word
      word.lastSource = source;
      const std::uint32_t bits = std::bit_cast<std::uint32_t>(edge.weight);
      if (word.count == 0) {
        word.weightBits = bits;
      } else if (word.weightBits != bits) {
        return std::nullopt;
      }
      ++word.count;
    }
  }
  PairWeights weights;
  weights.classOf.assign(nodeCount, PairWeights::kNoClass);
  weights.fromPairs = std::move(fromPairs);
  std::unordered_map<std::uint32_t, std::uint16_t> classOfBits;
  std::vector<std::uint32_t> classBits;
  std::vector<std::uint32_t> mostReached;
  for (std::uint32_t position = 0; position < nodeCount; ++position) {
    const Reached& word = reached[position];
    if (word.count == 0) continue;
    auto [at, added] = classOfBits.try_emplace(word.weightBits, static_cast<std::uint16_t>(classBits.size()));
    if (added) {
      if (classBits.size() >= kMostBuckets) return std::nullopt;
      classBits.push_back(word.weightBits);
      mostReached.push_back(0);
    }
    weights.classOf[position] = at->second;
    mostReached[at->second] = std::max(mostReached[at->second], word.count);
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
  listTallyWords(index, nodeCount, weights);
  return weights;
}

}  // namespace pairnet
