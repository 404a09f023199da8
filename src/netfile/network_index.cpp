/*
 * Turns the record lists of a network into arrays for lookup by node position or text id. Nodes
 * are indexed first, then links and families are resolved to pairs of nodes and grouped by source
 * in an EdgeGroups each. Links also get a second form, the list of targets for each from text. The
 * finished arrays can be saved as named sections and later viewed in place of a rebuild, in which
 * case their lengths are checked against the network they are used with.
 */
#include "netfile/network_index.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace pairnet {

// Lays the edges out in one array, grouped by source, with begin[p] to begin[p + 1] as the group
// of node p. `endsOf` is called twice for each record and must give the same answer both times, or
// the second pass would write outside the room counted by the first. A record with an absent end
// gives no edge in either pass.
template <typename EndsOf>
void EdgeGroups::build(std::size_t nodeCount, const FlatArray<EdgeRecord>& records, EndsOf endsOf) {
  // Two passes over the records (count, then place) instead of keeping the
  // ends of every edge: a dictionary has tens of millions of families.
  LargeArray<std::uint32_t> begin(nodeCount + 1, 0);
  // kAbsent here marks a node without edges; its lastIndex stays 0 and means nothing.
  LargeArray<std::uint32_t> firstIndex(nodeCount, kAbsent);
  LargeArray<std::uint32_t> lastIndex(nodeCount, 0);
  std::vector<bool> always(nodeCount, false);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Ends ends = endsOf(i);
    if (ends.source == kAbsent || ends.target == kAbsent) continue;
    ++begin[ends.source + 1];
    if (firstIndex[ends.source] == kAbsent) firstIndex[ends.source] = static_cast<std::uint32_t>(i);
    lastIndex[ends.source] = static_cast<std::uint32_t>(i);
    // One infinite or NaN weight is enough to put the source on the always list.
    if (!std::isfinite(records[i].weight)) always[ends.source] = true;
  }
  // Counts sit one place higher than their node, so a running sum turns them into starts. Edges
  // from nodes 0, 2 and 0 of three nodes give 0, 2, 0, 1 and then 0, 2, 2, 3: node 0 owns places 0
  // and 1, node 1 none, node 2 place 2.
  for (std::size_t p = 0; p < nodeCount; ++p) begin[p + 1] += begin[p];
  LargeArray<OutEdge> edges = largeVector(std::size_t{begin[nodeCount]}, OutEdge{});

  // Grouped when the groups, taken in the order of their first edges, never
  // overlap.
  std::vector<std::uint32_t> sources;
  for (std::uint32_t p = 0; p < nodeCount; ++p) {
    if (firstIndex[p] != kAbsent) sources.push_back(p);
  }
  std::sort(sources.begin(), sources.end(),
            [&](std::uint32_t a, std::uint32_t b) { return firstIndex[a] < firstIndex[b]; });
  // Sources 5, 5, 7 are grouped, since the last record of 5 is number 1 and the first of 7 is
  // number 2. Sources 5, 7, 5 are not: 5 ends at 2, after 7 began at 1.
  bool grouped = true;
  for (std::size_t k = 1; k < sources.size() && grouped; ++k) {
    grouped = lastIndex[sources[k - 1]] < firstIndex[sources[k]];
  }
  LargeArray<std::uint32_t> indices;
  // Records out of group order need their numbers kept beside the edges. That takes at least three
  // edges, so an empty array can stand for "grouped" when the sections are viewed again.
  if (!grouped) indices = largeVector(edges.size(), std::uint32_t{0});

  // The next free place of each group. Filling in record order keeps the edges of one source in
  // file order.
  LargeArray<std::uint32_t> next(begin.begin(), begin.end() - 1);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Ends ends = endsOf(i);
    if (ends.source == kAbsent || ends.target == kAbsent) continue;
    const std::uint32_t position = next[ends.source]++;
    edges[position] = OutEdge{ends.target, records[i].weight};
    if (!grouped) indices[position] = static_cast<std::uint32_t>(i);
  }
  LargeArray<std::uint32_t> alwaysSources;
  for (std::size_t p = 0; p < nodeCount; ++p) {
    if (always[p]) alwaysSources.push_back(static_cast<std::uint32_t>(p));
  }
  begin_ = std::move(begin);
  edges_ = std::move(edges);
  firstIndex_ = std::move(firstIndex);
  lastIndex_ = std::move(lastIndex);
  grouped_ = grouped;
  indices_ = std::move(indices);
  alwaysSources_ = std::move(alwaysSources);
}

