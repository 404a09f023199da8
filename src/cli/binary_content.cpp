#include "cli/binary_content.h"

#include "text/utf8.h"

namespace pairnet::cli {

bool looksBinary(std::string_view content) {
  const std::string_view start = content.substr(0, kBytesLooked);
  if (start.find('\0') != std::string_view::npos) return true;
  std::size_t odd = 0;
  for (std::size_t at = 0; at < start.size();) {
    const unsigned char c = static_cast<unsigned char>(start[at]);
    if (c >= 0x80) {
      const Utf8Character character = utf8CharacterAt(start, at);
      // A character cut off by the end of the bytes looked at is no fault.
      if (!character.valid && start.size() - at >= 4) ++odd;
      at += character.length;
      continue;
    }
    const bool text = c >= 0x20 ? c != 0x7F : (c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == 0x1B);
    if (!text) ++odd;
    ++at;
  }
  return odd * kMostOddBytes > start.size();
}

}  // namespace pairnet::cli
