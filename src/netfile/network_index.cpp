#include "netfile/network_index.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace pairnet {

template <typename EndsOf>
void EdgeGroups::build(std::size_t nodeCount, const LargeArray<EdgeRecord>& records, EndsOf endsOf) {
  // Two passes over the records (count, then place) instead of keeping the
  // ends of every edge: a dictionary has tens of millions of families.
  begin_.assign(nodeCount + 1, 0);
  firstIndex_.assign(nodeCount, kAbsent);
  lastIndex_.assign(nodeCount, 0);
  std::vector<bool> always(nodeCount, false);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Ends ends = endsOf(i);
    if (ends.source == kAbsent || ends.target == kAbsent) continue;
    ++begin_[ends.source + 1];
    if (firstIndex_[ends.source] == kAbsent) firstIndex_[ends.source] = static_cast<std::uint32_t>(i);
    lastIndex_[ends.source] = static_cast<std::uint32_t>(i);
    if (!std::isfinite(records[i].weight)) always[ends.source] = true;
  }
  for (std::size_t p = 0; p < nodeCount; ++p) begin_[p + 1] += begin_[p];
  edges_ = largeVector(std::size_t{begin_[nodeCount]}, OutEdge{});

  // Grouped when the groups, taken in the order of their first edges, never
  // overlap.
  std::vector<std::uint32_t> sources;
  for (std::uint32_t p = 0; p < nodeCount; ++p) {
    if (firstIndex_[p] != kAbsent) sources.push_back(p);
  }
  std::sort(sources.begin(), sources.end(),
            [&](std::uint32_t a, std::uint32_t b) { return firstIndex_[a] < firstIndex_[b]; });
  grouped_ = true;
  for (std::size_t k = 1; k < sources.size() && grouped_; ++k) {
    grouped_ = lastIndex_[sources[k - 1]] < firstIndex_[sources[k]];
  }
  if (!grouped_) indices_ = largeVector(edges_.size(), std::uint32_t{0});

  LargeArray<std::uint32_t> next(begin_.begin(), begin_.end() - 1);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Ends ends = endsOf(i);
    if (ends.source == kAbsent || ends.target == kAbsent) continue;
    const std::uint32_t position = next[ends.source]++;
    edges_[position] = OutEdge{ends.target, records[i].weight};
    if (!grouped_) indices_[position] = static_cast<std::uint32_t>(i);
  }
  alwaysSources_.clear();
  for (std::size_t p = 0; p < nodeCount; ++p) {
    if (always[p]) alwaysSources_.push_back(static_cast<std::uint32_t>(p));
  }
}

NetworkIndex::NetworkIndex(const CompactNetwork& net) : net_(&net) {
  indexNodes();
  indexLinks();
  indexFamilies();
}

void NetworkIndex::indexNodes() {
  const CompactNetwork& net = *net_;
  firstLetterOrPair_ = largeVector(net.texts.size(), kAbsent);
  firstWord_ = largeVector(net.texts.size(), kAbsent);
  textCells_ = largeVector(net.nodes.size(), TextCell{});
  isWord_ = largeVector(net.nodes.size(), std::uint8_t{0});
  // Walked from the back, so that the first node of a text is the one that stays.
  for (std::size_t p = net.nodes.size(); p-- > 0;) {
    const NodeRecord& node = net.nodes[p];
    if (node.kind == kWord) {
      firstWord_[node.text] = static_cast<std::uint32_t>(p);
      isWord_[p] = 1;
    } else if (node.kind <= kPair) {
      firstLetterOrPair_[node.text] = static_cast<std::uint32_t>(p);
    }
    const std::string_view text = net.text(node.text);
    TextCell& cell = textCells_[p];
    if (text.size() <= TextCell::kInline) {
      std::copy(text.begin(), text.end(), cell.bytes);
      cell.size = static_cast<std::uint8_t>(text.size());
    } else {
      cell.size = TextCell::kLong;
    }
  }
}

