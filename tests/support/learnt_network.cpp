#include "support/learnt_network.h"

#include "network/compact_network.h"
#include "network/learn_text.h"
#include "recognition/activation.h"

namespace pairnet::testing_support {

NetworkLists learntNetwork(const std::string& text) {
  LearntNetwork learnt = learnText(text);
  return {std::move(learnt.nodes), std::move(learnt.links), std::move(learnt.families)};
}

UseNetwork::UseNetwork(const NetworkLists& lists)
    : store_(std::make_unique<NetworkStore>(compactNetwork(lists.nodes, lists.links, lists.families))),
      session_(std::make_unique<Session>(*store_, &sink_)) {}

Node UseNetwork::node(std::size_t position) const {
  return nodeCopy(*session_, static_cast<std::uint32_t>(position), nodeScore(*session_, position));
}

NodeList UseNetwork::nodes() const {
  NodeList all;
  for (std::size_t p = 0; p < store_->nodeCount(); ++p) all.push_back(node(p));
  return all;
}

}  // namespace pairnet::testing_support
