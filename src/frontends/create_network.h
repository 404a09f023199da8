// Mode 1: learn the network from "Text.txt" and write it to "Network.txt".
#pragma once

#include "frontends/console.h"

namespace pairnet {

// Reads "Text.txt" line by line, learns every line (network/learner.h),
// derives the families (network/families.h) and writes the three lists
// (netfile/network_writer.h).  Console: "Working", one "." per line read,
// "||", one "." per node, a line end, the counts written ("Nodes: N",
// "Links: N", "Family: N", and "Left out: N" when records the file cannot
// carry were left out), then "Yes! Yes! I worked!".
//
// Returns 1 when "Network.txt" was written.  Returns 0 when "Text.txt" cannot
// be opened ("Cannot open input file."; nothing else happens), when
// "Network.txt" cannot be opened, or is the training text under another name
// ("Cannot open output file.", after the dots), or when writing it failed
// ("Cannot write output file."); the last two replace the completion message.
int createNetwork(Console& console);

}  // namespace pairnet
