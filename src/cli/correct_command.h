// `pairnet correct`: the answers of mode 3 for words from the command line,
// standard input or files, one line each, in input order.
#pragma once

#include "cli/cli.h"
#include "cli/word_run.h"

namespace pairnet::cli {

struct CorrectOptions : WordRunOptions {
  bool transcript = false;  // mode 3's console text instead of lines
  bool explain = false;     // a readable account of each word instead of lines
};

int runCorrect(const CorrectOptions& options, Io io);

}  // namespace pairnet::cli
