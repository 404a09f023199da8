#include <algorithm>
#include <vector>

#include "netfile/pair_weights.h"

namespace pairnet {
namespace {

// visit(name, array) for each array of the weights and the name of its
// section, until one gives false: the one list that saving and viewing both
// follow.
template <typename Weights, typename Visit>
bool forEachSection(Weights& w, const Visit& visit) {
  return visit("tally.classof", w.classOf) && visit("tally.frompairs", w.fromPairs) &&
         visit("tally.buckets", w.firstBucket) && visit("tally.score", w.score) &&
         visit("tally.wordat", w.wordAt) && visit("tally.wordclass", w.wordClass) &&
         visit("tally.begin", w.firstTarget) && visit("tally.targets", w.targets);
}

// Whether every number the counting reads stays in its range: a word's
// bucket never passes the last of its class however many of its pairs are
// seeded, so the count arrays are never left.
bool boundsHold(const PairWeights& w, std::size_t nodeCount) {
  const std::size_t classes = w.firstBucket.size() - 1;
  for (std::size_t c = 0; c < classes; ++c) {
    if (w.firstBucket[c] >= w.firstBucket[c + 1]) return false;
  }
  for (std::size_t p = 0; p < nodeCount; ++p) {
    if (w.firstTarget[p] > w.firstTarget[p + 1]) return false;
    if (w.classOf[p] != PairWeights::kNoClass && w.classOf[p] >= classes) return false;
  }
  const std::size_t words = w.wordAt.size();
  std::vector<std::uint32_t> reached(words, 0);
  for (const std::uint32_t word : w.targets) {
    if (word >= words) return false;
    ++reached[word];
  }
  for (std::size_t t = 0; t < words; ++t) {
    if (w.wordAt[t] >= nodeCount || w.wordClass[t] >= classes) return false;
    const std::uint16_t c = w.wordClass[t];
    if (reached[t] >= w.firstBucket[c + 1] - w.firstBucket[c]) return false;
  }
  return true;
}

}  // namespace

void PairWeights::saveSections(const PairWeights* weights, SectionSink& sink) {
  sink.addValues("tally.counts", {weights != nullptr ? 1u : 0u});
  if (weights == nullptr) return;
  forEachSection(*weights, [&](std::string_view name, const auto& array) {
    sink.add(name, array);
    return true;
  });
}

std::optional<std::optional<PairWeights>> PairWeights::viewSections(const SectionSource& source, std::size_t nodeCount,
                                                                    ElementCheck check) {
  const auto counts = source.array<std::uint64_t>("tally.counts");
  if (!counts || counts->size() != 1 || (*counts)[0] > 1) return std::nullopt;
  if ((*counts)[0] == 0) return std::optional<PairWeights>();
  PairWeights w;
  if (!forEachSection(w, [&](std::string_view name, auto& array) { return source.view(name, array); })) {
    return std::nullopt;
  }
  if (w.classOf.size() != nodeCount || w.fromPairs.size() != nodeCount || w.firstTarget.size() != nodeCount + 1 ||
      w.firstBucket.empty() || w.firstBucket.size() - 1 >= kNoClass || w.firstBucket.front() != 0 ||
      w.firstBucket.back() != w.score.size() || w.score.size() > kNoBucket ||
      w.wordClass.size() != w.wordAt.size() || w.firstTarget.front() != 0 ||
      w.firstTarget.back() != w.targets.size()) {
    return std::nullopt;
  }
  if (check == ElementCheck::kWhole && !boundsHold(w, nodeCount)) return std::nullopt;
  return std::optional<PairWeights>(std::move(w));
}

}  // namespace pairnet
