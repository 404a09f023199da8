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
// `counted` words are reached through `edges` edges from pairs: the lists
// are made that size at once (grown by doubling, their old blocks would be
// new pages to clear and copy again, a hundred megabytes on a dictionary).
void listTallyWords(const NetworkIndex& index, std::size_t nodeCount, std::size_t counted, std::size_t edges,
                    PairWeights& weights) {
  const EdgeGroups& families = index.familyEdges();
  const auto isCounted = [&](std::uint32_t target) { return weights.classOf[target] != PairWeights::kNoClass; };
  LargeArray<std::uint32_t> wordAt;
  reserveLarge(wordAt, counted);
  for (std::uint32_t position = 0; position < nodeCount; ++position) {
    if (isCounted(position)) wordAt.push_back(position);
  }
  std::vector<std::uint32_t> tallyOf(nodeCount, kAbsent);
  LargeArray<std::uint16_t> wordClass(wordAt.size());
  for (std::uint32_t t = 0; t < wordAt.size(); ++t) {
    tallyOf[wordAt[t]] = t;
    wordClass[t] = weights.classOf[wordAt[t]];
  }
  LargeArray<std::uint32_t> firstTarget(nodeCount + 1, 0);
  LargeArray<std::uint32_t> targets;
  reserveLarge(targets, edges);
  for (std::uint32_t source = 0; source < nodeCount; ++source) {
    firstTarget[source] = static_cast<std::uint32_t>(targets.size());
    if (index.kindAt(source) != kPair) continue;
    for (const OutEdge& edge : families.from(source)) {
      if (isCounted(edge.target)) targets.push_back(tallyOf[edge.target]);
    }
  }
  firstTarget[nodeCount] = static_cast<std::uint32_t>(targets.size());
  weights.wordAt = std::move(wordAt);
  weights.wordClass = std::move(wordClass);
  weights.firstTarget = std::move(firstTarget);
  weights.targets = std::move(targets);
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
  LargeArray<std::uint8_t> fromPairs(nodeCount, 0);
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
  LargeArray<std::uint16_t> classOf(nodeCount, PairWeights::kNoClass);
  weights.fromPairs = std::move(fromPairs);
  std::unordered_map<std::uint32_t, std::uint16_t> classOfBits;
  std::vector<std::uint32_t> classBits;
  std::vector<std::uint32_t> mostReached;
  std::size_t counted = 0;
  std::size_t wordEdges = 0;  // from a pair into a counted word
  for (std::uint32_t position = 0; position < nodeCount; ++position) {
    const Reached& word = reached[position];
    if (word.count == 0) continue;
    ++counted;
    wordEdges += word.count;
    auto [at, added] = classOfBits.try_emplace(word.weightBits, static_cast<std::uint16_t>(classBits.size()));
    if (added) {
      if (classBits.size() >= kMostBuckets) return std::nullopt;
      classBits.push_back(word.weightBits);
      mostReached.push_back(0);
    }
    classOf[position] = at->second;
    mostReached[at->second] = std::max(mostReached[at->second], word.count);
  }
  std::size_t buckets = 0;
  for (const std::uint32_t most : mostReached) buckets += std::size_t{most} + 1;
  if (buckets > kMostBuckets) return std::nullopt;
  weights.classOf = std::move(classOf);
  LargeArray<std::uint32_t> firstBucket;
  LargeArray<float> score;
  firstBucket.reserve(classBits.size() + 1);
  score.reserve(buckets);
  for (std::size_t c = 0; c < classBits.size(); ++c) {
    firstBucket.push_back(static_cast<std::uint32_t>(score.size()));
    // The spread's own steps: a seed's 1.0 times the weight, added to +0
    // and then to each sum before.
    const float product = 1.0f * std::bit_cast<float>(classBits[c]);
    float sum = 0.0f;
    score.push_back(sum);
    for (std::uint32_t k = 1; k <= mostReached[c]; ++k) {
      sum = sum + product;
      score.push_back(sum);
    }
  }
  firstBucket.push_back(static_cast<std::uint32_t>(score.size()));
  weights.firstBucket = std::move(firstBucket);
  weights.score = std::move(score);
  listTallyWords(index, nodeCount, counted, wordEdges, weights);
  return weights;
}

}  // namespace pairnet
