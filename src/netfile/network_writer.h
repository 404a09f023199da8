// Writing a network in the network file format.
//
// The file holds three sections, one record per line, in list order:
//   "Nodes: " count, then per node:      text " " kind
//   "Links: " count, then per link:      from " " weight " " to
//   "Family: " count " end", then per family: from " " to " " weight
// Weights are written by formatWeight (weight_format.h).
//
// The reader splits the file at white space and finds the sections by the
// tokens "Links:" and "Family:", so a record whose text is empty, holds white
// space or would be taken for a section marker cannot be read back; writing
// it would turn every record after it into garbage.  Such records are left
// out, and the counts give the records actually written.
#pragma once

#include <cstddef>
#include <ostream>

#include "network/compact_network.h"
#include "network/records.h"

namespace pairnet {

// Whether the file can carry the record (see above):
//   node:   text not empty, no white space, not "Links:";
//   link:   from and to not empty, no white space, from not "Family:";
//   family: from and to not empty, no white space.
// White space is blank, tab, line feed, carriage return, vertical tab and
// form feed.
bool fileCanCarry(const Node& node);
bool fileCanCarry(const Link& link);
bool fileCanCarry(const Family& family);

// How many records of each list the file carries, and how many are left out
// over all three lists.
struct WrittenCounts {
  std::size_t nodes = 0;
  std::size_t links = 0;
  std::size_t families = 0;
  std::size_t leftOut = 0;
};

WrittenCounts countWritten(const CompactNetwork& net);

// Writes the three sections to `out`, leaving out what the file cannot
// carry, and returns the counts written.  Stream errors are left in `out`'s
// state.
WrittenCounts writeNetwork(std::ostream& out, const CompactNetwork& net);

// The network that reading back the file writeNetwork writes gives: the
// records the file carries, their weights rounded to the six significant
// digits of the file.
CompactNetwork fileImage(const CompactNetwork& net);

}  // namespace pairnet
