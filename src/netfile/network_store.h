// The stores of the use side: one network's nodes, links and families
// (networkNodes, networkLinks, networkFamilies, in file or learnt order) and
// the indexes the searches of the use side go through.
//
// A store is filled once and never changes afterwards; every member is
// const, so any number of threads may read one store at once.  The indexes
// are built on first use (once, whichever thread asks first), so that a
// store that is only written out, as learning's is, never pays for them.
// Activation scores are not kept here: they belong to a session
// (recognition/session.h), one per caller.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>

#include "netfile/network_index.h"
#include "netfile/pair_weights.h"
#include "network/compact_network.h"

namespace pairnet {

class NetworkStore {
 public:
  NetworkStore() = default;
  explicit NetworkStore(CompactNetwork network);

  // What a compiled file holds besides the records: the index and the
  // answers worked out from them, and the memory they view (kept alive as
  // long as the store).
  struct Compiled {
    std::unique_ptr<const NetworkIndex> index;
    bool carriesOver = true;
    std::size_t words = 0;  // nodes of kind 3
    std::optional<PairWeights> pairWeights;  // none: the network does not count
    std::shared_ptr<const void> keepAlive;
  };
  // A store over records and an index that view a compiled file; `index`
  // must have been made over `network` as it lies here, see
  // netfile/compiled_network.h.
  NetworkStore(std::unique_ptr<CompactNetwork> network, Compiled compiled);
  NetworkStore(const NetworkStore&) = delete;
  NetworkStore& operator=(const NetworkStore&) = delete;

  const CompactNetwork& network() const { return *network_; }
  const FlatArray<NodeRecord>& networkNodes() const { return network_->nodes; }
  const FlatArray<EdgeRecord>& networkLinks() const { return network_->links; }
  const FlatArray<EdgeRecord>& networkFamilies() const { return network_->families; }
  std::size_t nodeCount() const { return network_->nodes.size(); }

  // Whether the records are used in place from a compiled file.
  bool compiled() const { return compiled_; }
  // The memory a compiled store views (null for one built in memory).
  const std::shared_ptr<const void>& keepAlive() const { return keepAlive_; }

  // The number of word nodes (kind 3).
  std::size_t wordCount() const { return wordCount_; }

  const NetworkIndex& index() const;

  // Whether an activation on this network may leave a score above 3 that
  // later words see (see score_bounds.h); never for a learnt network.
  bool scoresCanCarryOver() const;

  // The word buckets that let a rating count instead of add (pair_weights.h),
  // worked out on first use (read from the file by a compiled store); null
  // when the network does not allow them.
  const PairWeights* pairWeights() const;
  // Whether pairWeights() is to hand without working it out.
  bool pairWeightsAtHand() const { return compiled_; }

 private:
  std::unique_ptr<CompactNetwork> network_ = std::make_unique<CompactNetwork>();
  std::size_t wordCount_ = 0;
  bool compiled_ = false;
  std::shared_ptr<const void> keepAlive_;
  mutable std::once_flag indexed_;
  mutable std::unique_ptr<const NetworkIndex> index_;
  mutable std::once_flag bounded_;
  mutable bool carriesOver_ = true;
  mutable std::once_flag weighed_;
  mutable std::optional<PairWeights> pairWeights_;
};

}  // namespace pairnet
