// The network a command works with: opened from the file named (through its
// compiled form unless `useCompiled` is false, see pairnet::OpenOptions), or
// a message on standard error when the file cannot be read or is damaged (a
// command never goes on with an empty network, as the menu does).  A
// compiled file found unusable is told in one line on standard error.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "pairnet/network.h"

namespace pairnet::cli {

// The network of `file`, or nothing once the failure is reported on `err`.
// `report`, when given, receives what loading found.
std::optional<Network> openNetwork(const std::string& file, std::ostream& err, LoadReport* report = nullptr,
                                   bool useCompiled = true);

// The one-line notice for what opening did with compiled files; empty when
// there is nothing to tell.
std::string compiledNotice(const CompiledReport& compiled, const std::string& networkFile);

}  // namespace pairnet::cli
