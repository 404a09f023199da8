#include "netfile/network_index.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "netfile/large_buffers.h"

namespace pairnet {

namespace {

std::uint64_t hashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

}  // namespace

FirstPositions::FirstPositions(const NodeList& nodes, bool (*accepts)(int kind)) : nodes_(&nodes) {
  std::size_t capacity = 16;
  while (capacity < 2 * nodes.size()) capacity *= 2;
  slots_ = largeVector(capacity, Slot{});
  mask_ = capacity - 1;
  for (std::size_t p = 0; p < nodes.size(); ++p) {
    if (!accepts(nodes[p].kind())) continue;
    const std::string& text = nodes[p].text();
    const std::uint64_t hash = hashOf(text);
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.position == kAbsent) {
        slot = Slot{tag, static_cast<std::uint32_t>(p)};
        break;
      }
      if (slot.tag == tag && nodes[slot.position].text() == text) break;  // keeps the first
    }
  }
}

std::uint32_t FirstPositions::find(std::string_view text) const {
  if (slots_.empty()) return kAbsent;
  const std::uint64_t hash = hashOf(text);
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
    const Slot& slot = slots_[i];
    if (slot.position == kAbsent) return kAbsent;
    if (slot.tag == tag && (*nodes_)[slot.position].text() == text) return slot.position;
  }
}

template <typename Records>
void EdgeGroups::build(std::size_t nodeCount, const LargeArray<Ends>& ends, const Records& records) {
  begin_.assign(nodeCount + 1, 0);
  std::vector<bool> always(nodeCount, false);
  for (std::size_t i = 0; i < ends.size(); ++i) {
    if (ends[i].source == kAbsent || ends[i].target == kAbsent) continue;
    ++begin_[ends[i].source + 1];
    if (!std::isfinite(records[i].weight())) always[ends[i].source] = true;
  }
  for (std::size_t p = 0; p < nodeCount; ++p) begin_[p + 1] += begin_[p];
  edges_ = largeVector(std::size_t{begin_[nodeCount]}, OutEdge{});
  LargeArray<std::uint32_t> next(begin_.begin(), begin_.end() - 1);
  for (std::size_t i = 0; i < ends.size(); ++i) {
    if (ends[i].source == kAbsent || ends[i].target == kAbsent) continue;
    edges_[next[ends[i].source]++] = OutEdge{static_cast<std::uint32_t>(i), ends[i].target, records[i].weight()};
  }
  alwaysSources_.clear();
  for (std::size_t p = 0; p < nodeCount; ++p) {
    if (always[p]) alwaysSources_.push_back(static_cast<std::uint32_t>(p));
  }
}

NetworkIndex::NetworkIndex(const NodeList& nodes, const LinkList& links, const FamilyList& families,
                           std::uint64_t generation)
    : generation_(generation),
      nodeCount_(nodes.size()),
      linkCount_(links.size()),
      familyCount_(families.size()) {
  kinds_.reserve(nodes.size());
  for (const Node& node : nodes) kinds_.push_back(node.kind());
  firstLetterOrPair_ = FirstPositions(nodes, [](int kind) { return kind <= kPair; });
  firstWord_ = FirstPositions(nodes, [](int kind) { return kind == kWord; });

  LargeArray<EdgeGroups::Ends> ends(links.size());
  linkTarget_.resize(links.size());
  greatestFromSoFar_.resize(links.size());
  for (std::size_t j = 0; j < links.size(); ++j) {
    const Link& link = links[j];
    linkTarget_[j] = firstNode(link.to(), kPair);
    ends[j] = {firstNode(link.from(), kPair), linkTarget_[j]};
    const bool newGreatest = j == 0 || links[greatestFromSoFar_[j - 1]].from() < link.from();
    greatestFromSoFar_[j] = newGreatest ? static_cast<std::uint32_t>(j) : greatestFromSoFar_[j - 1];
    linksByFrom_[link.from()].push_back(static_cast<std::uint32_t>(j));
  }
  linkEdges_.build(nodes.size(), ends, links);

  // A family leads from its word-key side (the "3" dropped, looked up as a
  // word) to its other side (a letter or pair), the from side tested first;
  // a family with no word-key side takes no part.
  ends = largeVector(families.size(), EdgeGroups::Ends{});
  std::string_view lastFrom;
  std::uint32_t lastSource = kAbsent;
  bool haveLast = false;
  for (std::size_t j = 0; j < families.size(); ++j) {
    const Family& family = families[j];
    std::string_view a = family.from();
    std::string_view b = family.to();
    int kindA = kPair;
    int kindB = kPair;
    if (!a.empty() && a.front() == kWordKeyPrefix) {
      a.remove_prefix(1);
      kindA = kWord;
    } else if (!b.empty() && b.front() == kWordKeyPrefix) {
      b.remove_prefix(1);
      kindB = kWord;
    } else {
      continue;
    }
    // Learnt files list each from text's families together: look it up once.
    if (!haveLast || family.from() != lastFrom) {
      lastFrom = family.from();
      lastSource = firstNode(a, kindA);
      haveLast = true;
    }
    ends[j] = {lastSource, firstNode(b, kindB)};
  }
  familyEdges_.build(nodes.size(), ends, families);
}

bool NetworkIndex::covers(const NodeList& nodes, const LinkList& links,
                          const FamilyList& families) const {
  return nodes.size() == nodeCount_ && links.size() == linkCount_ && families.size() == familyCount_;
}

std::uint32_t NetworkIndex::firstNode(std::string_view t, int k) const {
  return k == kWord ? firstWord_.find(t) : firstLetterOrPair_.find(t);
}

std::vector<std::uint32_t> NetworkIndex::linksFrom(std::string_view s, const LinkList& links) const {
  const auto group = linksByFrom_.find(s);
  if (group == linksByFrom_.end()) return {};
  // The first link at which the greatest from so far orders after `s`.
  const auto stop = std::partition_point(
      greatestFromSoFar_.begin(), greatestFromSoFar_.end(),
      [&](std::uint32_t greatest) { return std::string_view(links[greatest].from()) <= s; });
  const auto stopIndex = static_cast<std::uint32_t>(stop - greatestFromSoFar_.begin());
  const auto& members = group->second;
  return {members.begin(), std::lower_bound(members.begin(), members.end(), stopIndex)};
}

}  // namespace pairnet
