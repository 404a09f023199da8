// The network that learning a one-line training text produces, built directly
// from the learning rules, so that use-side tests can start from the networks
// of their worked examples ("cat*car*", ...).
#pragma once

#include <string>

#include "network/records.h"

namespace pairnet::testing_support {

struct NetworkLists {
  NodeList nodes;
  LinkList links;
  FamilyList families;
};

// Nodes, links (weights from the number of times each was learnt) and
// families of the training text `text`, read as a single line.
NetworkLists learntNetwork(const std::string& text);

// Installs `lists` as the loaded network (networkNodes, networkLinks,
// networkFamilies) with all scores at 0.
void installLists(const NetworkLists& lists);

}  // namespace pairnet::testing_support
