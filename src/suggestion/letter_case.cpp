/*
 * Maps letters past ASCII between cases by adding or subtracting fixed offsets within code point
 * ranges, and strips accents through a table. The header's inline functions answer ASCII
 * themselves and call in here from 0x80 up. A letter counts as a capital exactly when lowering
 * changes it, so the ranges below also decide what the capital tests, folding and plain forms see.
 * The text functions decode UTF-8 into letters, map them and encode the result.
 */
#include "suggestion/letter_case.h"

#include <algorithm>
#include <string_view>

namespace pairnet {
namespace {

// The plain letters under U+00C0 to U+017F, one a code point, '.' for none.
constexpr std::string_view kPlainLatin =
    "aaaaaa.ceeeeiiii" "dnooooo.ouuuuy.s"   // U+00C0  ß under s
    "aaaaaa.ceeeeiiii" "dnooooo.ouuuuy.y"   // U+00E0
    "aaaaaaccccccccdd" "ddeeeeeeeeeegggg"   // U+0100
    "gggghhhhiiiiiiii" "ii..jjkkklllllll"   // U+0120
    "lllnnnnnnn..oooo" "oo..rrrrrrssssss"   // U+0140
    "ssttttttuuuuuuuu" "uuuuwwyyyzzzzzzs";  // U+0160
// plainLetter indexes this table by c - 0xC0 up to 0x17F, so it needs exactly 192 entries.
static_assert(kPlainLatin.size() == 0x180 - 0xC0);

bool even(Letter c) { return c % 2 == 0; }

}  // namespace

Letter lowerLetterPastAscii(Letter c) {
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x130) return 'i';
  // Capitals are even here, each followed by its small letter (0x100, 0x101); in the next range
  // they are odd (0x139, 0x13A). 0x130 must be caught before this, or it would become 0x131.
  if (c >= 0x100 && c <= 0x137) return even(c) ? c + 1 : c;
  if (c >= 0x139 && c <= 0x148) return even(c) ? c : c + 1;
  if (c >= 0x14A && c <= 0x177) return even(c) ? c + 1 : c;
  if (c == 0x178) return 0xFF;
  if (c >= 0x179 && c <= 0x17E) return even(c) ? c : c + 1;
  // Greek, the accented capitals first.
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 63;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  // Cyrillic.
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) {
    return even(c) ? c + 1 : c;
  }
  if (c == 0x4C0) return 0x4CF;
  if (c >= 0x4C1 && c <= 0x4CE) return even(c) ? c : c + 1;
  return c;
}

Letter upperLetterPastAscii(Letter c) {
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  // Not reversible: 'I' lowers to 'i', not back to 0x131.
  if (c == 0x131) return 'I';
  if (c >= 0x101 && c <= 0x137 && c != 0x130) return even(c) ? c : c - 1;
  if (c >= 0x13A && c <= 0x148) return even(c) ? c - 1 : c;
  if (c >= 0x14B && c <= 0x177) return even(c) ? c : c - 1;
  if (c >= 0x17A && c <= 0x17E) return even(c) ? c - 1 : c;
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 37;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 63;
  // Must precede the range below, which would turn final sigma into 0x3A2, not a letter.
  if (c == 0x3C2) return 0x3A3;
  if (c >= 0x3B1 && c <= 0x3CB) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if ((c >= 0x461 && c <= 0x481) || (c >= 0x48B && c <= 0x4BF) || (c >= 0x4D1 && c <= 0x52F)) {
    return even(c) ? c : c - 1;
  }
  if (c == 0x4CF) return 0x4C0;
  if (c >= 0x4C2 && c <= 0x4CE) return even(c) ? c - 1 : c;
  return c;
}

Letter plainLetter(Letter c) {
  if (c >= 0xC0 && c <= 0x17F) {
    // The table has '.' for these two pairs, which would otherwise fall through to foldLetter and
    // stay past ASCII.
    if (c == 0xC6 || c == 0xE6) return 'a';   // æ
    if (c == 0x152 || c == 0x153) return 'o'; // œ
    const char plain = kPlainLatin[c - 0xC0];
    if (plain != '.') return static_cast<Letter>(plain);
  }
  return foldLetter(c);
}

std::u32string_view writtenWithoutItsKey(Letter c) {
  switch (lowerLetter(c)) {
    case 0xDF: return U"ss";
    case 0xE4: return U"ae";
    case 0xF6: return U"oe";
    case 0xFC: return U"ue";
    case 0xE6: return U"ae";
    case 0x153: return U"oe";
    case 0xF8: return U"oe";
    case 0xE5: return U"aa";
    default: return {};
  }
}

std::string withCapital(std::string_view text) {
  Letters letters;
  decodeLetters(text, letters);
  if (letters.empty()) return std::string(text);
  const Letter upper = upperLetter(letters[0]);
  if (upper == letters[0]) return std::string(text);
  std::string out;
  appendLetter(upper, out);
  // The rest of the bytes as they are: a stray byte stays the byte it was.
  std::string first;
  // Re-encoding the first letter tells how many bytes to skip, since its capital may be shorter:
  // 0x131 takes two bytes, 'I' one.
  appendLetter(letters[0], first);
  out.append(text.substr(first.size()));
  return out;
}

std::string lowered(std::string_view text) {
  Letters letters;
  decodeLetters(text, letters);
  for (Letter& c : letters) c = lowerLetter(c);
  return textOf(letters);
}

std::string uppered(std::string_view text) {
  Letters letters;
  decodeLetters(text, letters);
  for (Letter& c : letters) c = upperLetter(c);
  return textOf(letters);
}

bool startsWithCapital(std::string_view text) {
  if (text.empty()) return false;
  Letters letters;
  // Four bytes hold any UTF-8 character; a later letter cut short does no harm, as only the first
  // is read.
  decodeLetters(text.substr(0, std::min<std::size_t>(text.size(), 4)), letters);
  return isUpperLetter(letters[0]);
}

bool allCapitals(std::string_view text) {
  Letters letters;
  decodeLetters(text, letters);
  bool capital = false;
  for (const Letter c : letters) {
    // Letters without case pass: "A1" is all capitals, "12" and empty text are not. ß has no
    // capital here, so it passes too.
    if (isLowerLetter(c)) return false;
    capital = capital || isUpperLetter(c);
  }
  return capital;
}

}  // namespace pairnet
