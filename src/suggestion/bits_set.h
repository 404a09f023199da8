// How many bits of a word are set, in plain arithmetic: std::popcount is a
// library call on a build for any x86-64 (no POPCNT assumed), and the
// searches count bits for every word they touch.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pairnet {

inline std::size_t bitsSet(std::uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555;
  bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<std::size_t>((bits * 0x0101010101010101) >> 56);
}

}  // namespace pairnet
