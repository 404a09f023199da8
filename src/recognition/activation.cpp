#include "recognition/activation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "netfile/network_index.h"
#include "netfile/stores.h"

namespace pairnet {
namespace {

bool isPositiveZero(float score) { return std::bit_cast<std::uint32_t>(score) == 0u; }

// Scores of a set of node positions, kept beside the node records: every
// position not listed in `touched` holds exactly +0, so clearing and copying
// cost what the last activation reached, not the size of the network.
struct ScoreArray {
  std::vector<float> score;
  std::vector<std::uint32_t> touched;
  std::vector<std::uint64_t> isTouched;  // one bit per position

  void clearAll(std::size_t size) {
    score.assign(size, 0.0f);
    touched.clear();
    isTouched.assign((size + 63) / 64, 0);
  }
  void touch(std::uint32_t position) {
    std::uint64_t& word = isTouched[position / 64];
    const std::uint64_t bit = std::uint64_t{1} << (position % 64);
    if (!(word & bit)) {
      word |= bit;
      touched.push_back(position);
    }
  }
  // Drops the positions that hold +0 again from `touched`.
  void forgetZeros() {
    std::erase_if(touched, [&](std::uint32_t position) {
      if (!isPositiveZero(score[position])) return false;
      isTouched[position / 64] &= ~(std::uint64_t{1} << (position % 64));
      return true;
    });
  }
  // The touched positions in ascending order.
  std::vector<std::uint32_t> ascendingTouched() const {
    std::vector<std::uint32_t> positions;
    positions.reserve(touched.size());
    if (touched.size() * 64 < isTouched.size()) {
      positions = touched;
      std::sort(positions.begin(), positions.end());
      return positions;
    }
    for (std::size_t w = 0; w < isTouched.size(); ++w) {
      for (std::uint64_t bits = isTouched[w]; bits != 0; bits &= bits - 1) {
        positions.push_back(static_cast<std::uint32_t>(w * 64 + std::countr_zero(bits)));
      }
    }
    return positions;
  }
};

struct ActivationState {
  std::uint64_t generation = 0;
  ScoreArray live;        // the scores of networkNodes
  ScoreArray savedNodes;  // the snapshot a propagation step reads from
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
    s.savedNodes.clearAll(networkNodes.size());
    s.hasSnapshot = false;
  }
  return s;
}

void copyLiveToSaved(ActivationState& s) {
  for (const std::uint32_t position : s.savedNodes.touched) {
    s.savedNodes.score[position] = s.live.score[position];
  }
  for (const std::uint32_t position : s.live.touched) {
    s.savedNodes.score[position] = s.live.score[position];
    s.savedNodes.touch(position);
  }
  s.savedNodes.forgetZeros();
  s.hasSnapshot = true;
}

// Adds score(source) * weight into each destination.  The sums must come out
// bit for bit as if the edges were walked in list order, so when the edge
// groups of the sources interleave in list order the contributions are sorted
// by edge before they are added.
void propagate(ActivationState& s, const EdgeGroups& groups, std::vector<std::uint32_t> sources) {
  if (!groups.alwaysSources().empty()) {
    sources.insert(sources.end(), groups.alwaysSources().begin(), groups.alwaysSources().end());
    std::sort(sources.begin(), sources.end());
    sources.erase(std::unique(sources.begin(), sources.end()), sources.end());
  }
  std::erase_if(sources, [&](std::uint32_t source) { return groups.from(source).empty(); });
  std::sort(sources.begin(), sources.end(), [&](std::uint32_t a, std::uint32_t b) {
    return groups.from(a).front().index < groups.from(b).front().index;
  });
  bool inListOrder = true;
  for (std::size_t i = 1; i < sources.size() && inListOrder; ++i) {
    inListOrder = groups.from(sources[i - 1]).back().index < groups.from(sources[i]).front().index;
  }

  std::vector<float>& live = s.live.score;
  const std::vector<float>& saved = s.savedNodes.score;
  if (inListOrder) {
    for (const std::uint32_t source : sources) {
      const float score = saved[source];
      for (const OutEdge& edge : groups.from(source)) {
        const float product = score * edge.weight;
        live[edge.target] = live[edge.target] + product;
        s.live.touch(edge.target);
      }
    }
    return;
  }
  struct Contribution {
    std::uint32_t index;
    std::uint32_t target;
    float product;
  };
  std::vector<Contribution> contributions;
  for (const std::uint32_t source : sources) {
    const float score = saved[source];
    for (const OutEdge& edge : groups.from(source)) {
      contributions.push_back({edge.index, edge.target, score * edge.weight});
    }
  }
  std::sort(contributions.begin(), contributions.end(),
            [](const Contribution& a, const Contribution& b) { return a.index < b.index; });
  for (const Contribution& c : contributions) {
    live[c.target] = live[c.target] + c.product;
    s.live.touch(c.target);
  }
}

// Sorts keys in descending order of their bits from `low` up: a stable
// radix sort, since a rating can rank tens of thousands of words.  Small lists
// are sorted on the whole key, which gives the same order when the bits below
// `low` descend in the given order.
void sortDescending(std::vector<std::uint64_t>& keys, int low) {
  if (keys.size() < 512) {
    std::sort(keys.begin(), keys.end(), std::greater<>());
    return;
  }
  constexpr int kDigitBits = 11;
  constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
  std::vector<std::uint64_t> buffer(keys.size());
  std::vector<std::size_t> count(kDigits);
  for (int shift = low; shift < 64; shift += kDigitBits) {
    std::fill(count.begin(), count.end(), 0);
    for (const std::uint64_t key : keys) ++count[(key >> shift) & (kDigits - 1)];
    if (count[(keys.front() >> shift) & (kDigits - 1)] == keys.size()) continue;  // one digit: nothing moves
    std::size_t next = 0;
    for (std::size_t d = kDigits; d-- > 0;) {  // the largest digit first
      const std::size_t n = count[d];
      count[d] = next;
      next += n;
    }
    for (const std::uint64_t key : keys) buffer[count[(key >> shift) & (kDigits - 1)]++] = key;
    keys.swap(buffer);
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

void resetScores(float bound) {
  ActivationState& s = current();
  for (const std::uint32_t position : s.live.touched) {
    if (s.live.score[position] <= bound) s.live.score[position] = 0.0f;
  }
  s.live.forgetZeros();
}

void saveScores() { copyLiveToSaved(current()); }

void beginActivation() {
  resetScores(3.0f);
  saveScores();
}

void seedNode(std::string_view t, int k) {
  ActivationState& s = current();
  if (!s.hasSnapshot) return;  // an empty snapshot has no node to seed
  const std::uint32_t position = networkIndex().firstNode(t, k);
  if (position == kAbsent) return;
  s.savedNodes.score[position] = 1.0f;
  s.savedNodes.touch(position);
}

void spreadActivation(bool viaLinks, bool viaFamilies) {
  ActivationState& s = current();
  if (s.hasSnapshot) {
    // A source whose saved score is +0 adds +0 or -0 (its weights are
    // finite, see EdgeGroups::alwaysSources), which changes no score that a
    // reset to a bound of at least 0 left: those are +0, above the bound, or
    // NaN.
    std::vector<std::uint32_t> sources;
    for (const std::uint32_t position : s.savedNodes.touched) {
      if (!isPositiveZero(s.savedNodes.score[position])) sources.push_back(position);
    }
    const NetworkIndex& index = networkIndex();
    if (viaLinks) propagate(s, index.linkEdges(), sources);
    if (viaFamilies) propagate(s, index.familyEdges(), sources);
  }
  copyLiveToSaved(s);
}

NodeList positivelyScoredNodes() {
  const ActivationState& s = current();
  NodeList nodes;
  for (const std::uint32_t position : s.live.ascendingTouched()) {
    const float score = s.live.score[position];
    if (score > 0.0f) nodes.push_back(copyWithScore(position, score));
  }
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

NodeList rankScoredNodes(bool (*accepts)(int kind)) {
  const ActivationState& s = current();
  const NetworkIndex& index = networkIndex();
  std::vector<std::uint32_t> positions = s.live.ascendingTouched();
  std::erase_if(positions, [&](std::uint32_t position) {
    return !(s.live.score[position] > 0.0f && accepts(index.kindAt(position)));
  });
  // Descending score, and among equal scores descending position: the order
  // that inserting the nodes front to back by rankByScore gives.  Positive
  // scores order like their bit patterns; the low half of a key is the entry
  // of `positions` (which ascend), and the keys start in descending entry
  // order, which the stable sort keeps among equal scores.
  std::vector<std::uint64_t> keys;
  keys.reserve(positions.size());
  for (std::size_t i = positions.size(); i-- > 0;) {
    keys.push_back(std::uint64_t{std::bit_cast<std::uint32_t>(s.live.score[positions[i]])} << 32 | i);
  }
  sortDescending(keys, 32);
  // Copy the nodes in store order, each into its place in the ranking: reads
  // that follow the store are far cheaper than reads in ranking order.
  std::vector<std::uint32_t> place(positions.size());
  for (std::size_t r = 0; r < keys.size(); ++r) {
    place[static_cast<std::uint32_t>(keys[r])] = static_cast<std::uint32_t>(r);
  }
  NodeList ranking(positions.size(), Node(std::string(), 0));
  for (std::size_t i = 0; i < positions.size(); ++i) {
    Node& node = ranking[place[i]];
    node = networkNodes[positions[i]];
    node.setScore(s.live.score[positions[i]]);
  }
  return ranking;
}

NodeList rankFollowers(std::string_view s) {
  beginActivation();
  seedNode(s, kPair);
  spreadActivation(true, false);
  return rankScoredNodes([](int kind) { return kind < kWord; });
}

}  // namespace pairnet
