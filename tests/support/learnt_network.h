// The network that learning a training text produces, as plain lists, so that
// use-side tests can start from the networks of their worked examples
// ("cat*car*", ...).
#pragma once

#include <string>

#include "network/records.h"

namespace pairnet::testing_support {

struct NetworkLists {
  NodeList nodes;
  LinkList links;
  FamilyList families;
};

// Nodes, links and families that mode 1 learns from a training file holding
// exactly `text`.
NetworkLists learntNetwork(const std::string& text);

// Installs `lists` as the loaded network (networkNodes, networkLinks,
// networkFamilies) with all scores at 0.
void installLists(const NetworkLists& lists);

}  // namespace pairnet::testing_support
