// Whether a file's bytes are text a spell checker should read, told from its
// start: `pairnet check` skips images, archives, compiled programs and other
// binary files met in a folder.
//
// The first kBytesLooked bytes decide.  A NUL byte among them makes the file
// binary (no text format holds one, nearly every binary format does), and
// so does a share of more than one in kMostOddBytes of bytes that are
// neither valid UTF-8 nor white space nor printable ASCII (control
// characters, stray high bytes): a Latin-1 text with its occasional "é" as
// one byte is still text, a JPEG is not.
#pragma once

#include <cstddef>
#include <string_view>

namespace pairnet::cli {

inline constexpr std::size_t kBytesLooked = 8192;
inline constexpr std::size_t kMostOddBytes = 8;

// Whether `content` (a whole file, or at least its first kBytesLooked bytes)
// is binary.
bool looksBinary(std::string_view content);

}  // namespace pairnet::cli
