#include "recognition/ranking.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "netfile/network_index.h"
#include "recognition/activation.h"

namespace pairnet {
namespace {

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
void rankPositions(Session& session, bool (*accepts)(int kind), PositionRanking& ranking) {
  settleScores(session);
  const ActivationState& s = session.activation;
  const NetworkIndex& index = session.index();
  // accepts of the common kinds, asked once.
  constexpr int kLowKind = -1;
  constexpr int kHighKind = 5;
  bool acceptsKind[kHighKind - kLowKind + 1];
  for (int kind = kLowKind; kind <= kHighKind; ++kind) acceptsKind[kind - kLowKind] = accepts(kind);

  std::vector<std::uint32_t>& positions = session.scratch.positions;  // ascending
  std::vector<std::uint32_t>& groupOf = session.scratch.groupOf;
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

}  // namespace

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

void rankScoredPositions(Session& session, bool (*accepts)(int kind), PositionRanking& ranking) {
  rankPositions(session, accepts, ranking);
}

PositionRanking rankScoredPositions(Session& session, bool (*accepts)(int kind)) {
  PositionRanking ranking;
  rankScoredPositions(session, accepts, ranking);
  return ranking;
}

NodeList rankedNodes(const Session& session, const PositionRanking& ranking, std::size_t count) {
  count = std::min(count, ranking.size());
  NodeList nodes;
  nodes.reserve(count);
  // Ranking order jumps about the store: fetch the nodes a little ahead.
  constexpr std::size_t kFetchAhead = 16;
  for (std::size_t r = 0; r < count; ++r) {
    if (r + kFetchAhead < count) {
      __builtin_prefetch(&session.store().networkNodes()[ranking[r + kFetchAhead].position]);
    }
    nodes.push_back(nodeCopy(session, ranking[r].position, ranking[r].score));
  }
  return nodes;
}

NodeList rankScoredNodes(Session& session, bool (*accepts)(int kind)) {
  const PositionRanking ranking = rankScoredPositions(session, accepts);
  return rankedNodes(session, ranking, ranking.size());
}

std::size_t leadingWordCount(const PositionRanking& ranking) {
  if (ranking.empty()) return 0;
  const int topPercent = percentOf(ranking.front().score);
  for (std::size_t i = 1; i < ranking.size(); ++i) {
    if (percentOf(ranking[i].score) != topPercent) return i + 1;
  }
  return ranking.size();
}

int percentOf(float score) { return saturatingTruncate(static_cast<double>(score) * 100.0); }

namespace {

// The least positive score whose percentage is at least `percent` (the
// percentage never falls as the score rises, and positive floats order like
// their bit patterns): found by halving the range of patterns up to `top`.
float leastScoreWithPercent(int percent, float top) {
  std::uint32_t low = 1;
  std::uint32_t high = std::bit_cast<std::uint32_t>(top);
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    if (percentOf(std::bit_cast<float>(middle)) >= percent) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return std::bit_cast<float>(low);
}

}  // namespace

namespace {

constexpr std::int32_t kInfinityBits = 0x7F800000;

// Positions a block, for the dense passes: enough to let the compiler
// vectorise each block's loop, few enough that most blocks can be passed by.
constexpr std::size_t kBlock = 256;

// Dense scores read as keys: a position's key is its score's bit pattern
// when it is a word with a score of at most infinity, else 0.  Positive
// floats order like their patterns, negative ones (and -0) are negative as
// integers, and NaNs lie above infinity's pattern.
struct DenseKeys {
  const std::int32_t* bits;
  const std::uint8_t* isWord;
  std::size_t size;

