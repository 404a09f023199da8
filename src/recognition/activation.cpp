#include "recognition/activation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "netfile/network_index.h"
#include "netfile/stores.h"

namespace pairnet {
namespace {

bool isPositiveZero(float score) { return std::bit_cast<std::uint32_t>(score) == 0u; }

// Scores of all node positions, kept beside the node records.  Every position
// not marked touched holds exactly +0, so a small activation costs what it
// reaches.  A rating reaches a large part of a dictionary-sized network; then
// the touched positions are visited in ascending order through the bit marks,
// which streams through the scores instead of jumping about in them.
struct ScoreArray {
  std::vector<float> score;
  std::vector<std::uint32_t> touchedList;  // room for every position; see touched()
  std::size_t touchedCount = 0;
  std::vector<std::uint64_t> isTouched;    // one bit per position

  // Each touched position once, in no particular order.
  std::span<const std::uint32_t> touched() const { return {touchedList.data(), touchedCount}; }

  void clearAll(std::size_t size) {
    score.assign(size, 0.0f);
    touchedList.assign(size, 0);
    touchedCount = 0;
    isTouched.assign((size + 63) / 64, 0);
  }
  void touch(std::uint32_t position) {
    std::uint64_t& word = isTouched[position / 64];
    const std::uint64_t bit = std::uint64_t{1} << (position % 64);
    if (!(word & bit)) {
      word |= bit;
      touchedList[touchedCount++] = position;
    }
  }
  // Worth walking the bit marks rather than the list of touched positions.
  bool walkMarks() const { return touchedCount * 16 > score.size(); }

