// `pairnet suggest`: for each word, whether the network knows it and
// otherwise its nearest known words with their confidences, one line each,
// in input order.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/correction_format.h"

namespace pairnet::cli {

struct SuggestOptions {
  std::string network = "Network.txt";
  std::size_t top = 5;
  unsigned threads = 0;  // 0: one per core
  Format format = Format::kTsv;
  bool quiet = false;
  std::vector<std::string> files;
  std::vector<std::string> words;
};

int runSuggest(const SuggestOptions& options, Io io);

}  // namespace pairnet::cli
