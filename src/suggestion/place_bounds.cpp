#include "suggestion/place_bounds.h"

#include <algorithm>

namespace pairnet {

void PlaceBounds::clear() {
  of_ = nullptr;
  forget();
}

void PlaceBounds::forget() {
  slots_.assign(kFirstSlots, Slot());
  used_ = 0;
  bounds_.clear();
}

PlaceBounds::Slot& PlaceBounds::slotOf(std::uint64_t key) {
  // Fibonacci hashing: the offsets of pairs' places are spread unevenly.
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 32) & mask;
  while (slots_[at].key != 0 && slots_[at].key != key) at = (at + 1) & mask;
  return slots_[at];
}

void PlaceBounds::grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  for (const Slot& slot : old) {
    if (slot.key != 0) slotOf(slot.key) = slot;
  }
}

std::span<const PairPlace> PlaceBounds::within(const LexiconIndex& index, std::span<const PairPlace> pairPlaces,
                                               std::size_t length, std::size_t from, std::size_t to) {
  // Lengths and places are held up to 65535 (lexicon_index.h): past that,
  // and for a pair no word holds, the search as it stands.
  if (pairPlaces.empty() || length >= 0xFFFF) return placesWithin(pairPlaces, length, from, to);
  if (of_ != &index) {
    clear();
    of_ = &index;
  }
  const PairPlace* const first = index.allPlaces().data();
  const auto offset = static_cast<std::uint64_t>(pairPlaces.data() - first);
  // 0 marks an empty slot: the keys kept are one more.
  const std::uint64_t key = (offset << 16 | length) + 1;
  Slot* found = &slotOf(key);
  if (found->key == 0) {
    if (bounds_.size() + length + 2 > kMostBounds) {
      forget();
      found = &slotOf(key);
    }
    const std::span<const PairPlace> block = placesOfLengths(pairPlaces, length, length);
    std::uint32_t start = kNone;
    if (!block.empty()) {
      start = static_cast<std::uint32_t>(bounds_.size());
      // Within the block the places ascend: each bound is found from the
      // one before.
      auto at = block.begin();
      for (std::size_t place = 0; place <= length + 1; ++place) {
        at = std::lower_bound(at, block.end(), place,
                              [](const PairPlace& p, std::size_t value) { return p.place < value; });
        bounds_.push_back(static_cast<std::uint32_t>(block.data() - first + (at - block.begin())));
      }
    }
    found->key = key;
    found->start = start;
    if (2 * ++used_ > slots_.size()) {
      grow();
      found = &slotOf(key);
    }
  }
  if (found->start == kNone || from > length || to < from) return {};
  const std::uint32_t* const bounds = bounds_.data() + found->start;
  const std::size_t end = std::min(to, length) + 1;
  return {first + bounds[from], first + bounds[end]};
}

}  // namespace pairnet