  // Calls f(position) for every touched position, in ascending order when
  // walking the bit marks; f returns whether the position stays touched.
  template <typename F>
  void update(F f) {
    std::size_t kept = 0;
    if (!walkMarks()) {
      for (std::size_t i = 0; i < touchedCount; ++i) {
        const std::uint32_t position = touchedList[i];
        if (f(position)) {
          touchedList[kept++] = position;
        } else {
          isTouched[position / 64] &= ~(std::uint64_t{1} << (position % 64));
        }
      }
      touchedCount = kept;
      return;
    }
    for (std::size_t w = 0; w < isTouched.size(); ++w) {
      std::uint64_t keptBits = 0;
      for (std::uint64_t bits = isTouched[w]; bits != 0; bits &= bits - 1) {
        const auto position = static_cast<std::uint32_t>(w * 64 + std::countr_zero(bits));
        if (f(position)) {
          keptBits |= bits & -bits;
          touchedList[kept++] = position;
        }
      }
      isTouched[w] = keptBits;
    }
    touchedCount = kept;
  }
  // Calls f(position) for every touched position in ascending order.
  template <typename F>
  void forEachAscending(F f) const {
    if (walkMarks()) {
      for (std::size_t w = 0; w < isTouched.size(); ++w) {
        for (std::uint64_t bits = isTouched[w]; bits != 0; bits &= bits - 1) {
          f(static_cast<std::uint32_t>(w * 64 + std::countr_zero(bits)));
        }
      }
      return;
    }
    std::vector<std::uint32_t> positions(touched().begin(), touched().end());
    std::sort(positions.begin(), positions.end());
    for (const std::uint32_t position : positions) f(position);
  }
  // Drops the positions that hold +0 again.
  void forgetZeros() {
    update([&](std::uint32_t position) { return !isPositiveZero(score[position]); });
  }
  // Every score becomes +0.
  void zero() {
    update([&](std::uint32_t position) {
      score[position] = 0.0f;
      return false;
    });
  }
};

// The live scores (those of networkNodes) and the snapshot (savedNodes).
// Right after a snapshot or a propagation step the snapshot equals the live
// scores, and most of the time it differs from them only by a few seeds: it
// is then not copied but kept as the live scores plus those seeds, so that a
// rating that reached half the network costs no copy of it.
struct ActivationState {
  std::uint64_t generation = 0;
  ScoreArray live;
  ScoreArray saved;          // the snapshot, when it is kept apart (savedIsLive false)
  bool savedIsLive = false;  // the snapshot is `live` overlaid with `seeds`; `saved` is all +0
  std::vector<std::pair<std::uint32_t, float>> seeds;  // later entries win
  bool hasSnapshot = false;  // savedNodes stays empty until the first snapshot
};

ActivationState& state() {
  static ActivationState activation;
  return activation;
}

// The state for the current index; a rebuilt index starts every score at 0.
ActivationState& current() {
  ActivationState& s = state();
  const NetworkIndex& index = networkIndex();
  if (s.generation != index.generation() || s.live.score.size() != networkNodes.size()) {
    s.generation = index.generation();
    s.live.clearAll(networkNodes.size());
    s.saved.clearAll(networkNodes.size());
    s.savedIsLive = false;
    s.seeds.clear();
    s.hasSnapshot = false;
  }
  return s;
}

// The snapshot becomes the live scores as they stand.
void snapshotLive(ActivationState& s) {
  if (!s.savedIsLive) s.saved.zero();
  s.savedIsLive = true;
  s.seeds.clear();
  s.hasSnapshot = true;
}

// The snapshot gets its own copy, before the live scores change on their own.
void separateSnapshot(ActivationState& s) {
  if (!s.savedIsLive) return;
  s.live.update([&](std::uint32_t position) {
    s.saved.score[position] = s.live.score[position];
    s.saved.touch(position);
    return true;
  });
  for (const auto& [position, score] : s.seeds) {
    s.saved.score[position] = score;
    s.saved.touch(position);
  }
  s.saved.forgetZeros();
  s.savedIsLive = false;
  s.seeds.clear();
}

// A source of a propagation step: a position and its score in the snapshot.
struct Source {
  std::uint32_t position;
  float score;
};

// The snapshot's score at `position`.
float savedScore(const ActivationState& s, std::uint32_t position) {
  if (!s.savedIsLive) return s.saved.score[position];
  for (auto seed = s.seeds.rbegin(); seed != s.seeds.rend(); ++seed) {
    if (seed->first == position) return seed->second;
  }
  return s.live.score[position];
}

// The positions whose snapshot score is not +0, with those scores, read
// before a step adds anything to the live scores.  A source whose score is +0
// adds +0 or -0 (its weights are finite, see EdgeGroups::alwaysSources), which
// changes no live score: those are +0, above a reset's bound, or NaN, since
// adding only ever gives -0 to a score that was -0 already.
std::vector<Source> snapshotSources(ActivationState& s) {
  std::vector<Source> sources;
  if (!s.savedIsLive) {
    for (const std::uint32_t position : s.saved.touched()) {
      const float score = s.saved.score[position];
      if (!isPositiveZero(score)) sources.push_back({position, score});
    }
    return sources;
  }
  for (const std::uint32_t position : s.live.touched()) {
    const float score = s.live.score[position];
    if (!isPositiveZero(score)) sources.push_back({position, score});
  }
  // Seeds replace what the live scores say at their positions.
  std::sort(sources.begin(), sources.end(),
            [](const Source& a, const Source& b) { return a.position < b.position; });
  std::vector<Source> seeded;
  for (const auto& [position, score] : s.seeds) {
    const auto at = std::lower_bound(sources.begin(), sources.end(), position,
                                     [](const Source& a, std::uint32_t p) { return a.position < p; });
    if (at != sources.end() && at->position == position) {
      at->score = score;
    } else {
      seeded.push_back({position, score});
    }
  }
  for (Source& source : seeded) source.score = savedScore(s, source.position);
  sources.insert(sources.end(), seeded.begin(), seeded.end());
  std::erase_if(sources, [](const Source& source) { return isPositiveZero(source.score); });
  std::sort(sources.begin(), sources.end(),
            [](const Source& a, const Source& b) { return a.position < b.position; });
  sources.erase(std::unique(sources.begin(), sources.end(),
                            [](const Source& a, const Source& b) { return a.position == b.position; }),
                sources.end());
  return sources;
}

// `sources` and the sources of `groups` that always take part, each with its
// snapshot score: read before the step adds anything.
std::vector<Source> withAlwaysSources(const ActivationState& s, const EdgeGroups& groups,
                                      std::vector<Source> sources) {
  for (const std::uint32_t always : groups.alwaysSources()) {
    const bool listed = std::any_of(sources.begin(), sources.end(),
                                    [&](const Source& source) { return source.position == always; });
    if (!listed) sources.push_back({always, savedScore(s, always)});
  }
  return sources;
}

// Adds score(source) * weight into each destination.  The sums must come out
// bit for bit as if the edges were walked in list order, so when the edge
// groups of the sources interleave in list order the contributions are sorted
// by edge before they are added.
void propagate(ActivationState& s, const EdgeGroups& groups, std::vector<Source> sources) {
  std::erase_if(sources, [&](const Source& source) { return groups.from(source.position).empty(); });
  std::sort(sources.begin(), sources.end(), [&](const Source& a, const Source& b) {
    return groups.from(a.position).front().index < groups.from(b.position).front().index;
  });
  bool inListOrder = true;
  for (std::size_t i = 1; i < sources.size() && inListOrder; ++i) {
    inListOrder = groups.from(sources[i - 1].position).back().index < groups.from(sources[i].position).front().index;
  }

  std::vector<float>& live = s.live.score;
  if (inListOrder) {
    // Plain pointers: the stores into the scores cannot then be taken for
    // changes of the arrays themselves.
    float* const scores = live.data();
    std::uint64_t* const marks = s.live.isTouched.data();
    std::uint32_t* const touchedList = s.live.touchedList.data();
    std::size_t touchedCount = s.live.touchedCount;
    for (const Source& source : sources) {
      for (const OutEdge& edge : groups.from(source.position)) {
        const float product = source.score * edge.weight;
        scores[edge.target] = scores[edge.target] + product;
        std::uint64_t& word = marks[edge.target / 64];
        const std::uint64_t bit = std::uint64_t{1} << (edge.target % 64);
        if (!(word & bit)) {
          word |= bit;
          touchedList[touchedCount++] = edge.target;
        }
      }
    }
    s.live.touchedCount = touchedCount;
    return;
  }
  struct Contribution {
    std::uint32_t index;
    std::uint32_t target;
    float product;
  };
  std::vector<Contribution> contributions;
  for (const Source& source : sources) {
    for (const OutEdge& edge : groups.from(source.position)) {
      contributions.push_back({edge.index, edge.target, source.score * edge.weight});
    }
  }
  std::sort(contributions.begin(), contributions.end(),
            [](const Contribution& a, const Contribution& b) { return a.index < b.index; });
  for (const Contribution& c : contributions) {
    live[c.target] = live[c.target] + c.product;
    s.live.touch(c.target);
  }
}

// The distinct scores of a ranking, each numbered in the order first met: an
// open addressing table on the scores' bit patterns.
class ScoreGroups {
 public:
  ScoreGroups() { slots_.assign(kInitialSlots, kEmpty); }

