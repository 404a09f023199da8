#include "suggestion/letters.h"

#include "text/utf8.h"

namespace pairnet {
namespace {

// The letter that starts at `at` and how many bytes it takes: a code point
// as the text units decode it, otherwise the one byte as a stray.
Letter letterAt(std::string_view text, std::size_t at, std::size_t& length) {
  const auto byte = static_cast<unsigned char>(text[at]);
  length = 1;
  if (byte < 0x80) return byte;
  const Utf8Character c = utf8CharacterAt(text, at);
  if (!c.valid) return kStrayByte + byte;
  length = c.length;
  return c.codePoint;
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
