// Mode 1: learn the network from "Text.txt" and write it to "Network.txt".
#pragma once

namespace pairnet {

// Reads "Text.txt" line by line, learns every line (learner.h), derives the
// families (families.h) and writes the three lists (netfile/network_writer.h).
// Console: "Working", one "." per line read, "||", one "." per node, the
// count lines of the writer, then "Yes! Yes! I worked!".
//
// Returns 1 when "Network.txt" was written.  Returns 0 when "Text.txt" cannot
// be opened ("Cannot open input file."; nothing else happens), when
// "Network.txt" cannot be opened ("Cannot open output file.") or when writing
// it failed ("Cannot write output file."); the last two replace the
// completion message.
int createNetwork();

}  // namespace pairnet
