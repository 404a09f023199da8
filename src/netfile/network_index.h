// Lookup indexes over the process-wide stores, so that the use side answers
// its searches without walking the lists.  Every answer equals the linear walk
// over the lists in list order: the first matching node, links in list order,
// edges of each source in list order.
//
// Positions are indexes into networkNodes (and into the activation's score
// arrays, which parallel it); kAbsent stands for "no such node".
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "netfile/large_buffers.h"
#include "network/records.h"

namespace pairnet {

inline constexpr std::uint32_t kAbsent = 0xFFFFFFFFu;

// One outgoing edge of a source node: the edge's place in its list (which
// decides the order in which contributions are added), its destination node
// and its weight.
struct OutEdge {
  std::uint32_t index;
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
  // `ends` holds one entry per edge of `records` (links or families).
  template <typename Records>
  void build(std::size_t nodeCount, const LargeArray<Ends>& ends, const Records& records);

  std::span<const OutEdge> from(std::uint32_t source) const {
    return {edges_.data() + begin_[source], edges_.data() + begin_[source + 1]};
  }

  // Sources with an edge whose weight is not finite: even a zero score times
  // such a weight changes its destination, so these always take part.
  const std::vector<std::uint32_t>& alwaysSources() const { return alwaysSources_; }

 private:
  LargeArray<std::uint32_t> begin_ = LargeArray<std::uint32_t>(1, 0);
  LargeArray<OutEdge> edges_;
  std::vector<std::uint32_t> alwaysSources_;
};

// The first position of each text among the nodes of some kinds: an open
// addressing table, since a dictionary-sized load asks it millions of times.
class FirstPositions {
 public:
  FirstPositions() = default;
  // Indexes the nodes of `nodes` whose kind `accepts`; keeps a pointer to
  // `nodes`, which must outlive this table unchanged.
  FirstPositions(const NodeList& nodes, bool (*accepts)(int kind));

  std::uint32_t find(std::string_view text) const;

 private:
  struct Slot {
    std::uint32_t tag = 0;
    std::uint32_t position = kAbsent;
  };
  const NodeList* nodes_ = nullptr;
  LargeArray<Slot> slots_;
  std::size_t mask_ = 0;
};

class NetworkIndex {
 public:
  NetworkIndex() = default;
  NetworkIndex(const NodeList& nodes, const LinkList& links, const FamilyList& families,
               std::uint64_t generation);

  // Changes with every rebuild; the activation clears its scores on a change.
  std::uint64_t generation() const { return generation_; }
  bool covers(const NodeList& nodes, const LinkList& links, const FamilyList& families) const;

  // The first node with text `t` whose kind is exactly 3 (k = 3) or at most 2
  // (any other k).
  std::uint32_t firstNode(std::string_view t, int k) const;

  // The nodes that the ordered walk over the links for `s` reaches: for the
  // links whose from equals `s` before the first link whose from orders
  // after `s`, in list order, the first node of kind at most 2 named by the
  // link's to (links whose to names none are left out).
  std::span<const std::uint32_t> linkedPositions(std::string_view s) const;

  // The kind of the node at `position`, from a compact copy.
  int kindAt(std::uint32_t position) const { return kinds_[position]; }

  // The text of the node at `position`, from a compact copy.
  std::string_view textAt(std::uint32_t position) const {
    return {texts_.data() + textBegin_[position], textBegin_[position + 1] - textBegin_[position]};
  }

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
  std::uint64_t generation_ = 0;
  std::size_t nodeCount_ = 0;
  std::size_t linkCount_ = 0;
  std::size_t familyCount_ = 0;
  LargeArray<int> kinds_;
  LargeArray<char> texts_;
  LargeArray<TextCell> textCells_;
  LargeArray<std::size_t> textBegin_ = LargeArray<std::size_t>(1, 0);
  FirstPositions firstLetterOrPair_;
  FirstPositions firstWord_;
  // linkedPositions of each from text, as a range of linkedTargets_.
  std::unordered_map<std::string_view, std::pair<std::uint32_t, std::uint32_t>> linkedRange_;
  std::vector<std::uint32_t> linkedTargets_;
  EdgeGroups linkEdges_;
  EdgeGroups familyEdges_;
};

// The index of networkNodes, networkLinks and networkFamilies.  Rebuilt by
// rebuildNetworkIndex(); rebuilt here as well when a list's size no longer
// matches, so that a forgotten rebuild cannot point past a list.
const NetworkIndex& networkIndex();

}  // namespace pairnet
