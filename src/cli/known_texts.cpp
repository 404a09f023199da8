/*
 * Remembers the answers to a yes-or-no question in a hash table with linear probing. A lookup
 * walks from the text's home slot to a match or a free slot, and only a free one leads to asking
 * the callback and storing its answer there. Slots point at the caller's characters instead of
 * copying them.
 */
#include "cli/known_texts.h"

#include <algorithm>
#include <cstring>

namespace pairnet::cli {
namespace {

// Must be a power of two, as `size - 1` serves as the mask. The 513th kept text makes the table
// double.
constexpr std::size_t kFirstSlots = 1024;

}  // namespace

KnownTexts::KnownTexts(std::function<bool(std::string_view)> ask) : ask_(std::move(ask)), slots_(kFirstSlots) {}

bool KnownTexts::holds(const Slot& slot, std::uint32_t check, std::string_view text) const {
  if (slot.check != check || (slot.size & ~kKnownBit) != text.size()) return false;
  const std::size_t kept = std::min(text.size(), kKeptBytes);
  if (std::memcmp(slot.start, text.data(), kept) != 0) return false;
  return text.size() == kept || std::memcmp(slot.text + kept, text.data() + kept, text.size() - kept) == 0;
}

bool KnownTexts::operator()(std::string_view text) {
  // Length 0 would mark the slot free, and a length of 2^31 or more would run into the known bit.
  if (text.empty() || text.size() >= kKnownBit) return ask_(text);
  const std::size_t hash = std::hash<std::string_view>()(text);
  const auto check = static_cast<std::uint32_t>(hash ^ (hash >> 32));
  std::size_t at = check & (slots_.size() - 1);
  while (slots_[at].size != 0) {
    if (holds(slots_[at], check, text)) return (slots_[at].size & kKnownBit) != 0;
    at = (at + 1) & (slots_.size() - 1);
  }
  const bool known = ask_(text);
  if (used_ + 1 == slots_.size()) return known;  // one slot stays free, so every search ends
  Slot& slot = slots_[at];
  slot.check = check;
  slot.size = static_cast<std::uint32_t>(text.size()) | (known ? kKnownBit : 0);
  slot.text = text.data();
  std::memcpy(slot.start, text.data(), std::min(text.size(), kKeptBytes));
  // A slot's place comes from its check alone, so the table may grow to
  // 2^32 slots without reading the kept texts again.
  if (++used_ * 2 > slots_.size() && slots_.size() < (std::size_t{1} << 32)) grow();
  return known;
}

void KnownTexts::grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  for (const Slot& slot : old) {
    if (slot.size == 0) continue;
    // One more bit of the check now counts: 1500 sat at 476 of 1024 and goes to 1500 of 2048.
    std::size_t at = slot.check & (slots_.size() - 1);
    while (slots_[at].size != 0) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = slot;
  }
}

}  // namespace pairnet::cli
