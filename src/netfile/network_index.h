// Lookup indexes over a network's records, so that the use side answers its
// searches without walking the lists.  Every answer equals the linear walk
// over the lists in list order: the first matching node, links in list
// order, edges of each source in list order.
//
// The indexes are built on text ids: the first node of each text is an array
// entry, not a table of strings.  An index is built once for a network and
// only read afterwards, so any number of threads may share it.
//
// Positions are indexes into the node records (and into a session's score
// arrays, which parallel them); kAbsent stands for "no such node".
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "network/compact_network.h"
#include "network/flat_array.h"
#include "network/large_buffers.h"
#include "network/sections.h"

namespace pairnet {

inline constexpr std::uint32_t kAbsent = 0xFFFFFFFFu;

// One outgoing edge of a source node: its destination node and its weight.
struct OutEdge {
  std::uint32_t target;
  float weight;
};

// The edges of one list (links or families) whose source and destination both
// name a node, grouped by source position; each group is in list order.
class EdgeGroups {
 public:
  // The source and destination positions of one edge (kAbsent: skipped).
  struct Ends {
    std::uint32_t source = kAbsent;
    std::uint32_t target = kAbsent;
  };
  // `endsOf(i)` gives the ends of edge i of `records`.
  template <typename EndsOf>
  void build(std::size_t nodeCount, const FlatArray<EdgeRecord>& records, EndsOf endsOf);

  std::span<const OutEdge> from(std::uint32_t source) const {
    return {edges_.data() + begin_[source], edges_.data() + begin_[source + 1]};
  }

  // The place in its list of the first and the last edge of a source's group
  // (a group that is not empty).  Contributions must be added to each
  // destination in list order; that decides which sources go first.
  std::uint32_t firstIndex(std::uint32_t source) const { return firstIndex_[source]; }
  std::uint32_t lastIndex(std::uint32_t source) const { return lastIndex_[source]; }

  // Whether the groups lie one after the other in the list (no group has an
  // edge between two edges of another), as in every learnt network: then
  // taking the sources in the order of their first edges adds everything in
  // list order, and the place of each edge need not be kept.
  bool grouped() const { return grouped_; }
  // The place in its list of the edge at `position` of the groups' edges
  // (only when not grouped()).
  std::uint32_t indexAt(std::size_t position) const { return indices_[position]; }
  std::size_t positionOf(const OutEdge& edge) const { return static_cast<std::size_t>(&edge - edges_.data()); }

  // Sources with an edge whose weight is not finite: even a zero score times
  // such a weight changes its destination, so these always take part.
  std::span<const std::uint32_t> alwaysSources() const { return alwaysSources_.span(); }

  // The groups as sections "<prefix>.*" of a compiled file, and groups that
  // view them; see NetworkIndex::viewSections for what is checked.
  void saveSections(SectionSink& sink, const std::string& prefix) const;
  bool viewSections(const SectionSource& source, const std::string& prefix, std::size_t nodeCount,
                    std::size_t recordCount, ElementCheck check);

 private:
  FlatArray<std::uint32_t> begin_ = FlatArray<std::uint32_t>(1, 0);
  FlatArray<OutEdge> edges_;
  FlatArray<std::uint32_t> firstIndex_;
  FlatArray<std::uint32_t> lastIndex_;
  bool grouped_ = true;
  FlatArray<std::uint32_t> indices_;  // empty when grouped_
  FlatArray<std::uint32_t> alwaysSources_;
};

class NetworkIndex {
 public:
  // Indexes `net`, which must outlive the index unchanged.
  explicit NetworkIndex(const CompactNetwork& net);

  // The index as sections "index.*" of a compiled file, and an index over
  // `net` that views them in place.  Viewing checks that every array has the
  // length `net` calls for and that the edge groups' bounds are in order
  // (so that no range read later leaves its array); what the elements say
  // is trusted: the container's checksums stand for it.  The bounds are
  // checked only with ElementCheck::kWhole.
  void saveSections(SectionSink& sink) const;
  static std::unique_ptr<const NetworkIndex> viewSections(const SectionSource& source, const CompactNetwork& net,
                                                          ElementCheck check = ElementCheck::kWhole);

