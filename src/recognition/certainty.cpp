#include "recognition/certainty.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "netfile/network_index.h"
#include "network/messages.h"
#include "recognition/activation.h"
#include "recognition/ranking.h"
#include "recognition/word_tally.h"

namespace pairnet {
namespace {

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
int certaintyOf(const Session& session, const PositionRanking& ranking, const TokenList& w) {
  const std::int64_t inputLength = static_cast<std::int64_t>(w.size()) - 2;
  const NetworkIndex& index = session.index();
  auto adjusted = [&](std::size_t place) -> std::int64_t {
    if (place >= ranking.size()) return 0;
    return adjustedValue(ranking[place].score, index.textAt(ranking[place].position).size(), inputLength);
  };
  const std::int64_t a = adjusted(0);
  const std::int64_t b = adjusted(1);
  return saturatingInt(a + (a - b));
}

// The word ranking of `r` into `ranking`.
bool isWord(int kind) { return kind == kWord; }

// The seeds of rankWords' activation: the pair nodes among tokenNodes(r)
// are seeded, letters are not; seeding assigns 1.0, so a pair that stands
// twice in r is seeded once in effect.
void seedWords(Session& session, const TokenList& r) {
  beginActivation(session);
  for (const std::string& token : r) {
    const NodePosition position = findNetworkNode(session, token, kPair);
    if (position != kNoNode && session.index().kindAt(static_cast<std::uint32_t>(position)) == kPair) {
      seedNode(session, token, kPair);
    }
  }
}

void activateWords(Session& session, const TokenList& r) {
  seedWords(session, r);
  spreadActivation(session, false, true);
}

// Whether the session has spread along as many families as setting up the
// counts costs: working out a network's pair weights walks every family;
// weights read from a compiled file leave only the tally's own arrays, one
// entry per word that pairs reach.  A session that rates a word or two on a
// large network never pays for them.
bool countingPaysOff(Session& session) {
  if (session.tally) return true;
  const EdgeGroups& families = session.index().familyEdges();
  for (const auto& seed : session.activation.seeds) session.spreadWithoutCounts += families.from(seed.first).size();
  const NetworkStore& store = session.store();
  if (store.pairWeightsAtHand()) {
    const PairWeights* weights = store.pairWeights();
    return weights != nullptr && session.spreadWithoutCounts >= weights->wordAt.size();
  }
  return session.spreadWithoutCounts >= store.networkFamilies().size();
}

// The leading words of rankWords(r) into `leading`: from the word counts
// when the network allows them (its spread put off), else by spreading.
void leadingWordsOf(Session& session, const TokenList& r, PositionRanking& leading) {
  seedWords(session, r);
  std::vector<std::uint32_t>& seeds = session.scratch.positions;
  if (!countingPaysOff(session) || !deferWordSpread(session, seeds)) {
    spreadActivation(session, false, true);
    leadingWordPositions(session, leading);
    return;
  }
  if (const PositionRanking* known = session.countedLeading.find(seeds)) {
    leading = *known;
    return;
  }
  if (!session.tally) session.tally = std::make_unique<WordTally>(*session.store().pairWeights());
  session.tally->count(seeds);
  session.tally->leadingWords(leading);
  session.countedLeading.keep(seeds, leading);
}

// The word ranking of `r` into `ranking`.
void rankWordPositions(Session& session, const TokenList& r, PositionRanking& ranking) {
  activateWords(session, r);
  rankScoredPositions(session, isWord, ranking);
}

// Writes "word N%  " for every ranked word, then a line end.  On a
// dictionary-sized network the line lists tens of thousands of words: it is
// put together in one reused buffer and written in one piece.  The texts are
// read in ranking order, which jumps about the store, so the cells of the
// words a little ahead are fetched while the current one is copied.
void writeRatingLine(Session& session, const PositionRanking& ranking) {
  using Cell = NetworkIndex::TextCell;
  constexpr std::size_t kBlock = 16;
  constexpr std::size_t kFetchAhead = 48;
  static_assert(sizeof(Cell) == kBlock);
  std::vector<char>& buffer = session.scratch.line;
  if (buffer.empty()) buffer.resize(std::size_t{1} << 16);
  const NetworkIndex& index = session.index();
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
  session.write(std::string_view(buffer.data(), used));
  session.endLine();
}

}  // namespace

NodeList tokenNodes(const Session& session, const TokenList& list) {
  NodeList nodes;
  for (const std::string& token : list) {
    if (auto node = networkNodeCopy(session, token, kPair)) nodes.push_back(std::move(*node));
  }
  return nodes;
}

NodeList rankWords(Session& session, const TokenList& r) {
  PositionRanking ranking;
  rankWordPositions(session, r, ranking);
  return rankedNodes(session, ranking, ranking.size());
}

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

NodeList rateWords(Session& session, const TokenList& r, const TokenList& w) {
  PositionRanking ranking;
  rankWordPositions(session, r, ranking);
  if (session.printing()) writeRatingLine(session, ranking);
  session.certainty = certaintyOf(session, ranking, w);
  return rankedNodes(session, ranking, ranking.size());
}

NodeList rateLeadingWords(Session& session, const TokenList& r, const TokenList& w) {
  PositionRanking& ranking = session.scratch.ranking;
  if (session.printing()) {
    rankWordPositions(session, r, ranking);
    writeRatingLine(session, ranking);
    ranking.resize(leadingWordCount(ranking));
  } else {
    // Nothing to print: the leading words are all the answer reads.
    leadingWordsOf(session, r, ranking);
  }
  session.certainty = certaintyOf(session, ranking, w);
  return rankedNodes(session, ranking, ranking.size());
}

}  // namespace pairnet
