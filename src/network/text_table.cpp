/*
 * Stores texts back to back in one byte array, where begin_[id] and begin_[id + 1] bound the text
 * of an id. Texts of up to two bytes find their id by direct index, longer ones by linear probing
 * in a hash table whose slots hold a tag and an id. A miss in intern appends the text and records
 * the new id in the matching table. The slots can be rebuilt from the stored texts, which is how
 * the table grows.
 */
#include "network/text_table.h"

#include <algorithm>
#include <functional>

namespace pairnet {
namespace {
std::uint64_t hashCheck();
}  // namespace

// The single 0 in begin_ makes size() zero and is the start of the first text. The mask is the
// slot count less one, which works only for powers of two.
TextTable::TextTable() : hashCheckValue_(hashCheck()), begin_(1, std::uint64_t{0}), shortIds_(kShortSlots, kEmpty), slots_(64, Slot{}), mask_(63) {}

std::uint64_t TextTable::hashOf(std::string_view text) {
  // std::hash of a string_view mixes every byte well enough, and its high
  // half is independent of the slot, which the tags rely on.
  return std::hash<std::string_view>{}(text);
}

void TextTable::reserve(std::size_t texts, std::size_t bytes) {
  reserveLarge(bytes_, bytes);
  reserveLarge(begin_, texts + 1);
  // Doubling keeps the count a power of two: for 100 texts, 64 grows to 128 and then 256.
  std::size_t capacity = slots_.size();
  while (capacity < 2 * texts) capacity *= 2;
  rehash(capacity);
}

void TextTable::rehash(std::size_t capacity) {
  if (capacity <= slots_.size()) return;
  slots_ = FlatArray<Slot>(capacity, Slot{});
  mask_ = capacity - 1;
  for (TextId id = 0; id < size(); ++id) {
    // Short texts live in shortIds_ and take no slot here.
    if (text(id).size() <= 2) continue;
    const std::uint64_t hash = hashOf(text(id));
    std::size_t i = hash & mask_;
    while (slots_[i].id != kEmpty) i = (i + 1) & mask_;
    slots_.at(i) = Slot{static_cast<std::uint32_t>(hash >> 32), id};
  }
}

std::optional<TextId> TextTable::find(std::string_view text) const {
  if (text.size() <= 2) {
    const TextId id = shortIds_[shortSlot(text)];
    return id == kEmpty ? std::nullopt : std::optional<TextId>(id);
  }
  const std::uint64_t hash = hashOf(text);
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  // Texts are never removed, so the first empty slot proves the text absent. The loop relies on an
  // empty slot existing, which intern ensures by keeping the table at most half full.
  for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
    const Slot& slot = slots_[i];
    if (slot.id == kEmpty) return std::nullopt;
    if (slot.tag == tag && this->text(slot.id) == text) return slot.id;
  }
}

// Looks at the home slot only; a text pushed further along by probing just gets no hint.
void TextTable::prefetchOffset(std::uint64_t hash) const {
  const Slot& slot = slots_[hash & mask_];
  if (slot.id != kEmpty && slot.tag == static_cast<std::uint32_t>(hash >> 32)) __builtin_prefetch(&begin_[slot.id]);
}

void TextTable::prefetchBytes(std::uint64_t hash) const {
  const Slot& slot = slots_[hash & mask_];
  if (slot.id != kEmpty && slot.tag == static_cast<std::uint32_t>(hash >> 32)) {
    __builtin_prefetch(bytes_.data() + begin_[slot.id]);
  }
}

// The hash must be hashOf(text), since find and rehash compute it that way; for short texts it is
// ignored.
TextId TextTable::intern(std::string_view text, std::uint64_t hash) {
  if (text.size() <= 2) {
    TextId& slot = shortIds_.at(shortSlot(text));
    if (slot == kEmpty) slot = append(text);
    return slot;
  }
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  std::size_t i = hash & mask_;
  for (;; i = (i + 1) & mask_) {
    const Slot& slot = slots_[i];
    if (slot.id == kEmpty) break;
    if (slot.tag == tag && this->text(slot.id) == text) return slot.id;
  }
  const TextId id = append(text);
  // Written before any growth, because i is valid only under the current mask_; rehash then places
  // this id again with the rest. With 64 slots, the 33rd long text triggers it, as 66 exceeds 64.
  slots_.at(i) = Slot{tag, id};
  // At most half full: probes stay short.
  if (2 * ++hashed_ > slots_.size()) rehash(2 * slots_.size());
  return id;
}

TextId TextTable::append(std::string_view text) {
  // Taken before the new offset goes into begin_, since that raises size().
  const auto id = static_cast<TextId>(size());
  if (bytes_.size() + text.size() > bytes_.capacity()) {
    reserveLarge(bytes_, std::max(2 * bytes_.capacity(), bytes_.size() + text.size()));
  }
  bytes_.append(text.begin(), text.end());
  appendLarge(begin_, bytes_.size());
  return id;
}

namespace {

// A hash of fixed bytes, kept with the slots: another build whose hash
// differs would look texts up in the wrong slots.
std::uint64_t hashCheck() { return TextTable::hashOf("pairnet text table slots"); }

}  // namespace

void TextTable::saveSections(SectionSink& sink) const {
  sink.add("texts.bytes", bytes_);
  sink.add("texts.begin", begin_);
  sink.add("texts.short", shortIds_);
  sink.add("texts.slots", slots_);
  // The sink keeps a pointer, not the value, so this has to be a member that outlives the call.
  sink.add("texts.hashed", std::span<const std::uint64_t>(&hashCheckValue_, 1));
}

std::optional<TextTable> TextTable::viewSections(const SectionSource& source) {
  TextTable table;
  const auto check = source.array<std::uint64_t>("texts.hashed");
  if (!check || check->size() != 1 || (*check)[0] != hashCheck()) return std::nullopt;
  if (!source.view("texts.bytes", table.bytes_) || !source.view("texts.begin", table.begin_) ||
      !source.view("texts.short", table.shortIds_) || !source.view("texts.slots", table.slots_)) {
    return std::nullopt;
  }
  const std::size_t slots = table.slots_.size();
  // The power-of-two test matters because probing uses mask_: 8 & 7 is 0, while 12 & 11 is 8 and
  // is refused.
  if (table.begin_.empty() || table.begin_.front() != 0 || table.begin_.back() != table.bytes_.size() ||
      table.shortIds_.size() != kShortSlots || slots == 0 || (slots & (slots - 1)) != 0) {
    return std::nullopt;
  }
  table.mask_ = slots - 1;
  table.hashed_ = 0;
  return table;
}

}  // namespace pairnet
