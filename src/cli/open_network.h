// The network a command works with: loaded from the file named, or a
// message on standard error when the file cannot be read or is damaged (a
// command never goes on with an empty network, as the menu does).
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "pairnet/network.h"

namespace pairnet::cli {

// The network of `file`, or nothing once the failure is reported on `err`.
// `report`, when given, receives what loading found.
std::optional<Network> openNetwork(const std::string& file, std::ostream& err, LoadReport* report = nullptr);

// The same for the file's words alone (api/network_words.h), for commands
// that only look words up.
std::optional<Network> openNetworkWords(const std::string& file, std::ostream& err);

}  // namespace pairnet::cli
