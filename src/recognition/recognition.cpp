#include "recognition/recognition.h"

#include <algorithm>
#include <array>
#include <string>

#include "netfile/network_index.h"
#include "network/messages.h"
#include "recognition/activation.h"

namespace pairnet {
namespace {

// The one-character text at `pos` of `text` equals `c` (a text without a
// character there matches nothing).
bool hasCharAt(const std::string& text, std::string_view c, int pos) {
  return pos >= 0 && static_cast<std::size_t>(pos) < text.size() && c.size() == 1 &&
         text[static_cast<std::size_t>(pos)] == c.front();
}


}  // namespace

TokenList framedWord(std::string_view word) {
  TokenList letters;
  letters.reserve(word.size() + 2);
  letters.emplace_back(1, kMarker);
  for (const char c : word) letters.emplace_back(1, c);
  letters.emplace_back(1, kMarker);
  return letters;
}

std::string tokenAt(const TokenList& list, int n) {
  if (n <= 0 || static_cast<std::size_t>(n) > list.size()) return {};
  return list[static_cast<std::size_t>(n) - 1];
}

void printTokens(Session& session, const TokenList& list) {
  if (!session.printing()) return;
  std::string line;
  for (const std::string& token : list) {
    line += token;
    line += ' ';
  }
  session.write(line);
  session.endLine();
}

NodeList linkedNodes(const Session& session, std::string_view s) {
  NodeList nodes;
  for (const std::uint32_t target : session.index().linkedPositions(s)) {
    // A copy carries the node's current score.
    nodes.push_back(nodeCopy(session, target, nodeScore(session, target)));
  }
  return nodes;
}

NodeList bridgingPairs(const NodeList& a, const NodeList& b) {
  // Only one-character texts of b can match: note which characters they are.
  std::array<bool, 256> inB{};
  for (const Node& node : b) {
    if (node.text().size() == 1) inB[static_cast<unsigned char>(node.text().front())] = true;
  }
  NodeList pairs;
  for (const Node& node : a) {
    if (node.kind() != kPair || node.text().size() < 2) continue;
    if (inB[static_cast<unsigned char>(node.text()[1])]) pairs.push_back(node);
  }
  return pairs;
}

NodeList nodesWithCharAt(const NodeList& list, std::string_view c, int pos) {
  NodeList nodes;
  for (const Node& node : list) {
    if (hasCharAt(node.text(), c, pos)) nodes.push_back(node);
  }
  return nodes;
}

TokenList recognizeWord(Session& session, const TokenList& w) {
  // The operations above, read off the index by position: recognition asks
  // for the followers of every letter twice, and the marker's are hundreds.
  // Their texts are tested on the index's LinkedText entries, side by side
  // in one array; a node's whole text is read only once those match.
  const NetworkIndex& index = session.index();
  using LinkedText = NetworkIndex::LinkedText;
  const int n = static_cast<int>(w.size());
  auto t = [&](int k) { return tokenAt(w, k); };
  auto linked = [&](int k) { return index.linkedWithTexts(t(k)); };
  // A node's text from its cell, one memory access for a short text.
  auto textOf = [&](std::uint32_t node) {
    const NetworkIndex::TextCell& cell = index.textCellAt(node);
    return cell.size == NetworkIndex::TextCell::kLong ? index.textAt(node) : std::string_view(cell.bytes, cell.size);
  };
  // Whether the entry may be named `text`: when it is, the node's text is
  // read to be sure.
  auto mayBe = [](const LinkedText& entry, std::string_view text) {
    return entry.size == std::min<std::size_t>(text.size(), 255) && (text.empty() || entry.first == text[0]) &&
           (text.size() < 2 || entry.second == text[1]);
  };
  TokenList r;

  const std::string first = t(2);
  {
    const NetworkIndex::Linked l = linked(1);
    for (std::size_t j = 0; j < l.positions.size(); ++j) {
      if (mayBe(l.texts[j], first) && index.textAt(l.positions[j]) == first) {
        r.push_back(std::string(1, kMarker) + first);
        break;
      }
    }
  }

  for (int i = 1; i <= n - 2; ++i) {
    // bridgingPairs(linkedNodes(t(i)), linkedNodes(t(i + 1))) narrowed to the
    // pairs with t(i + 1) at 0 and t(i + 2) at 1: such a pair bridges exactly
    // when some node linked from t(i + 1) is named t(i + 2).
    const std::string next = t(i + 1);
    const std::string afterNext = t(i + 2);
    std::string current = t(i);
    const auto confirm = [&]() -> ConfirmedPair {
      std::string_view confirmed;
      int matches = 0;
      const std::span<const LinkedText> b = linked(i + 1).texts;
      const bool bridged = std::any_of(b.begin(), b.end(), [&](const LinkedText& entry) {
        return entry.size == 1 && entry.first == afterNext[0];
      });
      if (bridged) {
        const NetworkIndex::Linked a = index.linkedWithTexts(current);
        for (std::size_t j = 0; j < a.positions.size(); ++j) {
          const LinkedText& entry = a.texts[j];
          if (entry.size >= 2 && entry.first == next[0] && entry.second == afterNext[0] && entry.isPair == 1) {
            confirmed = textOf(a.positions[j]);
            ++matches;
          }
        }
      }
      return {matches == 1, confirmed};
    };
    ConfirmedPair found;
    if (next.size() == 1 && afterNext.size() == 1) {
      // Three letters: asked before, most likely, by a word of the same search.
      found = current.size() == 1
                  ? session.confirmedPairs.get(threeLettersKey(current[0], next[0], afterNext[0]), confirm)
                  : confirm();
    }
    session.write(msg::kDot);
    r.push_back(std::move(current));
    if (found.one) r.emplace_back(found.confirmed);
  }

  const std::string last = t(n - 1);
  r.push_back(last);
  const std::string before = tokenAt(r, static_cast<int>(r.size()) - 1);
  const bool finalGroupFound = before.size() > 1 && before[1] == kMarker;
  if (!finalGroupFound) {
    const std::span<const LinkedText> l = linked(n - 1).texts;
    if (std::any_of(l.begin(), l.end(), [](const LinkedText& entry) { return entry.size == 1 && entry.first == kMarker; })) {
      r.push_back(last + kMarker);
    }
  }

  const std::string closing = t(n);
  r.push_back(closing);
  if (closing.size() != 1 || closing.front() != kMarker) r.push_back(std::string(1, kMarker));

  session.endLine();
  session.write(msg::kRecognized);
  printTokens(session, r);
  session.endLine();
  return r;
}

}  // namespace pairnet
