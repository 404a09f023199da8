// Words as code points for the bench programs that make misspellings:
// UTF-8 in and out (decoded as the program decodes it), and the case of the Latin letters the word lists of
// English, German and French use.  A byte that is not part of valid UTF-8
// becomes a code point of its own (0xDC00 + byte, never a letter) and is
// written back as that byte, so any line comes back as it went in.
#pragma once

#include <string>
#include <string_view>

#include "suggestion/letters.h"
#include "text/utf8.h"

namespace bench {

inline constexpr char32_t kRawByte = 0xDC00;

inline std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const pairnet::Utf8Character c = pairnet::utf8CharacterAt(text, i);
    out.push_back(c.valid ? c.codePoint : kRawByte + static_cast<unsigned char>(text[i]));
    i += c.length;
  }
  return out;
}

inline std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  for (const char32_t cp : text) {
    if (cp >= kRawByte && cp < kRawByte + 0x100) {
      out.push_back(static_cast<char>(cp - kRawByte));
    } else {
      pairnet::appendLetter(cp, out);
    }
  }
  return out;
}

inline bool isAsciiLetterCp(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// Letters: ASCII, Latin-1's and Latin Extended-A's (the letters of the
// European word lists).
inline bool isLetterCp(char32_t c) {
  return isAsciiLetterCp(c) || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

inline bool isUpperCp(char32_t c) {
  if (c >= U'A' && c <= U'Z') return true;
  if (c >= 0xC0 && c <= 0xDE) return c != 0xD7;
  if (c == 0x178) return true;  // Ÿ
  if (c >= 0x100 && c <= 0x137) return c % 2 == 0;
  if (c >= 0x139 && c <= 0x148) return c % 2 == 1;
  if (c >= 0x14A && c <= 0x177) return c % 2 == 0;
  if (c >= 0x179 && c <= 0x17E) return c % 2 == 1;
  return false;
}

inline char32_t lowerCp(char32_t c) {
  if (!isUpperCp(c)) return c;
  if (c < 0x80) return c - U'A' + U'a';
  if (c <= 0xDE) return c + 0x20;
  if (c == 0x178) return 0xFF;
  return c + 1;
}

inline char32_t upperCp(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c > 0x100 && c <= 0x17E && isUpperCp(c - 1) && !isUpperCp(c)) return c - 1;
  return c;  // ß and the letters without case
}

inline std::u32string lowered(std::u32string_view word) {
  std::u32string out(word);
  for (char32_t& c : out) c = lowerCp(c);
  return out;
}

}  // namespace bench
