#include "support/learnt_network.h"

#include <map>
#include <set>
#include <utility>

#include "netfile/stores.h"

namespace pairnet::testing_support {

NetworkLists learntNetwork(const std::string& text) {
  std::set<std::pair<std::string, int>> nodes = {{"*", kLetter}};
  std::map<std::pair<std::string, std::string>, int> timesLearnt;
  std::string previous = "*";
  std::string word;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::string c(1, text[i]);
    nodes.insert({c, kLetter});
    ++timesLearnt[{previous, c}];
    if (text[i] == kMarker) {
      nodes.insert({word, kWord});
      word.clear();
    } else {
      word += c;
    }
    if (i + 1 < n) {
      const std::string pair = c + text[i + 1];
      nodes.insert({pair, kPair});
      if (text[i] != kMarker) ++timesLearnt[{previous, pair}];
      nodes.insert({previous + c, kPair});
      nodes.insert({std::string(1, text[i + 1]), kLetter});
    }
    if (i + 2 < n) nodes.insert({text.substr(i + 1, 2), kPair});
    previous = c;
  }

  NetworkLists lists;
  for (const auto& [nodeText, kind] : nodes) lists.nodes.emplace_back(nodeText, kind);
  for (const auto& [ends, times] : timesLearnt) {
    Link link(ends.first, ends.second, 0.05f);
    for (int k = 1; k < times; ++k) link.reinforce();
    lists.links.push_back(link);
  }
  std::map<std::pair<std::string, std::string>, float> families;  // the first weight stays
  for (const Node& node : lists.nodes) {
    if (node.kind() != kWord) continue;
    const std::string framed = "*" + node.text() + "*";
    const std::string key = "3" + node.text();
    const float divisor = static_cast<float>(node.text().size() + 1);
    const float weight = divisor == 1.0f ? 0.2f : 1.0f / divisor;
    for (std::size_t j = 1; j < framed.size(); ++j) {
      const std::string pair = framed.substr(j - 1, 2);
      families.try_emplace({pair, key}, weight);
      families.try_emplace({key, pair}, 0.2f);
    }
  }
  for (const auto& [ends, weight] : families) lists.families.emplace_back(ends.first, ends.second, weight);
  return lists;
}

void installLists(const NetworkLists& lists) { installNetwork(lists.nodes, lists.links, lists.families); }

}  // namespace pairnet::testing_support
