// UTF-8 as the text units read it: the word rule, the prose finder, the
// column of a finding and the test for binary files all decode characters
// here, so they agree on where a character starts and how many there are.
//
// A byte that does not begin a valid UTF-8 sequence (a stray continuation
// byte, an overlong form, a surrogate, a code point above U+10FFFF, a
// sequence cut short) is a character of one byte, not valid; the bytes after
// it are looked at afresh.  This is how an editor that decodes text as UTF-8
// with replacement characters counts.
#pragma once

#include <cstddef>
#include <string_view>

namespace pairnet {

struct Utf8Character {
  std::size_t length = 1;  // bytes
  char32_t codePoint = 0;  // the byte itself when not valid
  bool valid = false;
};

// The character that starts at `at`, which must lie within `text`.
inline Utf8Character utf8CharacterAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0; };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {1, lead, true};
  std::size_t length = 0;
  char32_t c = 0;
  // The bounds of the second byte exclude overlong forms, surrogates and
  // code points beyond U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {1, lead, false};
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char b = byte(i);
    if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return {1, lead, false};
    c = (c << 6) | (b & 0x3F);
  }
  return {length, c, true};
}

// How many characters `text` holds.
inline std::size_t utf8CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) {
    const unsigned char b = static_cast<unsigned char>(text[at]);
    at += b < 0x80 ? 1 : utf8CharacterAt(text, at).length;
  }
  return count;
}

}  // namespace pairnet
