#include "netfile/weight_format.h"

#include <bit>
#include <cstdio>

namespace pairnet {

std::string formatWeight(float weight) {
  // Room for any double in %g: sign, 6 digits, point, "e-308", terminator.
  char buffer[32];
  const int length = std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(weight));
  return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

WeightFormatter::WeightFormatter() = default;

std::string_view WeightFormatter::format(float weight) {
  const auto bits = std::bit_cast<std::uint32_t>(weight);
  // Mixing the bits spreads weights that differ only in low mantissa bits.
  Slot& slot = slots_[(bits * 2654435761u) >> 24];
  if (!slot.filled || slot.bits != bits) {
    slot.bits = bits;
    slot.filled = true;
    slot.text = formatWeight(weight);
  }
  return slot.text;
}

}  // namespace pairnet
