// `pairnet learn`: learns training texts into a network file, as mode 1
// does, and says what it learnt in one line on standard error.  With
// --words it also counts how often each word occurs and writes the counts
// beside the network (NETWORK.counts); --frequencies FILE writes FILE's
// counts there instead.  The network file is the same either way.
#pragma once

#include <string>
#include <vector>

#include "cli/cli.h"

namespace pairnet::cli {

struct LearnOptions {
  std::string output = "Network.txt";
  std::vector<std::string> texts;  // "-" is standard input; none: Text.txt
  bool words = false;              // plain text or word lists instead of training texts
  std::string frequencies;         // a list of "word count" lines for the side file
  bool quiet = false;
};

int runLearn(const LearnOptions& options, Io io);

}  // namespace pairnet::cli
