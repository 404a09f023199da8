// The lines `pairnet check` writes, one per finding, in the form compilers
// use so that editors and CI annotate the place:
//
//   text: FILE:LINE:COLUMN: WORD -> SUGGESTION (CONFIDENCE)
//         FILE:LINE:COLUMN: WORD (unknown)              no suggestion
//         FILE:LINE:COLUMN: WORD -> FIX (CONFIDENCE) fixed   changed by --fix
//   json: {"file":...,"line":...,"column":...,"word":...,
//          "suggestions":[{"word":...,"confidence":...},...]}
//         and under --fix "fixed":true|false after them
//
// LINE and COLUMN are 1-based, the column counted in characters (text/utf8.h).
// Confidences have three decimals, as `pairnet suggest` gives them; the
// text line names the best suggestion, the JSON object all of them.  JSON
// is written by nlohmann-json; a file name that is not valid UTF-8 has its
// bad bytes replaced by U+FFFD there.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pairnet/suggester.h"

namespace pairnet::cli {

enum class CheckFormat { kText, kJson };

struct Finding {
  std::size_t line = 1;
  std::size_t column = 1;
  std::string_view word;
  const std::vector<Suggestion>* suggestions = nullptr;  // best first; none when null
};

// Under --fix: whether the finding was replaced, and by what.
struct FixOutcome {
  bool fixing = false;
  std::optional<std::string> replacement;
};

// The line for `finding` in `file`, its line feed included.
std::string findingLine(CheckFormat format, std::string_view file, const Finding& finding, const FixOutcome& fix = {});

}  // namespace pairnet::cli
