/*
 * Holds one network and the answers derived from it, which are either handed over complete by a
 * compiled file or worked out on first demand. The derived values build on each other: the
 * carry-over answer needs the index, and the pair weights need both.
 */
#include "netfile/network_store.h"

#include "netfile/score_bounds.h"

namespace pairnet {

NetworkStore::NetworkStore(CompactNetwork network)
    : network_(std::make_unique<CompactNetwork>(std::move(network))) {
  for (const NodeRecord& node : network_->nodes) wordCount_ += node.kind == kWord;
}

// Moving the pointer leaves the network at its address, which the index keeps a pointer to.
NetworkStore::NetworkStore(std::unique_ptr<CompactNetwork> network, Compiled compiled)
    : network_(std::move(network)), compiled_(true), keepAlive_(std::move(compiled.keepAlive)) {
  wordCount_ = compiled.words;
  index_ = std::move(compiled.index);
  carriesOver_ = compiled.carriesOver;
  pairWeights_ = std::move(compiled.pairWeights);
}

// A compiled store has its index, bound and weights from the start and never writes
// them again, so reading them needs no once-flag.
const NetworkIndex& NetworkStore::index() const {
  if (compiled_) return *index_;
  std::call_once(indexed_, [this] { index_ = std::make_unique<const NetworkIndex>(*network_); });
  return *index_;
}

bool NetworkStore::scoresCanCarryOver() const {
  if (compiled_) return carriesOver_;
  std::call_once(bounded_, [this] { carriesOver_ = pairnet::scoresCanCarryOver(*network_, index()); });
  return carriesOver_;
}

const PairWeights* NetworkStore::pairWeights() const {
  if (compiled_) return pairWeights_ ? &*pairWeights_ : nullptr;
  // The nested calls cannot deadlock: each value has its own once-flag, and neither calls back
  // here.
  std::call_once(weighed_, [this] { pairWeights_ = pairWeightsOf(*network_, index(), scoresCanCarryOver()); });
  return pairWeights_ ? &*pairWeights_ : nullptr;
}

}  // namespace pairnet
