// Letters as the suggester counts them: the code points of UTF-8 text.
//
// A byte that is not part of valid UTF-8 (a stray continuation byte, an
// overlong or cut sequence, a surrogate) stays one letter of its own, so
// that any bytes still make a word and come back unchanged.  Such a byte is
// kept as kStrayByte plus its value, outside Unicode, where it equals no
// code point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pairnet {

using Letter = char32_t;
using Letters = std::u32string;
using LettersView = std::u32string_view;

inline constexpr Letter kStrayByte = 0x110000;

inline bool isStrayByte(Letter c) { return c >= kStrayByte && c < kStrayByte + 0x100; }

// The letters of `text` into `out` (cleared first).
void decodeLetters(std::string_view text, Letters& out);
Letters lettersOf(std::string_view text);

// `letter` appended to `out` as the bytes it came from.
void appendLetter(Letter letter, std::string& out);
std::string textOf(LettersView letters);

// The number of letters of `text`.
std::size_t letterCount(std::string_view text);

}  // namespace pairnet
