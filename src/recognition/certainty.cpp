#include "recognition/certainty.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>

#include "app/console.h"
#include "app/messages.h"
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
int adjustedValue(const Node& word, std::int64_t inputLength) {
  const float percent = word.score() * 100.0f;
  const std::int64_t difference = static_cast<std::int64_t>(word.text().size()) - inputLength;
  const float penalty = static_cast<float>(10 * std::llabs(difference));
  return saturatingTruncate(percent - penalty);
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
  const NodeList confirmed = tokenNodes(r);
  beginActivation();
  for (const Node& node : confirmed) {
    if (node.kind() == kPair) seedNode(node.text(), kPair);
  }
  spreadActivation(false, true);
  return rankScoredNodes([](int kind) { return kind == kWord; });
}

int percentOf(float score) { return saturatingTruncate(static_cast<double>(score) * 100.0); }

int computeCertainty(const NodeList& ranking, const TokenList& w) {
  const std::int64_t inputLength = static_cast<std::int64_t>(w.size()) - 2;
  const std::int64_t a = ranking.size() > 0 ? adjustedValue(ranking[0], inputLength) : 0;
  const std::int64_t b = ranking.size() > 1 ? adjustedValue(ranking[1], inputLength) : 0;
  return saturatingInt(a + (a - b));
}

NodeList rateWords(const TokenList& r, const TokenList& w) {
  NodeList ranking = rankWords(r);
  // On a dictionary-sized network the line lists tens of thousands of words;
  // put together in one buffer it costs a fraction of one stream insertion
  // per piece.
  std::string line;
  for (const Node& word : ranking) {
    line += word.text();
    line += ' ';
    char digits[16];
    line.append(digits, std::to_chars(digits, digits + sizeof digits, percentOf(word.score())).ptr);
    line += msg::kPercentSeparator;
  }
  consoleOut() << line;
  lineEnd();
  certainty = computeCertainty(ranking, w);
  return ranking;
}

}  // namespace pairnet
