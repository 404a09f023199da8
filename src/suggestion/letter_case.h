// Letter case and accents as suggestions tell them.
//
// Case is known for the letters of Latin-1, Latin Extended-A, Greek and
// Cyrillic (a table of this unit's own, no locale); any other letter, a
// stray byte among them, has no case and is compared as written.  A letter's
// plain form is the ASCII letter under its accents (é, è, ê, ë: e; ç: c),
// in lower case; æ, œ and ß count under a, o and s.  Letters without a plain
// form are their own, in lower case.
#pragma once

#include <string>
#include <string_view>

#include "suggestion/letters.h"

namespace pairnet {

// Past ASCII: the tables of letter_case.cpp.
Letter lowerLetterPastAscii(Letter c);
Letter upperLetterPastAscii(Letter c);

inline Letter lowerLetter(Letter c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
  return lowerLetterPastAscii(c);
}
inline Letter upperLetter(Letter c) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
  return upperLetterPastAscii(c);
}
inline bool isUpperLetter(Letter c) { return lowerLetter(c) != c; }
inline bool isLowerLetter(Letter c) { return upperLetter(c) != c; }

// The letter compared without case: lower case, a final sigma as a sigma.
inline Letter foldLetter(Letter c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
  return c == 0x3C2 ? Letter{0x3C3} : lowerLetter(c);
}

// The plain ASCII letter under `c`'s accents, in lower case, or foldLetter(c).
Letter plainLetter(Letter c);

// Whether `a` and `b` differ by accents alone (é and e, é and è), case aside.
inline bool differByAccentOnly(Letter a, Letter b) {
  if (a < 0x80 && b < 0x80) return false;
  const Letter fa = foldLetter(a);
  const Letter fb = foldLetter(b);
  return fa != fb && plainLetter(a) == plainLetter(b) && plainLetter(a) < 0x80;
}

// Whether `c` carries an accent or is one of æ, œ, ø, ß.
inline bool isAccented(Letter c) { return c >= 0x80 && plainLetter(c) < 0x80; }

// The two letters a typist without the key writes for `c` (ß: ss, ä: ae,
// ö: oe, ü: ue, æ: ae, œ: oe, ø: oe, å: aa), in lower case; empty for any
// other letter.  Case aside.
std::u32string_view writtenWithoutItsKey(Letter c);

// UTF-8 text with its first letter in upper case; every letter in lower or
// upper case.
std::string withCapital(std::string_view text);
std::string lowered(std::string_view text);
std::string uppered(std::string_view text);

// Whether `text`'s first letter is a capital.
bool startsWithCapital(std::string_view text);
// Whether `text` has a capital and no lower-case letter.
bool allCapitals(std::string_view text);

}  // namespace pairnet
