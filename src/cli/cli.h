// The command line: `pairnet learn ...` and `pairnet correct ...`.  Started
// without arguments, pairnet shows the classic menu instead (app/menu.h).
#pragma once

#include <iosfwd>

#include "cli/environment.h"

namespace pairnet::cli {

// Exit statuses.
inline constexpr int kSuccess = 0;
inline constexpr int kFileFailure = 1;  // a file cannot be read or written, a damaged network
inline constexpr int kUsageError = 2;

// Where a command reads and writes.  `errIsTerminal` lets a long run show
// its progress line on standard error; `environment` is where it looks for
// a network it is not given (cli/network_location.h).
struct Io {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool errIsTerminal = false;
  Environment environment = {};
};

// Parses the arguments (argv[0] is the program) and runs the command.
int run(int argc, const char* const* argv, Io io);

}  // namespace pairnet::cli
