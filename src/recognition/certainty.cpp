#include "recognition/certainty.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/console.h"
#include "app/messages.h"
#include "netfile/network_index.h"
#include "netfile/stores.h"
#include "recognition/activation.h"

namespace pairnet {
namespace {

// Truncation toward zero that cannot reach undefined behaviour: the int
// limits where the value is beyond them, 0 for NaN.
template <typename Real>
int saturatingTruncate(Real value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<Real>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<Real>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

int saturatingInt(std::int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// score * 100 rounded to float, less 10 per character of length difference,
// in float, then truncated.
int adjustedValue(float score, std::size_t length, std::int64_t inputLength) {
  const float percent = score * 100.0f;
  const std::int64_t difference = static_cast<std::int64_t>(length) - inputLength;
  const float penalty = static_cast<float>(10 * std::llabs(difference));
  return saturatingTruncate(percent - penalty);
}

// computeCertainty over a ranking held by position.
int certaintyOf(const PositionRanking& ranking, const TokenList& w) {
  const std::int64_t inputLength = static_cast<std::int64_t>(w.size()) - 2;
  const NetworkIndex& index = networkIndex();
  auto adjusted = [&](std::size_t place) -> std::int64_t {
    if (place >= ranking.size()) return 0;
    return adjustedValue(ranking[place].score, index.textAt(ranking[place].position).size(), inputLength);
  };
  const std::int64_t a = adjusted(0);
  const std::int64_t b = adjusted(1);
  return saturatingInt(a + (a - b));
}

// The word ranking of `r` into `ranking`.
void rankWordPositions(const TokenList& r, PositionRanking& ranking) {
  // The pair nodes among tokenNodes(r) are seeded, letters are not; seeding
  // assigns 1.0, so a pair that stands twice in r is seeded once in effect.
  beginActivation();
  for (const std::string& token : r) {
    const NodePosition position = findNetworkNode(token, kPair);
    if (position != kNoNode && networkIndex().kindAt(static_cast<std::uint32_t>(position)) == kPair) {
      seedNode(token, kPair);
    }
  }
  spreadActivation(false, true);
  rankScoredPositions([](int kind) { return kind == kWord; }, ranking);
}

// Writes "word N%  " for every ranked word, then a line end.  On a
// dictionary-sized network the line lists tens of thousands of words: it is
// put together in one reused buffer and written in one piece.  The texts are
// read in ranking order, which jumps about the store, so the cells of the
// words a little ahead are fetched while the current one is copied.
void writeRatingLine(const PositionRanking& ranking) {
  using Cell = NetworkIndex::TextCell;
  constexpr std::size_t kBlock = 16;
  constexpr std::size_t kFetchAhead = 48;
  static_assert(sizeof(Cell) == kBlock);
  static std::vector<char> buffer(std::size_t{1} << 16);
  const NetworkIndex& index = networkIndex();
  // " N%  " of the last score seen: neighbours in a ranking mostly share it.
  char suffix[kBlock] = {};
  std::size_t suffixLength = 0;
  std::uint32_t suffixScoreBits = 0;
  bool haveSuffix = false;
  std::size_t used = 0;
  for (std::size_t r = 0; r < ranking.size(); ++r) {
    if (r + kFetchAhead < ranking.size()) {
      __builtin_prefetch(&index.textCellAt(ranking[r + kFetchAhead].position));
    }
    const RankedPosition& word = ranking[r];
    const Cell& cell = index.textCellAt(word.position);
    const std::string_view text =
        cell.size == Cell::kLong ? index.textAt(word.position) : std::string_view(cell.bytes, cell.size);
    const std::size_t room = text.size() + 2 * kBlock;
    if (buffer.size() - used < room) buffer.resize(std::max(2 * buffer.size(), used + room));
    char* out = buffer.data() + used;
    if (cell.size != Cell::kLong) {
      std::memcpy(out, &cell, kBlock);  // the size byte lands past the text and is overwritten
    } else {
      std::memcpy(out, text.data(), text.size());
    }
    out += text.size();
    const std::uint32_t scoreBits = std::bit_cast<std::uint32_t>(word.score);
    if (!haveSuffix || scoreBits != suffixScoreBits) {
      char* end = suffix;
      *end++ = ' ';
      end = std::to_chars(end, suffix + kBlock, percentOf(word.score)).ptr;
      end = std::copy(msg::kPercentSeparator.begin(), msg::kPercentSeparator.end(), end);
      suffixLength = static_cast<std::size_t>(end - suffix);
      suffixScoreBits = scoreBits;
      haveSuffix = true;
    }
    std::memcpy(out, suffix, kBlock);
    used = static_cast<std::size_t>(out - buffer.data()) + suffixLength;
  }
  consoleOut().write(buffer.data(), static_cast<std::streamsize>(used));
  lineEnd();
}

// The number of leading words of `ranking` that predict reads: the first,
// every following word with the first word's percentage, and the first word
// with another percentage.
std::size_t leadingWordCount(const PositionRanking& ranking) {
  if (ranking.empty()) return 0;
  const int topPercent = percentOf(ranking.front().score);
  for (std::size_t i = 1; i < ranking.size(); ++i) {
    if (percentOf(ranking[i].score) != topPercent) return i + 1;
  }
  return ranking.size();
}

}  // namespace

NodeList tokenNodes(const TokenList& list) {
  NodeList nodes;
  for (const std::string& token : list) {
    if (auto node = networkNodeCopy(token, kPair)) nodes.push_back(std::move(*node));
  }
  return nodes;
}

NodeList rankWords(const TokenList& r) {
  PositionRanking ranking;
  rankWordPositions(r, ranking);
  return rankedNodes(ranking, ranking.size());
}

int percentOf(float score) { return saturatingTruncate(static_cast<double>(score) * 100.0); }

int computeCertainty(const NodeList& ranking, const TokenList& w) {
  const std::int64_t inputLength = static_cast<std::int64_t>(w.size()) - 2;
  auto adjusted = [&](std::size_t place) -> std::int64_t {
    if (place >= ranking.size()) return 0;
    return adjustedValue(ranking[place].score(), ranking[place].text().size(), inputLength);
  };
  const std::int64_t a = adjusted(0);
  const std::int64_t b = adjusted(1);
  return saturatingInt(a + (a - b));
}

NodeList rateWords(const TokenList& r, const TokenList& w) {
  PositionRanking ranking;
  rankWordPositions(r, ranking);
  writeRatingLine(ranking);
  certainty = certaintyOf(ranking, w);
  return rankedNodes(ranking, ranking.size());
}

NodeList rateLeadingWords(const TokenList& r, const TokenList& w) {
  static PositionRanking ranking;  // reused: a rating can rank tens of thousands of words
  rankWordPositions(r, ranking);
  writeRatingLine(ranking);
  certainty = certaintyOf(ranking, w);
  return rankedNodes(ranking, leadingWordCount(ranking));
}

}  // namespace pairnet
