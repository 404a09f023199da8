#include "suggestion/letters.h"

namespace pairnet {
namespace {

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The letter that starts at `at` and how many bytes it takes: a code point
// of well-formed UTF-8 (no overlong form, no surrogate, none past U+10FFFF),
// otherwise the one byte as a stray.
Letter letterAt(std::string_view text, std::size_t at, std::size_t& length) {
  const auto byte = static_cast<unsigned char>(text[at]);
  length = 1;
  if (byte < 0x80) return byte;
  const Letter stray = kStrayByte + byte;
  std::size_t needed = 0;
  Letter value = 0;
  Letter least = 0;
  if (byte >= 0xC2 && byte <= 0xDF) {
    needed = 1, value = byte & 0x1F, least = 0x80;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    needed = 2, value = byte & 0x0F, least = 0x800;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    needed = 3, value = byte & 0x07, least = 0x10000;
  } else {
    return stray;
  }
  if (at + needed >= text.size()) return stray;
  for (std::size_t k = 1; k <= needed; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if (!continuation(next)) return stray;
    value = value << 6 | (next & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return stray;
  length = needed + 1;
  return value;
}

}  // namespace

void decodeLetters(std::string_view text, Letters& out) {
  // Most words are ASCII throughout: a byte a letter until the first that
  // is not.
  out.resize(text.size());
  std::size_t at = 0;
  for (; at < text.size() && static_cast<unsigned char>(text[at]) < 0x80; ++at) out[at] = static_cast<unsigned char>(text[at]);
  out.resize(at);
  while (at < text.size()) {
    std::size_t length = 1;
    out.push_back(letterAt(text, at, length));
    at += length;
  }
}

Letters lettersOf(std::string_view text) {
  Letters letters;
  decodeLetters(text, letters);
  return letters;
}

void appendLetter(Letter letter, std::string& out) {
  if (isStrayByte(letter)) {
    out.push_back(static_cast<char>(letter - kStrayByte));
  } else if (letter < 0x80) {
    out.push_back(static_cast<char>(letter));
  } else if (letter < 0x800) {
    out.push_back(static_cast<char>(0xC0 | letter >> 6));
    out.push_back(static_cast<char>(0x80 | (letter & 0x3F)));
  } else if (letter < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | letter >> 12));
    out.push_back(static_cast<char>(0x80 | (letter >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (letter & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | letter >> 18));
    out.push_back(static_cast<char>(0x80 | (letter >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (letter >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (letter & 0x3F)));
  }
}

std::string textOf(LettersView letters) {
  std::string text;
  text.reserve(letters.size());
  for (const Letter letter : letters) appendLetter(letter, text);
  return text;
}

std::size_t letterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) {
    std::size_t length = 1;
    letterAt(text, at, length);
    at += length;
  }
  return count;
}

}  // namespace pairnet