// Only a pointer to `net` is kept, so the network must outlive the index. Links and families turn
// texts into nodes through firstNodeOf, so the per-text tables are filled before them.
NetworkIndex::NetworkIndex(const CompactNetwork& net) : net_(&net) {
  indexNodes();
  indexLinks();
  indexFamilies();
}

// Fills one table per text, where kAbsent stays for a text without a node of the kind, and two per
// node. A text may belong to a word and to a letter or pair at once, hence separate tables for
// them.
void NetworkIndex::indexNodes() {
  const CompactNetwork& net = *net_;
  LargeArray<std::uint32_t> firstLetterOrPair = largeVector(net.texts.size(), kAbsent);
  LargeArray<std::uint32_t> firstWord = largeVector(net.texts.size(), kAbsent);
  LargeArray<TextCell> textCells = largeVector(net.nodes.size(), TextCell{});
  LargeArray<std::uint8_t> isWord = largeVector(net.nodes.size(), std::uint8_t{0});
  // Walked from the back, so that the first node of a text is the one that stays.
  for (std::size_t p = net.nodes.size(); p-- > 0;) {
    const NodeRecord& node = net.nodes[p];
    if (node.kind == kWord) {
      firstWord[node.text] = static_cast<std::uint32_t>(p);
      isWord[p] = 1;
    } else if (node.kind <= kPair) {
      firstLetterOrPair[node.text] = static_cast<std::uint32_t>(p);
    }
    const std::string_view text = net.text(node.text);
    TextCell& cell = textCells[p];
    if (text.size() <= TextCell::kInline) {
      std::copy(text.begin(), text.end(), cell.bytes);
      cell.size = static_cast<std::uint8_t>(text.size());
    } else {
      // A long text leaves no bytes in its cell, only this mark; its content has to be read from
      // the network.
      cell.size = TextCell::kLong;
    }
  }
  firstLetterOrPair_ = std::move(firstLetterOrPair);
  firstWord_ = std::move(firstWord);
  textCells_ = std::move(textCells);
  isWord_ = std::move(isWord);
}

// Besides the grouped edges, stores for each from text the targets that a walk over the links in
// file order would collect before it stops.
void NetworkIndex::indexLinks() {
  const CompactNetwork& net = *net_;
  const auto& links = net.links;
  linkEdges_.build(net.nodes.size(), links, [&](std::size_t j) {
    return EdgeGroups::Ends{firstNodeOf(links[j].from, kPair), firstNodeOf(links[j].to, kPair)};
  });
  // For each link j, a link whose from is the greatest among links 0..j: the
  // walk for `s` stops at the first j where that from orders after `s`.
  std::vector<std::uint32_t> greatestFromSoFar(links.size());
  // The link numbers under each text are ascending, which the early break further down depends on.
  std::unordered_map<TextId, std::vector<std::uint32_t>> linksByFrom;
  for (std::size_t j = 0; j < links.size(); ++j) {
    const bool newGreatest = j == 0 || net.text(links[greatestFromSoFar[j - 1]].from) < net.text(links[j].from);
    greatestFromSoFar[j] = newGreatest ? static_cast<std::uint32_t>(j) : greatestFromSoFar[j - 1];
    linksByFrom[links[j].from].push_back(static_cast<std::uint32_t>(j));
  }
  LargeArray<LinkedRange> linkedRange(net.texts.size(), LinkedRange{});
  LargeArray<std::uint32_t> linkedTargets;
  for (const auto& group : linksByFrom) {
    // A named reference, not a structured binding: clang 14 cannot capture those.
    const std::string_view from = net.text(group.first);
    const auto& members = group.second;
    // The greatest from never decreases along the links, so the stop can be found by binary
    // search. With from texts b, a, d, c the greatest so far is b, b, d, d. The walk for c stops
    // at link 2 and never reaches its own link 3, the walk for a stops at once, and b keeps its
    // link 0.
    const auto stop = std::partition_point(
        greatestFromSoFar.begin(), greatestFromSoFar.end(),
        [&](std::uint32_t greatest) { return net.text(links[greatest].from) <= from; });
    const auto stopIndex = static_cast<std::uint32_t>(stop - greatestFromSoFar.begin());
    const auto begin = static_cast<std::uint32_t>(linkedTargets.size());
    for (const std::uint32_t link : members) {
      if (link >= stopIndex) break;
      const std::uint32_t target = firstNodeOf(links[link].to, kPair);
      if (target != kAbsent) linkedTargets.push_back(target);
    }
    // The map yields its groups in no fixed order, but each is appended in one piece, so a begin
    // and an end describe it fully.
    linkedRange[group.first] = LinkedRange{begin, static_cast<std::uint32_t>(linkedTargets.size())};
  }
  // Runs parallel to linkedTargets and spares a reader the trip to the node and its text. A pair
  // "ab" gives 'a', 'b', 2 and 1; a text of 300 bytes has its size capped at 255.
  LargeArray<LinkedText> linkedTexts(linkedTargets.size());
  for (std::size_t j = 0; j < linkedTargets.size(); ++j) {
    const std::uint32_t node = linkedTargets[j];
    const std::string_view text = net.text(net.nodes[node].text);
    linkedTexts[j] = LinkedText{text.empty() ? '\0' : text[0], text.size() < 2 ? '\0' : text[1],
                                static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), 255)),
                                static_cast<std::uint8_t>(net.nodes[node].kind == kPair ? 1 : 0)};
  }
  linkedRange_ = std::move(linkedRange);
  linkedTargets_ = std::move(linkedTargets);
  linkedTexts_ = std::move(linkedTexts);
}

