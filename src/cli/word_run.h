// What `pairnet correct` and `pairnet suggest` share once their network is
// loaded: the words of their inputs worked through on threads, each line
// written to standard output as soon as it and every line before it are
// done, a progress line on a terminal, and the exit status of the run.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "cli/ordered_work.h"

namespace pairnet::cli {

// `requested` threads, or one per core when 0.
unsigned threadsOrCores(unsigned requested);

// Works through `words` or, when there are none, the words of `files`
// (standard input when there are none either) with a worker per thread made
// by `makeWorker`, writes each result in input order, then `after`.  A file
// that cannot be read or an output that cannot be written is reported; the
// result is the exit status.
int writeEachWordInOrder(const std::vector<std::string>& words, const std::vector<std::string>& files,
                         unsigned threads, const std::function<Worker()>& makeWorker, bool quiet,
                         std::string_view after, Io io);

}  // namespace pairnet::cli
