// Loading "Network.txt" for modes 2 and 3, with the load report on the
// console.
#pragma once

#include <memory>

#include "frontends/console.h"
#include "netfile/network_store.h"

namespace pairnet {

// Loads "Network.txt" and writes the load report: "Loading <section>",
// "Loading Links:", "Loading Family:" and "Done Loading." on their lines, an
// empty line, then the counts of nodes, links, families and word nodes.
//
// A file that cannot be opened (a directory in its place included) writes
// only "Cannot open input file." and gives the empty network.  A damaged
// file keeps the records read before the fault; its report has, instead of
// the remaining "Loading" lines and "Done Loading.", the line "Network.txt
// is damaged at line N: expected ...", and then the counts as usual.
std::shared_ptr<const NetworkStore> loadNetwork(Console& console);

}  // namespace pairnet
