// The checksums of compiled network files.
//
// CRC-32C guards each section and the header: as a 32-bit CRC it detects
// every change confined to 32 consecutive bits (so every changed byte) with
// certainty, and other damage but for one chance in 2^32.  It runs on the
// processor's CRC instruction where there is one.
//
// contentHash fingerprints a network file's bytes (64 bits, not meant to
// resist anyone who wants a collision; it tells a changed file from the one
// a compiled file was built from).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace pairnet {

std::uint32_t crc32c(std::span<const std::byte> bytes, std::uint32_t crc = 0);

// A running 64-bit hash of bytes fed in any pieces (the same bytes give the
// same hash however they are cut).
class ContentHash {
 public:
  void add(std::span<const std::byte> bytes);
  std::uint64_t value() const;

 private:
  void mix(std::uint64_t word);

  std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
  std::uint64_t total_ = 0;
  std::uint64_t pending_ = 0;  // bytes not yet a whole word, low first
  unsigned pendingBytes_ = 0;
};

}  // namespace pairnet
