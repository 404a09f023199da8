// A network held compactly: each distinct text once in a TextTable, and the
// node, link and family records as small fixed-size structs that name their
// texts by id.  A dictionary-sized network has tens of millions of families;
// as strings they take gigabytes, as ids twelve bytes each.
//
// The records keep the order of their lists (learnt order, or file order
// for a loaded network) and carry exactly the texts, kinds and weights of
// the Node, Link and Family values they stand for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "network/flat_array.h"
#include "network/large_buffers.h"
#include "network/records.h"
#include "network/text_table.h"

namespace pairnet {

struct NodeRecord {
  TextId text;
  std::int32_t kind;
};

// A link (from, to, weight) or a family (from, to, weight).
struct EdgeRecord {
  TextId from;
  TextId to;
  float weight;
};

struct CompactNetwork {
  TextTable texts;
  FlatArray<NodeRecord> nodes;
  FlatArray<EdgeRecord> links;
  FlatArray<EdgeRecord> families;

  std::string_view text(TextId id) const { return texts.text(id); }

  Node node(std::size_t i) const;
  Link link(std::size_t i) const;
  Family family(std::size_t i) const;

  NodeList nodeList() const;
  LinkList linkList() const;
  FamilyList familyList() const;

  void appendNode(std::string_view text, int kind);
  void appendLink(std::string_view from, std::string_view to, float weight);
  void appendFamily(std::string_view from, std::string_view to, float weight);
};

// The same records, compact.
CompactNetwork compactNetwork(const NodeList& nodes, const LinkList& links, const FamilyList& families);

}  // namespace pairnet
