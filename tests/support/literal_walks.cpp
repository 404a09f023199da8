/*
 * Learns a network from text by inserting nodes and links one at a time into sorted lists. Each
 * insertion takes a list by value and returns the updated copy. The learning run goes through the
 * lines character by character, and the families are derived last, because they need the finished
 * word nodes.
 */
#include "support/literal_walks.h"

namespace pairnet::literal {

// Order is by text, then kind, so one text can have several nodes. An exact duplicate changes
// nothing. Each branch returns right after inserting, since the iterator may no longer be valid.
NodeList insertNode(NodeList list, const std::string& text, int kind) {
  for (auto it = list.begin();; ++it) {
    if (it == list.end()) {
      list.emplace_back(text, kind);
      return list;
    }
    if (it->text() == text) {
      if (it->kind() == kind) return list;
      if (it->kind() > kind) {
        list.emplace(it, text, kind);
        return list;
      }
    } else if (it->text() > text) {
      list.emplace(it, text, kind);
      return list;
    }
  }
}

// Order is by from, then to. Repeating a link reinforces the existing one and ignores the weight
// passed in; an empty from is dropped.
LinkList insertLink(LinkList list, const std::string& from, const std::string& to, float weight) {
  if (from.empty()) return list;
  if (list.empty()) {
    list.emplace_back(from, to, weight);
    return list;
  }
  for (auto it = list.begin();; ++it) {
    if (it == list.end()) {
      list.emplace_back(from, to, weight);
      return list;
    }
    if (it->from() == from) {
      if (it->to() == to) {
        it->reinforce();
        return list;
      }
      if (it->to() > to) {
        list.emplace(it, from, to, weight);
        return list;
      }
    } else if (it->from() > from) {
      list.emplace(it, from, to, weight);
      return list;
    }
  }
}

FamilyList insertFamily(FamilyList list, const std::string& from, const std::string& to,
                        float divisor) {
  float weight = 0.2f;
  // A divisor of 4 gives 0.25, while 1 or less keeps 0.2. If the family already exists, its first
  // weight stays.
  if (divisor > 1.0f) weight = static_cast<float>(1.0 / static_cast<double>(divisor));
  if (list.empty()) {
    list.emplace_back(from, to, weight);
    return list;
  }
  for (auto it = list.begin();; ++it) {
    if (it == list.end()) {
      list.emplace_back(from, to, weight);
      return list;
    }
    if (it->from() == from) {
      if (it->to() == to) return list;
      if (it->to() > to) {
        list.emplace(it, from, to, weight);
        return list;
      }
    } else if (it->from() > from) {
      list.emplace(it, from, to, weight);
      return list;
    }
  }
}

std::vector<std::string> trainingLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t feed = text.find('\n', pos);
    if (feed == std::string_view::npos) {
      // The text after the last line feed is always a line, even when empty: "a\n" gives "a" and
      // "". A carriage return is stripped only before a line feed.
      lines.emplace_back(text.substr(pos));
      return lines;
    }
    std::string line(text.substr(pos, feed - pos));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    pos = feed + 1;
  }
}

Network learnText(std::string_view text) {
  Network net;
  net.nodes = insertNode({}, "*", 1);
  // Both previous and word live outside the line loop, so a word without a closing * continues on
  // the next line, and links join across the break. Pairs of c and next stay within one line.
  std::string previous = "*";
  std::string word;
  for (const std::string& line : trainingLines(text)) {
    const std::size_t n = line.size();
    for (std::size_t i = 0; i < n; ++i) {
      const std::string c(1, line[i]);
      net.nodes = insertNode(net.nodes, c, 1);
      net.links = insertLink(net.links, previous, c, 0.05f);
      if (c == "*") {
        net.nodes = insertNode(net.nodes, word, 3);
        word.clear();
      } else {
        word += c;
      }
      if (i + 1 < n) {
        const std::string next(1, line[i + 1]);
        net.nodes = insertNode(net.nodes, c + next, 2);
        if (c != "*") net.links = insertLink(net.links, previous, c + next, 0.05f);
        net.nodes = insertNode(net.nodes, previous + c, 2);
        net.nodes = insertNode(net.nodes, next, 1);
      }
      if (i + 2 < n) net.nodes = insertNode(net.nodes, line.substr(i + 1, 2), 2);
      previous = c;
    }
  }
  net.families = deriveFamilies(net.nodes);
  return net;
}

FamilyList deriveFamilies(const NodeList& nodes) {
  FamilyList families;
  for (const Node& node : nodes) {
    if (node.kind() != 3) continue;
    const std::string framed = "*" + node.text() + "*";
    const std::string key = "3" + node.text();
    const auto divisor = static_cast<float>(node.text().size() + 1);
    // For "at" the frame *at* yields *a, at and t*, each leading to 3at with weight 1/3; the
    // reverse families pass divisor 1 and so weigh 0.2.
    for (std::size_t j = 1; j < framed.size(); ++j) {
      const std::string pair = framed.substr(j - 1, 2);
      families = insertFamily(families, pair, key, divisor);
      families = insertFamily(families, key, pair, 1.0f);
    }
  }
  return families;
}

}  // namespace pairnet::literal