  // The first node with text `t` whose kind is exactly 3 (k = 3) or at most 2
  // (any other k).
  std::uint32_t firstNode(std::string_view t, int k) const;
  std::uint32_t firstNodeOf(TextId t, int k) const {
    return k == kWord ? firstWord_[t] : firstLetterOrPair_[t];
  }

  // The nodes that the ordered walk over the links for `s` reaches: for the
  // links whose from equals `s` before the first link whose from orders
  // after `s`, in list order, the first node of kind at most 2 named by the
  // link's to (links whose to names none are left out).
  std::span<const std::uint32_t> linkedPositions(std::string_view s) const;

  // What recognition asks of a linked node, side by side with the others of
  // its list: the nodes linked from a letter lie all over the store, and
  // their texts are read for every letter of every word.
  struct LinkedText {
    char first;          // the text's first byte, 0 when it is empty
    char second;         // its second, 0 when it is shorter
    std::uint8_t size;   // its size, 255 for any longer
    std::uint8_t isPair; // 1 when the node is of kind 2
  };
  // linkedPositions(s) and the LinkedText of each, in the same order.
  struct Linked {
    std::span<const std::uint32_t> positions;
    std::span<const LinkedText> texts;
  };
  Linked linkedWithTexts(std::string_view s) const;

  int kindAt(std::uint32_t position) const { return net_->nodes[position].kind; }
  // Whether the node at `position` is a word (kind 3), from one byte per
  // node: rankings over a dictionary ask it of every node.
  bool isWordAt(std::uint32_t position) const { return isWord_[position] != 0; }
  const std::uint8_t* wordFlags() const { return isWord_.data(); }
  std::string_view textAt(std::uint32_t position) const { return net_->text(net_->nodes[position].text); }

  // The text of each node in one 16-byte cell, whole when it is short: a
  // rating line reads tens of thousands of texts in an order unrelated to
  // the store, and one cell is one memory access.
  struct TextCell {
    static constexpr std::size_t kInline = 15;
    char bytes[kInline];  // the text when it fits, padded with NULs
    std::uint8_t size;    // the text's size when it fits, kLong otherwise
    static constexpr std::uint8_t kLong = 0xFF;
  };
  const TextCell& textCellAt(std::uint32_t position) const { return textCells_[position]; }

  const EdgeGroups& linkEdges() const { return linkEdges_; }
  const EdgeGroups& familyEdges() const { return familyEdges_; }

 private:
  // visit(name, array) for each array of the index itself (not the edge
  // groups) and the name of its section, until one gives false: the one
  // list that saving and viewing both follow.
  template <typename Index, typename Visit>
  static bool forEachSection(Index& index, const Visit& visit);

  struct ViewTag {};
  NetworkIndex(const CompactNetwork& net, ViewTag) : net_(&net) {}
  void indexNodes();
  void indexLinks();
  void indexFamilies();

  const CompactNetwork* net_;
  FlatArray<std::uint32_t> firstLetterOrPair_;  // by text id
  FlatArray<std::uint32_t> firstWord_;          // by text id
  FlatArray<TextCell> textCells_;
  FlatArray<std::uint8_t> isWord_;
  // linkedPositions of each text as a from, as a range of linkedTargets_
  // (empty for a text that is no link's from).
  struct LinkedRange {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
  };
  FlatArray<LinkedRange> linkedRange_;  // by text id
  FlatArray<std::uint32_t> linkedTargets_;
  FlatArray<LinkedText> linkedTexts_;  // per entry of linkedTargets_
  EdgeGroups linkEdges_;
  EdgeGroups familyEdges_;
};

}  // namespace pairnet
