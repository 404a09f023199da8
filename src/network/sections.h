// The sections of a compiled network file as the indexes see them: named
// arrays of plain structs.  Each store or index writes its own arrays into a
// SectionSink and finds them again in a SectionSource; the container around
// them (header, table, checksums: netfile/compiled_file.h) knows nothing of
// what they hold.
//
// A section is one array, its elements stored as they lie in memory
// (native byte order; the container refuses a file of another order), at an
// offset aligned for its element type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "network/flat_array.h"

namespace pairnet {

// At most this many bytes of a section's name are kept.
inline constexpr std::size_t kSectionNameSize = 16;

// What a view checks of the arrays it views.  Their lengths, always: that
// costs nothing.  The bounds their elements hold (offsets in order and within
// the arrays they index) take a pass over arrays as long as the network, so
// they are checked with the checksums, on a file's first open, and trusted
// with them on later opens of that very file (CompiledFile::open).
enum class ElementCheck { kWhole, kLengths };

class SectionSink {
 public:
  struct Pending {
    std::string name;
    const void* data;
    std::size_t bytes;
    std::size_t alignment;
  };

  // Records the array to be written; its memory must stay unchanged until
  // the file is written.
  template <typename T>
  void add(std::string_view name, std::span<const T> elements) {
    static_assert(std::is_trivially_copyable_v<T>);
    pending_.push_back(Pending{std::string(name), elements.data(), elements.size_bytes(), alignof(T)});
  }
  template <typename T>
  void add(std::string_view name, const FlatArray<T>& elements) {
    add(name, elements.span());
  }
  // A few numbers worked out on the spot, which the sink keeps.
  void addValues(std::string_view name, std::initializer_list<std::uint64_t> values) {
    kept_.push_back(std::make_unique<std::vector<std::uint64_t>>(values));
    add(name, std::span<const std::uint64_t>(*kept_.back()));
  }

  const std::vector<Pending>& pending() const { return pending_; }

 private:
  std::vector<Pending> pending_;
  std::vector<std::unique_ptr<std::vector<std::uint64_t>>> kept_;
};

class SectionSource {
 public:
  virtual ~SectionSource() = default;

  // The bytes of the section named `name`, checked against the file's
  // bounds and checksum; nothing when the file has no such section.
  virtual std::optional<std::span<const std::byte>> bytes(std::string_view name) const = 0;

  // The section as an array of T: nothing when it is missing, its length is
  // not a whole number of elements or it is not aligned for T.
  template <typename T>
  std::optional<std::span<const T>> array(std::string_view name) const {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto raw = bytes(name);
    if (!raw || raw->size() % sizeof(T) != 0) return std::nullopt;
    if (reinterpret_cast<std::uintptr_t>(raw->data()) % alignof(T) != 0) return std::nullopt;
    return std::span<const T>(reinterpret_cast<const T*>(raw->data()), raw->size() / sizeof(T));
  }

  // The same as a FlatArray viewing the file.
  template <typename T>
  bool view(std::string_view name, FlatArray<T>& out) const {
    const auto elements = array<T>(name);
    if (!elements) return false;
    out = FlatArray<T>::view(*elements);
    return true;
  }
};

}  // namespace pairnet
