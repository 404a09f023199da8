#include "recognition/activation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "netfile/network_index.h"
#include "recognition/ranking.h"
#include "recognition/scores.h"

namespace pairnet {
namespace {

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
  s.live.forEachSet([&](std::uint32_t position) {
    const float score = s.live.score[position];
    if (!isPositiveZero(score)) sources.push_back({position, score});
  });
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

// A step that adds along more edges than the positions divided by this
// leaves the scores dense: marking each destination would cost more than
// walking every position afterwards.  (Measured on the 104k-word network,
// correcting 1,000 misspellings with bench/api_correct_bench: 2 corrects
// about 27% more words a second than 1, and 3, 4 or 6 are a little slower
// than 2.)
constexpr std::size_t kDenseShare = 2;

// Adds score(source) * weight into each destination.  The sums must come out
// bit for bit as if the edges were walked in list order, so when the edge
// groups of the sources interleave in list order the contributions are sorted
// by edge before they are added.
void propagate(ActivationState& s, const EdgeGroups& groups, std::vector<Source> sources) {
  std::erase_if(sources, [&](const Source& source) { return groups.from(source.position).empty(); });
  std::sort(sources.begin(), sources.end(), [&](const Source& a, const Source& b) {
    return groups.firstIndex(a.position) < groups.firstIndex(b.position);
  });
  bool inListOrder = true;
  for (std::size_t i = 1; i < sources.size() && inListOrder; ++i) {
    inListOrder = groups.lastIndex(sources[i - 1].position) < groups.firstIndex(sources[i].position);
  }

  ZeroedArray<float>& live = s.live.score;
  std::size_t edgeCount = 0;
  for (const Source& source : sources) edgeCount += groups.from(source.position).size();
  if (inListOrder && (s.live.dense || edgeCount * kDenseShare > live.size())) {
    // Additions to a good share of the positions: no marks (see ScoreArray).
    float* const scores = live.data();
    for (const Source& source : sources) {
      for (const OutEdge& edge : groups.from(source.position)) {
        scores[edge.target] = scores[edge.target] + source.score * edge.weight;
      }
    }
    s.live.dense = true;
    return;
  }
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
      contributions.push_back({groups.indexAt(groups.positionOf(edge)), edge.target, source.score * edge.weight});
    }
  }
  std::sort(contributions.begin(), contributions.end(),
            [](const Contribution& a, const Contribution& b) { return a.index < b.index; });
  for (const Contribution& c : contributions) {
    live[c.target] = live[c.target] + c.product;
    s.live.touch(c.target);
  }
}

// spreadActivation itself.
void spread(ActivationState& s, const NetworkIndex& index, bool viaLinks, bool viaFamilies) {
  if (s.hasSnapshot) {
    const std::vector<Source> sources = snapshotSources(s);
    std::vector<Source> linkSources;
    std::vector<Source> familySources;
    if (viaLinks) linkSources = withAlwaysSources(s, index.linkEdges(), sources);
    if (viaFamilies) familySources = withAlwaysSources(s, index.familyEdges(), sources);
    if (viaLinks) propagate(s, index.linkEdges(), std::move(linkSources));
    if (viaFamilies) propagate(s, index.familyEdges(), std::move(familySources));
  }
  snapshotLive(s);
}

}  // namespace

void settleScores(const Session& session) {
  ActivationState& s = session.activation;
  if (!s.wordSpreadPending) return;
  s.wordSpreadPending = false;
  spread(s, session.index(), false, true);
}

bool deferWordSpread(Session& session, std::vector<std::uint32_t>& seeds) {
  ActivationState& s = session.activation;
  seeds.clear();
  if (s.wordSpreadPending || !s.hasSnapshot || !s.savedIsLive || s.live.dense || s.live.touchedCount != 0) {
    return false;
  }
  if (session.store().pairWeights() == nullptr) return false;
  for (const auto& [position, score] : s.seeds) {
    if (score != 1.0f || session.index().kindAt(position) != kPair) return false;
    seeds.push_back(position);
  }
  std::sort(seeds.begin(), seeds.end());
  seeds.erase(std::unique(seeds.begin(), seeds.end()), seeds.end());
  s.wordSpreadPending = true;
  return true;
}

NodePosition findNode(const NodeList& list, NodePosition start, std::string_view t, int k) {
  for (NodePosition p = start; p < list.size(); ++p) {
    const Node& node = list[p];
    const bool kindMatches = k == kWord ? node.kind() == kWord : node.kind() <= kPair;
    if (kindMatches && node.text() == t) return p;
  }
  return kNoNode;
}

