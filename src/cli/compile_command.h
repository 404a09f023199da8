// `pairnet compile`: writes the compiled form of a network file (see
// pairnet::OpenOptions), beside it unless told where, and says so in one
// line on standard error.
#pragma once

#include <string>

#include "cli/cli.h"

namespace pairnet::cli {

struct CompileOptions {
  std::string network = "Network.txt";
  std::string output;  // empty: beside the network file
};

int runCompile(const CompileOptions& options, Io io);

}  // namespace pairnet::cli
