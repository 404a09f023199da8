// The network a command works with: loaded from the file named, or a
// message on standard error when the file cannot be read or is damaged (a
// command never goes on with an empty network, as the menu does).
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "cli/environment.h"
#include "pairnet/network.h"

namespace pairnet::cli {

// The network of `file`, or nothing once the failure is reported on `err`.
// `report`, when given, receives what loading found.
std::optional<Network> openNetwork(const std::string& file, std::ostream& err, LoadReport* report = nullptr);

// The network of the file `given` on the command line, or when none is
// given of the file found as cli/network_location.h says; nothing once the
// failure, or where it looked in vain, is reported on `err`.
std::optional<Network> locateAndOpenNetwork(const std::optional<std::string>& given, const Environment& environment,
                                            std::ostream& err, LoadReport* report = nullptr);

// The same two for the file's words alone (api/network_words.h), for
// commands that only look words up.
std::optional<Network> openNetworkWords(const std::string& file, std::ostream& err);
std::optional<Network> locateAndOpenNetworkWords(const std::optional<std::string>& given,
                                                 const Environment& environment, std::ostream& err);

}  // namespace pairnet::cli
