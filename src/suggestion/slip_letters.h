// The letters a slip of the hand or ear confuses: the keys around each key
// (keyboard_layout.h), letters that often stand for the same sound, and the
// vowels whose spelling English sound leaves open.  The slip model ranks
// suggestions by them and bench/make_dev_set makes misspellings with them,
// so both speak of the same slips.  ASCII letters of either case; any other
// byte has no neighbours and no sound-alikes.
#pragma once

#include <array>
#include <string_view>

#include "suggestion/ascii_case.h"
#include "suggestion/keyboard_layout.h"

namespace pairnet {

inline bool isAsciiLetter(char c) { return isLowerAscii(c) || isUpperAscii(c); }

inline constexpr std::string_view kPlainVowels = "aeiou";

inline bool isPlainVowel(char c) { return kPlainVowels.find(lowerAscii(c)) != std::string_view::npos; }

// The keys around `c`'s key on a QWERTY keyboard, in lower case (the
// layouts are in keyboard_layout.h).
inline std::string_view keysAround(char c) {
  return keysAround(Keyboard::kQwerty, static_cast<unsigned char>(c));
}

// The letters written for `c` by sound, in lower case.
inline std::string_view soundsAlike(char c) {
  switch (lowerAscii(c)) {
    case 'c': return "ks";
    case 'k': return "c";
    case 's': return "cz";
    case 'z': return "s";
    case 'g': return "j";
    case 'j': return "g";
    case 'f': return "v";
    case 'v': return "f";
    case 'm': return "n";
    case 'n': return "m";
    case 'd': return "t";
    case 't': return "d";
    case 'b': return "p";
    case 'p': return "b";
    default: return "";
  }
}

}  // namespace pairnet
