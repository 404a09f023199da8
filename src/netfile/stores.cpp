/*
 * Keeps the loaded lists and one index over them; networkIndex() rebuilds that index whenever it
 * no longer covers the lists.
 */
#include "netfile/stores.h"

#include "netfile/network_index.h"

namespace pairnet {

NodeList networkNodes;
LinkList networkLinks;
FamilyList networkFamilies;
int certainty = 0;

namespace {
NetworkIndex& indexStore() {
  static NetworkIndex index;
  return index;
}
std::uint64_t lastGeneration = 0;
}  // namespace

void rebuildNetworkIndex() {
  // The old index holds views into the lists: drop it before building anew.
  indexStore() = NetworkIndex();
  // The pre-increment gives each build a new generation number, the first being 1.
  indexStore() = NetworkIndex(networkNodes, networkLinks, networkFamilies, ++lastGeneration);
}

void installNetwork(NodeList nodes, LinkList links, FamilyList families) {
  networkNodes = std::move(nodes);
  networkLinks = std::move(links);
  networkFamilies = std::move(families);
  rebuildNetworkIndex();
}

// The reference names the one shared index, so a later rebuild changes what it shows.
const NetworkIndex& networkIndex() {
  if (!indexStore().covers(networkNodes, networkLinks, networkFamilies)) rebuildNetworkIndex();
  return indexStore();
}

}  // namespace pairnet
