// Loading "Network.txt" into the process-wide stores, with the load report on
// the console.
#pragma once

namespace pairnet {

// Reads "Network.txt", appends its records to networkNodes, networkLinks and
// networkFamilies (file order), rebuilds the indexes and writes the load
// report: "Loading <section>", "Loading Links:", "Loading Family:" and "Done
// Loading." on their lines, an empty line, then the counts of nodes, links,
// families and word nodes in the stores.
//
// A file that cannot be opened (a directory in its place included) writes
// only "Cannot open input file." and changes nothing.  A damaged file keeps
// the records read before the fault; its report has, instead of the remaining
// "Loading" lines and "Done Loading.", the line "Network.txt is damaged at
// line N: expected ...", and then the counts as usual.
void loadNetwork();

}  // namespace pairnet
