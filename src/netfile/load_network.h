// Loading a network file: the records in file order, and what the load
// found (the first token, which section headers were read, where a damaged
// file went wrong).  Writes nothing; the front ends report.
#pragma once

#include <filesystem>
#include <istream>

#include "netfile/network_reader.h"

namespace pairnet {

class ContentHash;

struct LoadResult {
  bool opened = false;  // false: the file could not be opened (a directory included)
  NetworkFileContent content;
};

// Reads the network file at `file` in blocks.  A damaged file keeps the
// records read before the fault.  With `hash`, every byte of the file goes
// into it as it is read (and those after where reading stopped, read then),
// so that fingerprinting the file costs no second pass over it.
LoadResult loadNetwork(const std::filesystem::path& file, ContentHash* hash = nullptr);

// The same from a stream, read to its end.
LoadResult loadNetwork(std::istream& in);

}  // namespace pairnet
