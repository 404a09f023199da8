// One line of `pairnet correct` per word, in the chosen format.
//
//   tsv:  word TAB answer TAB certainty TAB new words
//   json: {"word":...,"answer":...,"sure":...,"best":...,"certainty":...,"new_words":...}
//
// The answer is the one mode 3 writes to Recognized.txt ("^" first when the
// search was not sure).  JSON strings are valid whatever the word's bytes:
// quotes, backslashes and control characters are escaped, UTF-8 passes
// through, and each byte that is not part of valid UTF-8 becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

#include "pairnet/corrector.h"

namespace pairnet::cli {

enum class Format { kTsv, kJson };

// The line for `word`, its line feed included.
std::string correctionLine(Format format, std::string_view word, const Correction& correction);

// `text` as a JSON string literal, quotes included.
std::string jsonString(std::string_view text);

}  // namespace pairnet::cli
