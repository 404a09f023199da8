// `pairnet suggest`: for each word, whether the network knows it and
// otherwise its nearest known words with their confidences, one line each,
// in input order.
#pragma once

#include <cstddef>
#include <string>

#include "cli/cli.h"
#include "cli/word_run.h"

namespace pairnet::cli {

struct SuggestOptions : WordRunOptions {
  std::size_t top = 5;  // suggestions a word at most
  std::string keyboard = "qwerty";  // the layout whose neighbouring keys slip
};

int runSuggest(const SuggestOptions& options, Io io);

}  // namespace pairnet::cli
