// Loading "Network.txt" for modes 2 and 3, with the load report on the
// console.
#pragma once

#include <string>

#include "frontends/console.h"
#include "pairnet/network.h"

namespace pairnet {

// The load report of a file that could be opened: "Loading <section>",
// "Loading Links:", "Loading Family:" and "Done Loading." on their lines, an
// empty line, then the counts of nodes, links, families and word nodes.  A
// damaged file has, instead of the remaining "Loading" lines and "Done
// Loading.", the line "Network.txt is damaged at line N: expected ...", and
// then the counts as usual.
std::string loadReportText(const LoadReport& report);

// Loads "Network.txt" and writes its load report.  A file that cannot be
// opened (a directory in its place included) writes only "Cannot open input
// file." and gives the empty network.  A damaged file keeps the records read
// before the fault.
Network loadNetwork(Console& console);

}  // namespace pairnet
