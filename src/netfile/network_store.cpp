#include "netfile/network_store.h"

#include "netfile/score_bounds.h"

namespace pairnet {

NetworkStore::NetworkStore(CompactNetwork network) : network_(std::move(network)) {
  for (const NodeRecord& node : network_.nodes) wordCount_ += node.kind == kWord;
}

const NetworkIndex& NetworkStore::index() const {
  std::call_once(indexed_, [this] { index_ = std::make_unique<const NetworkIndex>(network_); });
  return *index_;
}

bool NetworkStore::scoresCanCarryOver() const {
  std::call_once(bounded_, [this] { carriesOver_ = pairnet::scoresCanCarryOver(network_, index()); });
  return carriesOver_;
}

}  // namespace pairnet
