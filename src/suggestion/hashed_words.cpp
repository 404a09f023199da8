/*
 * Groups entries by bucket, counting first and then placing, and keeps the offsets that lookups
 * use as bucket bounds.
 */
#include "suggestion/hashed_words.h"

namespace pairnet {

HashedWords::HashedWords(const std::vector<Entry>& entries, int bucketBits) : bucketBits_(bucketBits) {
  const std::size_t buckets = std::size_t{1} << bucketBits;
  bucketBegin_.assign(buckets + 1, 0);
  // Counted one slot up, so the sums become starts: 2, 0, 3 give 0, 2, 2, 5.
  for (const Entry& e : entries) ++bucketBegin_[bucketOf(e.hash) + 1];
  for (std::size_t b = 0; b < buckets; ++b) bucketBegin_[b + 1] += bucketBegin_[b];
  entries_.resize(entries.size());
  std::vector<std::uint32_t> next(bucketBegin_.begin(), bucketBegin_.end() - 1);
  for (const Entry& e : entries) entries_[next[bucketOf(e.hash)]++] = e;
}

}  // namespace pairnet
