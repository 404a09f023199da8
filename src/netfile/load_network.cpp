/*
 * Opens a network file or takes a ready stream, and passes it to readNetworkFile for parsing.
 */
#include "netfile/load_network.h"

#include <fstream>
#include <system_error>

#include "netfile/files.h"

namespace pairnet {

LoadResult loadNetwork(const std::filesystem::path& file) {
  LoadResult result;
  std::ifstream in;
  if (!openForReading(file.c_str(), in)) return result;
  result.opened = true;
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  // A size that cannot be had is no error here: it goes on as 0, just as for a stream.
  result.content = readNetworkFile(in, error ? 0 : static_cast<std::size_t>(size));
  return result;
}

LoadResult loadNetwork(std::istream& in) {
  LoadResult result;
  result.opened = true;
  result.content = readNetworkFile(in, 0);
  return result;
}

}  // namespace pairnet
