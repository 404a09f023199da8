// `pairnet correct`: the answers of mode 3 for words from the command line,
// standard input or files, one line each, in input order.
#pragma once

#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/correction_format.h"

namespace pairnet::cli {

struct CorrectOptions {
  std::string network = "Network.txt";
  unsigned threads = 0;  // 0: one per core
  Format format = Format::kTsv;
  bool transcript = false;  // mode 3's console text instead of lines
  bool explain = false;     // a readable account of each word instead of lines
  bool quiet = false;       // no progress line
  std::vector<std::string> files;
  std::vector<std::string> words;
};

int runCorrect(const CorrectOptions& options, Io io);

}  // namespace pairnet::cli
