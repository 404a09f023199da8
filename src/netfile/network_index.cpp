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
  std::size_t textBytes = 0;
  for (const Node& node : nodes) textBytes += node.text().size();
  texts_.reserve(textBytes);
  textBegin_.reserve(nodes.size() + 1);
  textCells_ = largeVector(nodes.size(), TextCell{});
  for (std::size_t p = 0; p < nodes.size(); ++p) {
    const std::string& text = nodes[p].text();
    kinds_.push_back(nodes[p].kind());
    texts_.insert(texts_.end(), text.begin(), text.end());
    textBegin_.push_back(texts_.size());
    TextCell& cell = textCells_[p];
    if (text.size() <= TextCell::kInline) {
      std::copy(text.begin(), text.end(), cell.bytes);
      cell.size = static_cast<std::uint8_t>(text.size());
    } else {
      cell.size = TextCell::kLong;
    }
  }
  firstLetterOrPair_ = FirstPositions(nodes, [](int kind) { return kind <= kPair; });
  firstWord_ = FirstPositions(nodes, [](int kind) { return kind == kWord; });

  LargeArray<EdgeGroups::Ends> ends(links.size());
  std::vector<std::uint32_t> linkTarget(links.size());
  // For each link j, a link whose from is the greatest among links 0..j: the
  // walk for `s` stops at the first j where that from orders after `s`.
  std::vector<std::uint32_t> greatestFromSoFar(links.size());
  std::unordered_map<std::string_view, std::vector<std::uint32_t>> linksByFrom;
  for (std::size_t j = 0; j < links.size(); ++j) {
    const Link& link = links[j];
    linkTarget[j] = firstNode(link.to(), kPair);
    ends[j] = {firstNode(link.from(), kPair), linkTarget[j]};
    const bool newGreatest = j == 0 || links[greatestFromSoFar[j - 1]].from() < link.from();
    greatestFromSoFar[j] = newGreatest ? static_cast<std::uint32_t>(j) : greatestFromSoFar[j - 1];
    linksByFrom[link.from()].push_back(static_cast<std::uint32_t>(j));
  }
  linkEdges_.build(nodes.size(), ends, links);
  for (const auto& group : linksByFrom) {
    // A named reference, not a structured binding: clang 14 cannot capture those.
    const auto& from = group.first;
    const auto& members = group.second;
    const auto stop = std::partition_point(
        greatestFromSoFar.begin(), greatestFromSoFar.end(),
        [&](std::uint32_t greatest) { return std::string_view(links[greatest].from()) <= from; });
    const auto stopIndex = static_cast<std::uint32_t>(stop - greatestFromSoFar.begin());
    const auto begin = static_cast<std::uint32_t>(linkedTargets_.size());
    for (const std::uint32_t link : members) {
      if (link >= stopIndex) break;
      if (linkTarget[link] != kAbsent) linkedTargets_.push_back(linkTarget[link]);
    }
    linkedRange_.emplace(from, std::pair{begin, static_cast<std::uint32_t>(linkedTargets_.size())});
  }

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

std::span<const std::uint32_t> NetworkIndex::linkedPositions(std::string_view s) const {
  const auto range = linkedRange_.find(s);
  if (range == linkedRange_.end()) return {};
  return {linkedTargets_.data() + range->second.first, linkedTargets_.data() + range->second.second};
}

}  // namespace pairnet
