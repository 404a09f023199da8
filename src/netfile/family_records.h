// Appending the family records of a network file, the bulk of a
// dictionary-sized file (tens of millions of lines), to a CompactNetwork.
//
// The reader hands over each record's texts as it reads them; their
// interning, which costs a few memory accesses each, happens in batches so
// that the accesses of one lookup overlap with those of the others.  On a
// large file the batches are interned on a second thread while the reader
// goes on tokenizing: the two halves of the work then run side by side.
// Either way the records are appended in the order they were added.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "network/compact_network.h"

namespace pairnet {

class FamilyRecords {
 public:
  // Appends to `net.families`, interning in `net.texts`; nothing else may
  // touch `net` until finish() returned.  With `concurrent`, a second
  // thread does the interning (when a thread can be started at all).
  FamilyRecords(CompactNetwork& net, bool concurrent);
  ~FamilyRecords();
  FamilyRecords(const FamilyRecords&) = delete;
  FamilyRecords& operator=(const FamilyRecords&) = delete;

  // One record.  The views need only last for the call.
  void add(std::string_view from, std::string_view to, float weight);

  // Every record added is in `net.families` after this.
  void finish();

 private:
  struct Entry {
    std::uint32_t fromBegin;  // a new first text in the arena, when fromSize is not kSameFrom
    std::uint32_t fromSize;
    std::uint32_t toBegin;
    std::uint32_t toSize;
    std::uint64_t toHash;
    float weight;
  };
  struct Batch {
    std::vector<Entry> entries;
    std::string arena;
  };
  static constexpr std::uint32_t kSameFrom = 0xFFFFFFFFu;
  static constexpr std::size_t kBatchRecords = 8192;
  static constexpr std::size_t kBatchBytes = 256 * 1024;
  static constexpr std::size_t kBatchesInFlight = 8;

  void hand(Batch&& batch);
  void intern(Batch& batch);
  void work();

  CompactNetwork& net_;
  Batch current_;
  std::string lastFrom_;
  bool haveFrom_ = false;
  TextId fromId_ = 0;  // of the interner

  // The second thread and what passes between the two.
  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Batch> ready_;   // to intern, in order
  std::vector<Batch> spare_;  // interned, for reuse
  bool done_ = false;
};

}  // namespace pairnet