  // The group of `bits`, a new one when they are new.
  std::uint32_t groupOf(std::uint32_t bits) {
    for (std::size_t i = slotOf(bits);; i = (i + 1) & (slots_.size() - 1)) {
      const std::uint32_t group = slots_[i];
      if (group == kEmpty) {
        slots_[i] = static_cast<std::uint32_t>(bits_.size());
        bits_.push_back(bits);
        if (2 * bits_.size() > slots_.size()) grow();
        return static_cast<std::uint32_t>(bits_.size() - 1);
      }
      if (bits_[group] == bits) return group;
    }
  }
  const std::vector<std::uint32_t>& bits() const { return bits_; }

 private:
  static constexpr std::size_t kInitialSlots = 1024;
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

  std::size_t slotOf(std::uint32_t bits) const {
    return static_cast<std::size_t>((std::uint64_t{bits} * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
  }
  void grow() {
    slots_.assign(2 * slots_.size(), kEmpty);
    for (std::uint32_t group = 0; group < bits_.size(); ++group) {
      std::size_t i = slotOf(bits_[group]);
      while (slots_[i] != kEmpty) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = group;
    }
  }

  std::vector<std::uint32_t> slots_;
  std::vector<std::uint32_t> bits_;
};

// Ranks the nodes whose live score is positive and whose kind `accepts`, by
// descending score and among equal scores by descending position: the order
// that inserting them front to back by rankByScore gives.  A rating gives
// tens of thousands of words only a few hundred distinct scores (sums of a
// few family weights), so the words are counted into one group per score in
// one pass in store order, the groups ordered, and every word placed in a
// second pass.  Positive scores order like their bit patterns.
void rankPositions(const ActivationState& s, bool (*accepts)(int kind), PositionRanking& ranking) {
  const NetworkIndex& index = networkIndex();
  // accepts of the common kinds, asked once.
  constexpr int kLowKind = -1;
  constexpr int kHighKind = 5;
  bool acceptsKind[kHighKind - kLowKind + 1];
  for (int kind = kLowKind; kind <= kHighKind; ++kind) acceptsKind[kind - kLowKind] = accepts(kind);

  static std::vector<std::uint32_t> positions;  // ascending; reused, as they are large
  static std::vector<std::uint32_t> groupOf;
  positions.clear();
  s.live.forEachAscending([&](std::uint32_t position) { positions.push_back(position); });
  groupOf.resize(positions.size());
  ScoreGroups groups;
  std::vector<std::uint32_t> count;
  const float* const scores = s.live.score.data();
  std::size_t kept = 0;
  std::uint32_t lastBits = 0;
  std::uint32_t lastGroup = 0;
  for (const std::uint32_t position : positions) {
    const float score = scores[position];
    if (!(score > 0.0f)) continue;
    const int kind = index.kindAt(position);
    if (!(kind >= kLowKind && kind <= kHighKind ? acceptsKind[kind - kLowKind] : accepts(kind))) continue;
    const std::uint32_t scoreBits = std::bit_cast<std::uint32_t>(score);
    if (count.empty() || scoreBits != lastBits) {
      lastGroup = groups.groupOf(scoreBits);
      lastBits = scoreBits;
      if (lastGroup == count.size()) count.push_back(0);
    }
    ++count[lastGroup];
    positions[kept] = position;
    groupOf[kept] = lastGroup;
    ++kept;
  }
  positions.resize(kept);
  const std::vector<std::uint32_t>& bits = groups.bits();
  std::vector<std::uint32_t> order(bits.size());
  for (std::uint32_t group = 0; group < order.size(); ++group) order[group] = group;
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return bits[a] > bits[b]; });
  std::vector<std::uint32_t> next(bits.size());
  std::uint32_t place = 0;
  for (const std::uint32_t group : order) {
    next[group] = place;
    place += count[group];
  }
  ranking.resize(positions.size());
  for (std::size_t i = positions.size(); i-- > 0;) {
    const std::uint32_t group = groupOf[i];
    ranking[next[group]++] = {positions[i], std::bit_cast<float>(bits[group])};
  }
}

Node copyWithScore(std::uint32_t position, float score) {
  Node copy = networkNodes[position];
  copy.setScore(score);
  return copy;
}

}  // namespace

NodePosition findNode(const NodeList& list, NodePosition start, std::string_view t, int k) {
  for (NodePosition p = start; p < list.size(); ++p) {
    const Node& node = list[p];
    const bool kindMatches = k == kWord ? node.kind() == kWord : node.kind() <= kPair;
    if (kindMatches && node.text() == t) return p;
  }
  return kNoNode;
}

NodePosition findNetworkNode(std::string_view t, int k) {
  const std::uint32_t position = networkIndex().firstNode(t, k);
  return position == kAbsent ? kNoNode : position;
}

std::optional<Node> networkNodeCopy(std::string_view t, int k) {
  const NodePosition position = findNetworkNode(t, k);
  if (position == kNoNode) return std::nullopt;
  return copyWithScore(static_cast<std::uint32_t>(position), nodeScore(position));
}

float nodeScore(NodePosition position) {
  const ActivationState& s = current();
  return position < s.live.score.size() ? s.live.score[position] : 0.0f;
}

namespace {

void resetLive(ActivationState& s, float bound) {
  s.live.update([&](std::uint32_t position) {
    float& score = s.live.score[position];
    if (score <= bound) score = 0.0f;
    return !isPositiveZero(score);
  });
}

}  // namespace

void resetScores(float bound) {
  ActivationState& s = current();
  separateSnapshot(s);
  resetLive(s, bound);
}

void saveScores() { snapshotLive(current()); }

void beginActivation() {
  // The old snapshot is replaced at once: it need not be kept apart.
  ActivationState& s = current();
  resetLive(s, 3.0f);
  snapshotLive(s);
}

void seedNode(std::string_view t, int k) {
  ActivationState& s = current();
  if (!s.hasSnapshot) return;  // an empty snapshot has no node to seed
  const std::uint32_t position = networkIndex().firstNode(t, k);
  if (position == kAbsent) return;
  if (s.savedIsLive) {
    s.seeds.emplace_back(position, 1.0f);
  } else {
    s.saved.score[position] = 1.0f;
    s.saved.touch(position);
  }
}

void spreadActivation(bool viaLinks, bool viaFamilies) {
  ActivationState& s = current();
  if (s.hasSnapshot) {
    const std::vector<Source> sources = snapshotSources(s);
    const NetworkIndex& index = networkIndex();
    std::vector<Source> linkSources;
    std::vector<Source> familySources;
    if (viaLinks) linkSources = withAlwaysSources(s, index.linkEdges(), sources);
    if (viaFamilies) familySources = withAlwaysSources(s, index.familyEdges(), sources);
    if (viaLinks) propagate(s, index.linkEdges(), std::move(linkSources));
    if (viaFamilies) propagate(s, index.familyEdges(), std::move(familySources));
  }
  snapshotLive(s);
}

NodeList positivelyScoredNodes() {
  const ActivationState& s = current();
  NodeList nodes;
  s.live.forEachAscending([&](std::uint32_t position) {
    const float score = s.live.score[position];
    if (score > 0.0f) nodes.push_back(copyWithScore(position, score));
  });
  return nodes;
}

NodeList rankByScore(NodeList ranking, const Node& node) {
  const auto before = std::find_if(ranking.begin(), ranking.end(),
                                   [&](const Node& element) { return element.score() <= node.score(); });
  ranking.insert(before, node);
  return ranking;
}

NodeList rankNodes(NodeList nodes) {
  const bool anyNaN = std::any_of(nodes.begin(), nodes.end(),
                                  [](const Node& node) { return std::isnan(node.score()); });
  if (anyNaN) {
    // No order to sort by: insert one by one, as the rule is written.
    NodeList ranking;
    for (const Node& node : nodes) ranking = rankByScore(std::move(ranking), node);
    return ranking;
  }
  // Inserting before the first element not greater puts a later node before
  // the equal ones already there: a stable sort of the reversed list.
  std::reverse(nodes.begin(), nodes.end());
  std::stable_sort(nodes.begin(), nodes.end(),
                   [](const Node& a, const Node& b) { return a.score() > b.score(); });
  return nodes;
}

void rankScoredPositions(bool (*accepts)(int kind), PositionRanking& ranking) {
  rankPositions(current(), accepts, ranking);
}

PositionRanking rankScoredPositions(bool (*accepts)(int kind)) {
  PositionRanking ranking;
  rankScoredPositions(accepts, ranking);
  return ranking;
}

NodeList rankedNodes(const PositionRanking& ranking, std::size_t count) {
  count = std::min(count, ranking.size());
  NodeList nodes;
  nodes.reserve(count);
  // Ranking order jumps about the store: fetch the nodes a little ahead.
  constexpr std::size_t kFetchAhead = 16;
  for (std::size_t r = 0; r < count; ++r) {
    if (r + kFetchAhead < count) __builtin_prefetch(&networkNodes[ranking[r + kFetchAhead].position]);
    nodes.push_back(copyWithScore(ranking[r].position, ranking[r].score));
  }
  return nodes;
}

NodeList rankScoredNodes(bool (*accepts)(int kind)) {
  const PositionRanking ranking = rankScoredPositions(accepts);
  return rankedNodes(ranking, ranking.size());
}

NodeList rankFollowers(std::string_view s) {
  beginActivation();
  seedNode(s, kPair);
  spreadActivation(true, false);
  return rankScoredNodes([](int kind) { return kind < kWord; });
}

}  // namespace pairnet
