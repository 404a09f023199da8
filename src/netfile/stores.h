// The process-wide stores of the use side: the loaded network and the
// certainty of the last rating.  They live for the whole process, start empty
// (certainty 0) and are reached directly by every use-side operation.
//
// The lists hold the records in file order.  Activation scores are not kept in
// the node records (see recognition/activation.h); node records in
// networkNodes always carry the score 0.
#pragma once

#include "network/records.h"

namespace pairnet {

extern NodeList networkNodes;
extern LinkList networkLinks;
extern FamilyList networkFamilies;
extern int certainty;

// Rebuilds the lookup indexes over the three lists and clears every
// activation score.  Call it after changing any of the lists by hand.
void rebuildNetworkIndex();

// Replaces the three lists, then rebuilds the indexes.  certainty is kept.
void installNetwork(NodeList nodes, LinkList links, FamilyList families);

}  // namespace pairnet
