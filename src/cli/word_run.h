// What `pairnet correct` and `pairnet suggest` share once their network is
// loaded: the words of their inputs worked through on threads, each line
// written to standard output as soon as it and every line before it are
// done, a progress line on a terminal, and the exit status of the run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "cli/correction_format.h"
#include "cli/ordered_work.h"

namespace pairnet::cli {

// The options every command over words has.
struct WordRunOptions {
  std::optional<std::string> network;  // nothing: found as cli/network_location.h says
  unsigned threads = 0;  // 0: one per core
  Format format = Format::kTsv;
  bool quiet = false;  // no progress line
  bool noCache = false;  // read the network file, no compiled form
  std::vector<std::string> files;
  std::vector<std::string> words;
};

// `requested` threads, or one per core when 0.
unsigned threadsOrCores(unsigned requested);

// Works through the options' words or, when there are none, the words of
// their files (standard input when there are none either) on `threads`
// threads, each with a worker made by `makeWorker`; writes each result in
// input order, then `after`.  A file that cannot be read or an output that
// cannot be written is reported; the result is the exit status.
int writeEachWordInOrder(const WordRunOptions& options, unsigned threads, const std::function<Worker()>& makeWorker,
                         std::string_view after, Io io);

}  // namespace pairnet::cli
