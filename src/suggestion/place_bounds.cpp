#include "suggestion/place_bounds.h"

#include <algorithm>

namespace pairnet {

void PlaceBounds::clear() {
  of_ = nullptr;
  at_.clear();
  bounds_.clear();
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
  const std::uint64_t key = offset << 16 | length;
  auto found = at_.find(key);
  if (found == at_.end()) {
    if (bounds_.size() + length + 2 > kMostBounds) {
      at_.clear();
      bounds_.clear();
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
    found = at_.emplace(key, start).first;
  }
  if (found->second == kNone || from > length || to < from) return {};
  const std::uint32_t* const bounds = bounds_.data() + found->second;
  const std::size_t end = std::min(to, length) + 1;
  return {first + bounds[from], first + bounds[end]};
}

}  // namespace pairnet
