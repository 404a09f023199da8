// How a weight is written in the network file: the float widened to double
// and formatted like printf's "%g" (six significant digits, the shorter of
// fixed and exponent notation, no trailing zeros or point): 0.05 -> "0.05",
// 1/3 -> "0.333333", 1 -> "1", 0.9999994 -> "0.999999", 1e-05 -> "1e-05".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pairnet {

std::string formatWeight(float weight);

// formatWeight with a small cache keyed by the float's bits: a network has
// few distinct weights but millions of records that carry them.
class WeightFormatter {
 public:
  WeightFormatter();

  // The text of `weight`; valid until the next call of format().
  std::string_view format(float weight);

 private:
  struct Slot {
    std::uint32_t bits = 0;
    bool filled = false;
    std::string text;
  };
  std::array<Slot, 256> slots_;
};

}  // namespace pairnet
