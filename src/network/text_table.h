// Every distinct text of a network, kept once and named by a number.
//
// A dictionary-sized network holds millions of records but only a few
// hundred thousand distinct texts: the pair "ab" stands in thousands of
// families, a word key in one family per pair of its word.  Records hold
// TextIds instead of strings, and lookups by text go through one hash table
// here instead of a table per index.
//
// Ids are dense and given in the order texts are first interned; a table
// only grows.  Interning the same bytes again gives the same id.  Any bytes
// make a text, the empty text included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "network/flat_array.h"
#include "network/large_buffers.h"
#include "network/sections.h"

namespace pairnet {

using TextId = std::uint32_t;

class TextTable {
 public:
  TextTable();

  // The id of `text`, adding it when new.
  TextId intern(std::string_view text) { return intern(text, hashOf(text)); }
  // The same with the text's hashOf() already known.
  TextId intern(std::string_view text, std::uint64_t hash);

  // A lookup costs a few dependent memory accesses (slot, offset, bytes).
  // A caller with many lookups at hand overlaps them by asking for each
  // access of every text ahead: prefetchSlot for all, then prefetchOffset
  // for all, then prefetchBytes for all, then intern.  Only hints.
  void prefetchSlot(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }
  void prefetchOffset(std::uint64_t hash) const;
  void prefetchBytes(std::uint64_t hash) const;

  static std::uint64_t hashOf(std::string_view text);
  // The id of `text` when it has one.
  std::optional<TextId> find(std::string_view text) const;

  std::string_view text(TextId id) const {
    return {bytes_.data() + begin_[id], static_cast<std::size_t>(begin_[id + 1] - begin_[id])};
  }
  std::size_t size() const { return begin_.size() - 1; }

  // Room for about `texts` texts of `bytes` bytes in all, so that a load whose
  // size is known does not regrow the table.
  void reserve(std::size_t texts, std::size_t bytes);

  // The table as sections of a compiled file ("texts.*"), and a table that
  // views them in place.  A table viewed in place can only be read: it
  // interns nothing.  Nothing when the sections are missing or do not fit
  // together, or when they were hashed by another hash function than this
  // build's (the slots depend on it).
  void saveSections(SectionSink& sink) const;
  static std::optional<TextTable> viewSections(const SectionSource& source);

  struct Slot {
    std::uint32_t tag = 0;  // high bits of the hash, to skip most compares
    TextId id = kEmpty;
  };
  static constexpr TextId kEmpty = 0xFFFFFFFFu;

 private:

  // Texts of up to two bytes (letters, pairs, the empty text) are most of
  // what a load looks up: they have a slot each in a direct table.
  static constexpr std::size_t kShortSlots = 1 + 256 + 256 * 256;
  static std::size_t shortSlot(std::string_view text) {
    if (text.empty()) return 0;
    const auto first = static_cast<unsigned char>(text[0]);
    if (text.size() == 1) return 1 + first;
    return 1 + 256 + first * 256u + static_cast<unsigned char>(text[1]);
  }

  void rehash(std::size_t capacity);
  TextId append(std::string_view text);

  std::uint64_t hashCheckValue_;
  FlatArray<char> bytes_;
  FlatArray<std::uint64_t> begin_;
  FlatArray<TextId> shortIds_;
  FlatArray<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t hashed_ = 0;  // texts in slots_
};

}  // namespace pairnet
