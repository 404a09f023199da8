// Which network file a command reads: the one it is told, or else the first
// that exists of the usual places, so that an installed pairnet works in any
// folder without naming one, as a spell checker does with its dictionary.
//
// In order:
//   1. the file named on the command line (-n, or -d / --master= for -a),
//   2. $PAIRNET_NETWORK, when set and not empty,
//   3. Network.txt in the current folder,
//   4. the user's own, $XDG_DATA_HOME/pairnet/Network.txt, XDG_DATA_HOME
//      being $HOME/.local/share when unset, empty or relative (the XDG base
//      directory rules ignore a relative one),
//   5. the installed defaults, Environment::installedNetworks, in order.
// A named file (1 or 2) is the answer even when it is missing: loading it
// then says it cannot be read, rather than another network quietly standing
// in for the one asked for.  The others are candidates: the first that
// exists and is not a folder is taken.  When none is, the answer is a
// message saying where it looked and how to learn a network.
//
// Only looks whether files exist; opens none.  Keeps no state.
#pragma once

#include <optional>
#include <string>

#include "cli/environment.h"

namespace pairnet::cli {

struct NetworkLocation {
  std::optional<std::string> path;  // the network file to open; nothing when none was found
  std::string notFound;  // when none was found: where it looked, how to get one (lines, no final line feed)
};

NetworkLocation locateNetwork(const std::optional<std::string>& given, const Environment& environment);

}  // namespace pairnet::cli
