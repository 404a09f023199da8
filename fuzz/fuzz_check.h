// Shared helpers of the fuzz targets: a check that stops the run with a
// message (the fuzzer then saves the input as a finding), and the weight
// arithmetic the network file promises, computed without the program's own
// formatter and parser.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "netfile/network_writer.h"

#define FUZZ_CHECK(condition)                                                         \
  do {                                                                                \
    if (!(condition)) {                                                               \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                   \
    }                                                                                 \
  } while (false)

namespace pairnet::fuzzing {

inline bool isFinite(float value) { return std::isfinite(value); }

// Bit for bit, so that -0 and 0 stay apart.
inline bool sameFloat(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The weight a file carries for `weight`: printf's "%g" of the value widened
// to double, read back straight from that decimal text to the nearest float.
inline float sixDigitForm(float weight) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(weight));
  return std::strtof(text, nullptr);
}

// The records of `list` that the network file can carry, in order: what a
// written file holds and so what reading it back must give.
template <typename List>
List carried(const List& list) {
  List kept;
  for (const auto& record : list) {
    if (fileCanCarry(record)) kept.push_back(record);
  }
  return kept;
}

}  // namespace pairnet::fuzzing
