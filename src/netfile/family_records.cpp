/*
 * Copies each record's texts into the current batch and, once that is full, has the batch interned
 * and appended, either on the spot or by a worker thread that takes batches from a queue. One
 * worker and a first-in, first-out queue keep the records in order. While the worker runs, the
 * network and fromId_ are its alone, so the reader has to wait for the join in finish() before it
 * touches the network.
 */
#include "netfile/family_records.h"

#include <system_error>
#include <utility>

namespace pairnet {

FamilyRecords::FamilyRecords(CompactNetwork& net, bool concurrent) : net_(net) {
  if (!concurrent) return;
  try {
    worker_ = std::thread([this] { work(); });
  } catch (const std::system_error&) {
    // No thread to be had: intern on this one.
  }
}

FamilyRecords::~FamilyRecords() { finish(); }

// Texts go into the batch's arena and are addressed by offset, because the arena may move as it
// grows. For the records a-b, a-c and d-e the arena holds "abcde", and the second entry carries
// kSameFrom in place of a first text.
void FamilyRecords::add(std::string_view from, std::string_view to, float weight) {
  Batch& b = current_;
  Entry entry{0, kSameFrom, 0, 0, 0, weight};
  // Records come grouped by their first text: most repeat the last one.
  if (!haveFrom_ || from != lastFrom_) {
    lastFrom_.assign(from);
    haveFrom_ = true;
    entry.fromBegin = static_cast<std::uint32_t>(b.arena.size());
    entry.fromSize = static_cast<std::uint32_t>(from.size());
    b.arena.append(from);
  }
  entry.toBegin = static_cast<std::uint32_t>(b.arena.size());
  entry.toSize = static_cast<std::uint32_t>(to.size());
  entry.toHash = TextTable::hashOf(to);
  b.arena.append(to);
  b.entries.push_back(entry);
  if (b.entries.size() >= kBatchRecords || b.arena.size() >= kBatchBytes) {
    Batch next;
    if (worker_.joinable()) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!spare_.empty()) {
        next = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    std::swap(next, current_);
    hand(std::move(next));
  }
}

void FamilyRecords::hand(Batch&& batch) {
  if (!worker_.joinable()) {
    intern(batch);
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  // Blocks the reader while eight batches are queued, which bounds the memory used when interning
  // falls behind.
  changed_.wait(lock, [this] { return ready_.size() < kBatchesInFlight; });
  ready_.push_back(std::move(batch));
  changed_.notify_all();
}

void FamilyRecords::intern(Batch& batch) {
  TextTable& texts = net_.texts;
  const auto text = [&](std::uint32_t begin, std::uint32_t size) {
    return std::string_view(batch.arena.data() + begin, size);
  };
  for (const Entry& e : batch.entries) texts.prefetchSlot(e.toHash);
  for (const Entry& e : batch.entries) texts.prefetchOffset(e.toHash);
  for (const Entry& e : batch.entries) texts.prefetchBytes(e.toHash);
  reserveLarge(net_.families, net_.families.size() + batch.entries.size());
  for (const Entry& e : batch.entries) {
    // fromId_ outlives the batch: a batch may open with a kSameFrom entry that relies on the one
    // before it.
    if (e.fromSize != kSameFrom) fromId_ = texts.intern(text(e.fromBegin, e.fromSize));
    const TextId to = texts.intern(text(e.toBegin, e.toSize), e.toHash);
    net_.families.push_back(EdgeRecord{fromId_, to, e.weight});
  }
  batch.entries.clear();
  batch.arena.clear();
}

void FamilyRecords::work() {
  for (;;) {
    Batch batch;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return !ready_.empty() || done_; });
      // Tested on the queue and not on done_, so batches still waiting when finish() is called are
      // interned before the thread ends.
      if (ready_.empty()) return;
      batch = std::move(ready_.front());
      ready_.pop_front();
      changed_.notify_all();
    }
    intern(batch);
    std::lock_guard<std::mutex> lock(mutex_);
    spare_.push_back(std::move(batch));
  }
}

void FamilyRecords::finish() {
  if (!current_.entries.empty()) hand(std::move(current_));
  current_ = Batch();
  if (worker_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
      changed_.notify_all();
    }
    worker_.join();
  }
}

}  // namespace pairnet