void NetworkIndex::indexFamilies() {
  // A family leads from its word-key side (the "3" dropped, looked up as a
  // word) to its other side (a letter or pair), the from side tested first;
  // a family with no word-key side takes no part.  Which side is the key,
  // and what the key names, depends only on the text: worked out once per
  // text, in one pass over the texts rather than per family.
  const CompactNetwork& net = *net_;
  // Must differ from kAbsent: kNotKey says the text is no word key, kAbsent that it is a key whose
  // word has no node.
  constexpr std::uint32_t kNotKey = 0xFFFFFFFEu;
  LargeArray<std::uint32_t> wordOfKey = largeVector(net.texts.size(), kNotKey);
  for (TextId t = 0; t < net.texts.size(); ++t) {
    const std::string_view text = net.text(t);
    if (text.empty() || text.front() != kWordKeyPrefix) continue;
    // For "3cat" this looks up "cat". The lookup is by text, so a word that occurs nowhere in the
    // network gives kAbsent.
    const std::optional<TextId> rest = net.texts.find(text.substr(1));
    wordOfKey[t] = rest ? firstNodeOf(*rest, kWord) : kAbsent;
  }
  const auto& families = net.families;
  familyEdges_.build(net.nodes.size(), families, [&](std::size_t j) -> EdgeGroups::Ends {
    const EdgeRecord& family = families[j];
    const std::uint32_t fromWord = wordOfKey[family.from];
    // A key on the from side settles the matter even when its word is absent; the family is then
    // dropped by build() and its other side is not tried.
    if (fromWord != kNotKey) return {fromWord, firstNodeOf(family.to, kPair)};
    const std::uint32_t toWord = wordOfKey[family.to];
    if (toWord != kNotKey) return {firstNodeOf(family.from, kPair), toWord};
    return {};
  });
}

// A text unknown to the network gives the same kAbsent as a known text without a fitting node.
std::uint32_t NetworkIndex::firstNode(std::string_view t, int k) const {
  const std::optional<TextId> id = net_->texts.find(t);
  return id ? firstNodeOf(*id, k) : kAbsent;
}

std::span<const std::uint32_t> NetworkIndex::linkedPositions(std::string_view s) const {
  return linkedWithTexts(s).positions;
}

// Both spans use the same range, so element i of one describes element i of the other. They point
// into the index's arrays and are valid only as long as it is.
NetworkIndex::Linked NetworkIndex::linkedWithTexts(std::string_view s) const {
  const std::optional<TextId> id = net_->texts.find(s);
  if (!id) return {};
  const LinkedRange range = linkedRange_[*id];
  return {{linkedTargets_.data() + range.begin, linkedTargets_.data() + range.end},
          {linkedTexts_.data() + range.begin, linkedTexts_.data() + range.end}};
}

}  // namespace pairnet

