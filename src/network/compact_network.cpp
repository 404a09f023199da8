/*
 * Converts between records that carry their own strings and records that name texts by id. The
 * append methods intern each text in the one table shared by nodes, links and families and store
 * the ids. node(), link() and family() look the ids up again and build full values, which the list
 * methods collect in record order.
 */
#include "network/compact_network.h"

#include <string>

namespace pairnet {

// Builds a new string from the table's view; `i` must be below nodes.size().
Node CompactNetwork::node(std::size_t i) const {
  return Node(std::string(text(nodes[i].text)), nodes[i].kind);
}

Link CompactNetwork::link(std::size_t i) const {
  const EdgeRecord& r = links[i];
  return Link(std::string(text(r.from)), std::string(text(r.to)), r.weight);
}

Family CompactNetwork::family(std::size_t i) const {
  const EdgeRecord& r = families[i];
  return Family(std::string(text(r.from)), std::string(text(r.to)), r.weight);
}

NodeList CompactNetwork::nodeList() const {
  NodeList list;
  list.reserve(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) list.push_back(node(i));
  return list;
}

LinkList CompactNetwork::linkList() const {
  LinkList list;
  list.reserve(links.size());
  for (std::size_t i = 0; i < links.size(); ++i) list.push_back(link(i));
  return list;
}

FamilyList CompactNetwork::familyList() const {
  FamilyList list;
  list.reserve(families.size());
  for (std::size_t i = 0; i < families.size(); ++i) list.push_back(family(i));
  return list;
}

void CompactNetwork::appendNode(std::string_view text, int kind) {
  appendLarge(nodes, NodeRecord{texts.intern(text), kind});
}

void CompactNetwork::appendLink(std::string_view from, std::string_view to, float weight) {
  // `from` is interned before `to`, so new texts enter the table in the order the record names
  // them.
  const TextId f = texts.intern(from);
  appendLarge(links, EdgeRecord{f, texts.intern(to), weight});
}

void CompactNetwork::appendFamily(std::string_view from, std::string_view to, float weight) {
  const TextId f = texts.intern(from);
  appendLarge(families, EdgeRecord{f, texts.intern(to), weight});
}

CompactNetwork compactNetwork(const NodeList& nodes, const LinkList& links, const FamilyList& families) {
  CompactNetwork net;
  reserveLarge(net.nodes, nodes.size());
  reserveLarge(net.links, links.size());
  reserveLarge(net.families, families.size());
  // Nodes go first, so their texts enter the table ahead of those that only links or families
  // name.
  for (const Node& node : nodes) net.appendNode(node.text(), node.kind());
  for (const Link& link : links) net.appendLink(link.from(), link.to(), link.weight());
  for (const Family& family : families) net.appendFamily(family.from(), family.to(), family.weight());
  return net;
}

}  // namespace pairnet
