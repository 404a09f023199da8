// Loading a network file: the records in file order, and what the load
// found (the first token, which section headers were read, where a damaged
// file went wrong).  Writes nothing; the front ends report.
#pragma once

#include <filesystem>
#include <istream>

#include "netfile/network_reader.h"

namespace pairnet {

struct LoadResult {
  bool opened = false;  // false: the file could not be opened (a directory included)
  NetworkFileContent content;
};

// Reads the network file at `file` in blocks.  A damaged file keeps the
// records read before the fault.
LoadResult loadNetwork(const std::filesystem::path& file);

// The same from a stream, read to its end.
LoadResult loadNetwork(std::istream& in);

}  // namespace pairnet