namespace pairnet {

// Section names are the prefix plus a suffix, such as "links.begin", and viewSections() must ask
// for the same ones. grouped_ is not saved, as it follows from whether the places are empty.
void EdgeGroups::saveSections(SectionSink& sink, const std::string& prefix) const {
  sink.add(prefix + ".begin", begin_);
  sink.add(prefix + ".edges", edges_);
  sink.add(prefix + ".first", firstIndex_);
  sink.add(prefix + ".last", lastIndex_);
  sink.add(prefix + ".places", indices_);
  sink.add(prefix + ".always", alwaysSources_);
}

bool EdgeGroups::viewSections(const SectionSource& source, const std::string& prefix, std::size_t nodeCount,
                              std::size_t recordCount, ElementCheck check) {
  if (!source.view(prefix + ".begin", begin_) || !source.view(prefix + ".edges", edges_) ||
      !source.view(prefix + ".first", firstIndex_) || !source.view(prefix + ".last", lastIndex_) ||
      !source.view(prefix + ".places", indices_) || !source.view(prefix + ".always", alwaysSources_)) {
    return false;
  }
  // The length of begin_ is tested first: it makes front() and back() valid. A record gives at
  // most one edge, which bounds the edges by the record count.
  if (begin_.size() != nodeCount + 1 || firstIndex_.size() != nodeCount || lastIndex_.size() != nodeCount ||
      begin_.front() != 0 || begin_.back() != edges_.size() || edges_.size() > recordCount) {
    return false;
  }
  // Walking the starts costs time for each node, so it happens only for a whole check; otherwise
  // the loop ends before its first step.
  for (std::size_t p = 0; check == ElementCheck::kWhole && p < nodeCount; ++p) {
    if (begin_[p] > begin_[p + 1]) return false;
  }
  grouped_ = indices_.empty();
  return grouped_ || indices_.size() == edges_.size();
}

// One list of names and arrays for both saving and viewing, so the two cannot drift apart. `Index`
// is const when saving and mutable when viewing. The chain stops at the first visit that returns
// false, which is why the saving visitor returns true.
template <typename Index, typename Visit>
bool NetworkIndex::forEachSection(Index& x, const Visit& visit) {
  return visit("index.firstlp", x.firstLetterOrPair_) && visit("index.firstword", x.firstWord_) &&
         visit("index.cells", x.textCells_) && visit("index.isword", x.isWord_) &&
         visit("index.linkrange", x.linkedRange_) && visit("index.linked", x.linkedTargets_) &&
         visit("index.linkedtext", x.linkedTexts_);
}

void NetworkIndex::saveSections(SectionSink& sink) const {
  forEachSection(*this, [&](std::string_view name, const auto& array) {
    sink.add(name, array);
    return true;
  });
  linkEdges_.saveSections(sink, "links");
  familyEdges_.saveSections(sink, "families");
}

// Builds nothing: the tagged constructor leaves the arrays to be pointed at the source's sections.
// Null is returned when a section cannot be viewed or its length does not fit `net`.
std::unique_ptr<const NetworkIndex> NetworkIndex::viewSections(const SectionSource& source,
                                                               const CompactNetwork& net, ElementCheck check) {
  std::unique_ptr<NetworkIndex> index(new NetworkIndex(net, ViewTag{}));
  const std::size_t texts = net.texts.size();
  const std::size_t nodes = net.nodes.size();
  if (!forEachSection(*index, [&](std::string_view name, auto& array) { return source.view(name, array); }) ||
      !index->linkEdges_.viewSections(source, "links", nodes, net.links.size(), check) ||
      !index->familyEdges_.viewSections(source, "families", nodes, net.families.size(), check)) {
    return nullptr;
  }
  if (index->firstLetterOrPair_.size() != texts || index->firstWord_.size() != texts ||
      index->textCells_.size() != nodes || index->isWord_.size() != nodes || index->linkedRange_.size() != texts ||
      index->linkedTexts_.size() != index->linkedTargets_.size()) {
    return nullptr;
  }
  if (check == ElementCheck::kLengths) return index;
  // linkedWithTexts() makes spans from these ranges without a test of its own, so each must lie in
  // order and within the targets. The texts were found above to be equally long.
  for (const LinkedRange& range : index->linkedRange_) {
    if (range.begin > range.end || range.end > index->linkedTargets_.size()) return nullptr;
  }
  return index;
}

}  // namespace pairnet
