// `pairnet learn`: learns training texts into a network file, as mode 1
// does, and says what it learnt in one line on standard error.
#pragma once

#include <string>
#include <vector>

#include "cli/cli.h"

namespace pairnet::cli {

struct LearnOptions {
  std::string output = "Network.txt";
  std::vector<std::string> texts;  // "-" is standard input; none: Text.txt
  bool words = false;              // plain text or word lists instead of training texts
  bool quiet = false;
};

int runLearn(const LearnOptions& options, Io io);

}  // namespace pairnet::cli
