#include "support/learnt_network.h"

#include "netfile/stores.h"
#include "network/learn_text.h"

namespace pairnet::testing_support {

NetworkLists learntNetwork(const std::string& text) {
  LearntNetwork learnt = learnText(text);
  return {std::move(learnt.nodes), std::move(learnt.links), std::move(learnt.families)};
}

void installLists(const NetworkLists& lists) { installNetwork(lists.nodes, lists.links, lists.families); }

}  // namespace pairnet::testing_support
