/*
 * Places each text in one of three stores by its length alone and repeats the same length tests on
 * lookup, so the constructor and contains() must change together. The sorting at the end of
 * construction is what the binary searches rely on.
 */
#include "prediction/text_set.h"

#include <algorithm>

namespace pairnet {

std::uint64_t TextSet::packed(std::string_view text) {
  // The length in the low byte: texts that differ only by trailing NULs
  // stay apart.
  std::uint64_t key = text.size();
  // Byte i lands at bit 8 * (i + 1), so a seventh byte fills the top of the key; "a" gives 0x6101.
  for (std::size_t i = 0; i < text.size(); ++i) {
    key |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * (i + 1));
  }
  return key;
}

std::size_t TextSet::twoBytes(std::string_view text) {
  return std::size_t{static_cast<unsigned char>(text[0])} << 8 | static_cast<unsigned char>(text[1]);
}

TextSet::TextSet(const TokenList& texts) : hasTwoBytes_(std::size_t{1} << 10, 0) {
  for (const std::string& text : texts) {
    if (text.size() == 2) {
      // "ab" is 0x6162, or 24930: bit 34 of element 389 in a table of 1024 elements.
      const std::size_t bit = twoBytes(text);
      hasTwoBytes_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    } else if (text.size() <= kMostPackedBytes) {
      packed_.push_back(packed(text));
    } else {
      long_.push_back(text);
    }
  }
  std::sort(packed_.begin(), packed_.end());
  std::sort(long_.begin(), long_.end());
}

bool TextSet::contains(std::string_view text) const {
  if (text.size() == 2) {
    const std::size_t bit = twoBytes(text);
    return (hasTwoBytes_[bit / 64] >> (bit % 64)) & 1;
  }
  if (text.size() <= kMostPackedBytes) return std::binary_search(packed_.begin(), packed_.end(), packed(text));
  return std::binary_search(long_.begin(), long_.end(), text,
                            [](std::string_view a, std::string_view b) { return a < b; });
}

}  // namespace pairnet