void NetworkIndex::indexLinks() {
  const CompactNetwork& net = *net_;
  const auto& links = net.links;
  linkEdges_.build(net.nodes.size(), links, [&](std::size_t j) {
    return EdgeGroups::Ends{firstNodeOf(links[j].from, kPair), firstNodeOf(links[j].to, kPair)};
  });
  // For each link j, a link whose from is the greatest among links 0..j: the
  // walk for `s` stops at the first j where that from orders after `s`.
  std::vector<std::uint32_t> greatestFromSoFar(links.size());
  std::unordered_map<TextId, std::vector<std::uint32_t>> linksByFrom;
  for (std::size_t j = 0; j < links.size(); ++j) {
    const bool newGreatest = j == 0 || net.text(links[greatestFromSoFar[j - 1]].from) < net.text(links[j].from);
    greatestFromSoFar[j] = newGreatest ? static_cast<std::uint32_t>(j) : greatestFromSoFar[j - 1];
    linksByFrom[links[j].from].push_back(static_cast<std::uint32_t>(j));
  }
  for (const auto& group : linksByFrom) {
    // A named reference, not a structured binding: clang 14 cannot capture those.
    const std::string_view from = net.text(group.first);
    const auto& members = group.second;
    const auto stop = std::partition_point(
        greatestFromSoFar.begin(), greatestFromSoFar.end(),
        [&](std::uint32_t greatest) { return net.text(links[greatest].from) <= from; });
    const auto stopIndex = static_cast<std::uint32_t>(stop - greatestFromSoFar.begin());
    const auto begin = static_cast<std::uint32_t>(linkedTargets_.size());
    for (const std::uint32_t link : members) {
      if (link >= stopIndex) break;
      const std::uint32_t target = firstNodeOf(links[link].to, kPair);
      if (target != kAbsent) linkedTargets_.push_back(target);
    }
    linkedRange_.emplace(group.first, std::pair{begin, static_cast<std::uint32_t>(linkedTargets_.size())});
  }
}

void NetworkIndex::indexFamilies() {
  // A family leads from its word-key side (the "3" dropped, looked up as a
  // word) to its other side (a letter or pair), the from side tested first;
  // a family with no word-key side takes no part.  Which side is the key,
  // and what the key names, depends only on the text: worked out once per
  // text, in one pass over the texts rather than per family.
  const CompactNetwork& net = *net_;
  constexpr std::uint32_t kNotKey = 0xFFFFFFFEu;
  LargeArray<std::uint32_t> wordOfKey = largeVector(net.texts.size(), kNotKey);
  for (TextId t = 0; t < net.texts.size(); ++t) {
    const std::string_view text = net.text(t);
    if (text.empty() || text.front() != kWordKeyPrefix) continue;
    const std::optional<TextId> rest = net.texts.find(text.substr(1));
    wordOfKey[t] = rest ? firstNodeOf(*rest, kWord) : kAbsent;
  }
  const auto& families = net.families;
  familyEdges_.build(net.nodes.size(), families, [&](std::size_t j) -> EdgeGroups::Ends {
    const EdgeRecord& family = families[j];
    const std::uint32_t fromWord = wordOfKey[family.from];
    if (fromWord != kNotKey) return {fromWord, firstNodeOf(family.to, kPair)};
    const std::uint32_t toWord = wordOfKey[family.to];
    if (toWord != kNotKey) return {firstNodeOf(family.from, kPair), toWord};
    return {};
  });
}

std::uint32_t NetworkIndex::firstNode(std::string_view t, int k) const {
  const std::optional<TextId> id = net_->texts.find(t);
  return id ? firstNodeOf(*id, k) : kAbsent;
}

std::span<const std::uint32_t> NetworkIndex::linkedPositions(std::string_view s) const {
  const std::optional<TextId> id = net_->texts.find(s);
  if (!id) return {};
  const auto range = linkedRange_.find(*id);
  if (range == linkedRange_.end()) return {};
  return {linkedTargets_.data() + range->second.first, linkedTargets_.data() + range->second.second};
}

}  // namespace pairnet
