// One line of `pairnet suggest` per word, in the chosen format.
//
//   tsv:  word TAB known (1 or 0) [TAB suggestion TAB confidence]...
//   json: {"word":...,"known":true|false,"suggestions":[{"word":...,"confidence":...},...]}
//
// Confidences have three decimals.  JSON strings are escaped as
// `pairnet correct` escapes them.
#pragma once

#include <string>
#include <string_view>

#include "cli/correction_format.h"
#include "pairnet/suggester.h"

namespace pairnet::cli {

// A confidence as every command prints it: three decimals.
std::string confidenceText(double confidence);

// The line for `word`, its line feed included.
std::string suggestionLine(Format format, std::string_view word, const Suggestions& suggestions);

}  // namespace pairnet::cli