NodePosition findNetworkNode(const Session& session, std::string_view t, int k) {
  const std::uint32_t position = session.index().firstNode(t, k);
  return position == kAbsent ? kNoNode : position;
}

std::optional<Node> networkNodeCopy(const Session& session, std::string_view t, int k) {
  const NodePosition position = findNetworkNode(session, t, k);
  if (position == kNoNode) return std::nullopt;
  return nodeCopy(session, static_cast<std::uint32_t>(position), nodeScore(session, position));
}

Node nodeCopy(const Session& session, std::uint32_t position, float score) {
  Node copy = session.network().node(position);
  copy.setScore(score);
  return copy;
}

float nodeScore(const Session& session, NodePosition position) {
  const ActivationState& s = session.activation;
  // A spread put off changes only the nodes that pairs' families reach:
  // the scores of the others (pair nodes, on a learnt network) are read
  // without making it.
  if (s.wordSpreadPending && position < s.live.score.size() &&
      session.store().pairWeights()->fromPairs[position] != 0) {
    settleScores(session);
  }
  return position < s.live.score.size() ? s.live.score[position] : 0.0f;
}

namespace {

void resetLive(ActivationState& s, float bound) {
  if (s.live.dense) {
    // Every position, in a loop the compiler can vectorise; the scores that
    // survive (none, unless a hand-made network put them there) are marked
    // afterwards.
    float* const scores = s.live.score.data();
    const std::size_t size = s.live.score.size();
    // A score left is above the bound or NaN (-0 is not above it): either
    // way not equal to 0.
    for (std::size_t p = 0; p < size; ++p) {
      const float score = scores[p];
      scores[p] = score <= bound ? 0.0f : score;
    }
    const auto* const bits = reinterpret_cast<const std::uint32_t*>(scores);
    std::uint32_t anyBits = 0;
    for (std::size_t p = 0; p < size; ++p) anyBits |= bits[p];
    const bool survivors = anyBits != 0;
    std::fill(s.live.isTouched.begin(), s.live.isTouched.end(), 0);
    s.live.touchedCount = 0;
    s.live.dense = false;
    if (!survivors) return;
    for (std::size_t p = 0; p < size; ++p) {
      if (!isPositiveZero(scores[p])) s.live.touch(static_cast<std::uint32_t>(p));
    }
    return;
  }
  s.live.update([&](std::uint32_t position) {
    float& score = s.live.score[position];
    if (score <= bound) score = 0.0f;
    return !isPositiveZero(score);
  });
}

}  // namespace

void resetScores(Session& session, float bound) {
  settleScores(session);
  ActivationState& s = session.activation;
  separateSnapshot(s);
  resetLive(s, bound);
}

void saveScores(Session& session) {
  settleScores(session);
  snapshotLive(session.activation);
}

void beginActivation(Session& session) {
  // The old snapshot is replaced at once: it need not be kept apart.  A
  // spread still put off is dropped unmade: it could only have left scores
  // of at most 3 (see deferWordSpread), which the reset makes +0 again.
  ActivationState& s = session.activation;
  s.wordSpreadPending = false;
  resetLive(s, 3.0f);
  snapshotLive(s);
}

void seedNode(Session& session, std::string_view t, int k) {
  settleScores(session);
  ActivationState& s = session.activation;
  if (!s.hasSnapshot) return;  // an empty snapshot has no node to seed
  const std::uint32_t position = session.index().firstNode(t, k);
  if (position == kAbsent) return;
  if (s.savedIsLive) {
    s.seeds.emplace_back(position, 1.0f);
  } else {
    s.saved.score[position] = 1.0f;
    s.saved.touch(position);
  }
}

void spreadActivation(Session& session, bool viaLinks, bool viaFamilies) {
  settleScores(session);
  spread(session.activation, session.index(), viaLinks, viaFamilies);
}

NodeList positivelyScoredNodes(const Session& session) {
  settleScores(session);
  const ActivationState& s = session.activation;
  NodeList nodes;
  s.live.forEachAscending([&](std::uint32_t position) {
    const float score = s.live.score[position];
    if (score > 0.0f) nodes.push_back(nodeCopy(session, position, score));
  });
  return nodes;
}

NodeList rankFollowers(Session& session, std::string_view s) {
  beginActivation(session);
  seedNode(session, s, kPair);
  spreadActivation(session, true, false);
  return rankScoredNodes(session, [](int kind) { return kind < kWord; });
}

}  // namespace pairnet