  std::int32_t key(std::size_t p) const {
    const std::int32_t pattern = bits[p];
    return isWord[p] != 0 && pattern <= kInfinityBits ? pattern : 0;
  }
  std::size_t blocks() const { return (size + kBlock - 1) / kBlock; }
  std::size_t end(std::size_t block) const { return std::min(size, (block + 1) * kBlock); }
};

// The top key, and the top key of each block into `blockTops`: one plain
// loop over every position, which the compiler vectorises.
std::int32_t topKey(const DenseKeys keys, std::vector<std::int32_t>& blockTops) {
  blockTops.resize(keys.blocks());
  std::int32_t top = 0;
  for (std::size_t b = 0; b < keys.blocks(); ++b) {
    std::int32_t blockTop = 0;
    const std::size_t end = keys.end(b);
    for (std::size_t p = b * kBlock; p < end; ++p) {
      const std::int32_t key = keys.key(p);
      blockTop = key > blockTop ? key : blockTop;
    }
    blockTops[b] = blockTop;
    top = blockTop > top ? blockTop : top;
  }
  return top;
}

// The top key below `least` (0 when none): a block whose top is below it
// gives its top, only the others are looked into.
std::int32_t topKeyBelow(const DenseKeys keys, const std::vector<std::int32_t>& blockTops, std::int32_t least) {
  std::int32_t below = 0;
  for (std::size_t b = 0; b < keys.blocks(); ++b) {
    std::int32_t blockBelow = blockTops[b];
    if (blockBelow >= least) {
      blockBelow = 0;
      const std::size_t end = keys.end(b);
      for (std::size_t p = b * kBlock; p < end; ++p) {
        const std::int32_t key = keys.key(p);
        blockBelow = key < least && key > blockBelow ? key : blockBelow;
      }
    }
    below = blockBelow > below ? blockBelow : below;
  }
  return below;
}

}  // namespace

void leadingWordPositions(Session& session, PositionRanking& leading) {
  // The ranking orders by descending score and, among equal scores, by
  // descending position; the percentage never falls as the score rises.  So
  // the words with the top percentage are the ranking's first places, and
  // the next place is the best of the rest: the top score, the best score
  // below the top group, and a sort of the top group only.
  settleScores(session);
  const ActivationState& s = session.activation;
  const float* const scores = s.live.score.data();
  const std::uint8_t* const isWord = session.index().wordFlags();
  const DenseKeys keys{reinterpret_cast<const std::int32_t*>(scores), isWord, s.live.score.size()};
  std::vector<std::int32_t>& blockTops = session.scratch.blockTops;
  leading.clear();
  float top = 0.0f;
  if (s.live.dense) {
    top = std::bit_cast<float>(topKey(keys, blockTops));
  } else {
    for (const std::uint32_t position : s.live.touched()) {
      if (isWord[position] && scores[position] > top) top = scores[position];
    }
  }
  if (!(top > 0.0f)) return;
  const float least = leadingFloor(top);
  LeadingPlaces places(least, leading);
  const auto place = [&](std::uint32_t position) {
    if (isWord[position]) places.offer(position, scores[position]);
  };
  if (s.live.dense) {
    // Only the places at or above the best score below the top group can be
    // placed, in the blocks whose top reaches it.  (A place that is no word,
    // or no score above 0, is passed over by place() and has no key: the
    // blocks' tops miss nothing it would take.)
    const std::int32_t leastBits = std::bit_cast<std::int32_t>(least);
    const std::int32_t belowBits = topKeyBelow(keys, blockTops, leastBits);
    const std::int32_t floorBits = belowBits > 0 ? belowBits : leastBits;
    for (std::size_t b = 0; b < keys.blocks(); ++b) {
      if (blockTops[b] < floorBits) continue;
      const std::size_t end = keys.end(b);
      for (std::size_t p = b * kBlock; p < end; ++p) {
        if (keys.bits[p] >= floorBits && keys.bits[p] <= kInfinityBits) place(static_cast<std::uint32_t>(p));
      }
    }
  } else {
    for (const std::uint32_t position : s.live.touched()) place(position);
  }
  places.finish();
}

float leadingFloor(float top) { return leastScoreWithPercent(percentOf(top), top); }

LeadingPlaces::LeadingPlaces(float least, PositionRanking& leading) : least_(least), leading_(leading) {
  leading_.clear();
}

void LeadingPlaces::offer(std::uint32_t position, float score) {
  if (!(score > 0.0f)) return;
  if (score >= least_) {
    leading_.push_back({position, score});
  } else if (!haveNext_ || score > next_.score || (score == next_.score && position > next_.position)) {
    next_ = {position, score};
    haveNext_ = true;
  }
}

void LeadingPlaces::finish() {
  std::sort(leading_.begin(), leading_.end(), [](const RankedPosition& a, const RankedPosition& b) {
    return a.score > b.score || (a.score == b.score && a.position > b.position);
  });
  if (haveNext_) leading_.push_back(next_);
}

}  // namespace pairnet
