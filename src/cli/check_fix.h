// `pairnet check --fix`: which findings it changes and how the text is
// rewritten.
//
// A finding is changed when its best suggestion's confidence reaches the
// threshold; the new word takes the typed word's case ("Teh": "The",
// "TEH": "THE").  Every byte outside the changed words stays as it was, line
// ends and invalid UTF-8 included, and a file is replaced only when the
// whole new text is written (netfile/replacing_file.h), keeping its
// permission bits.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pairnet/status.h"
#include "pairnet/suggester.h"

namespace pairnet::cli {

inline constexpr double kDefaultFixThreshold = 0.9;

// The word to put in place of `typed`, or nothing when its best suggestion
// is not sure enough.
std::optional<std::string> fixFor(std::string_view typed, const std::vector<Suggestion>& suggestions,
                                  double threshold);

struct Replacement {
  std::size_t start = 0;  // byte offset in the text
  std::size_t length = 0;
  std::string word;
};

// `text` with each replacement made; they come in order and do not overlap.
std::string withReplacements(std::string_view text, const std::vector<Replacement>& replacements);

// Puts `content` in place of the file `path`, whole or not at all.
Status replaceFile(const std::string& path, std::string_view content);

}  // namespace pairnet::cli
