// Letter case as suggestions tell it: for the ASCII letters only.  Other
// bytes (the bytes of UTF-8 letters among them) have no case here; a word
// in another script is compared exactly as written.
#pragma once

namespace pairnet {

inline bool isUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }
inline bool isLowerAscii(char c) { return c >= 'a' && c <= 'z'; }
inline char lowerAscii(char c) { return isUpperAscii(c) ? static_cast<char>(c - 'A' + 'a') : c; }
inline char upperAscii(char c) { return isLowerAscii(c) ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace pairnet
