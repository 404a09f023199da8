#include "netfile/large_buffers.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "app/files.h"

namespace pairnet {

std::optional<FileBytes> readLargeFile(const char* name) {
  std::ifstream in;
  if (!openForReading(name, in)) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  FileBytes bytes;
  if (size <= 0) {
    // Empty, or not seekable (a pipe): the plain way.
    in.close();
    const auto content = readWholeFile(name);
    if (!content) return std::nullopt;
    bytes.size = content->size();
    bytes.data = std::make_unique_for_overwrite<char[]>(bytes.size);
    std::memcpy(bytes.data.get(), content->data(), bytes.size);
    return bytes;
  }
  bytes.size = static_cast<std::size_t>(size);
  bytes.data = std::make_unique_for_overwrite<char[]>(bytes.size);
  adviseHugePages(bytes.data.get(), bytes.size);
  in.seekg(0, std::ios::beg);
  in.read(bytes.data.get(), size);
  if (in.bad()) return std::nullopt;
  bytes.size = static_cast<std::size_t>(in.gcount());
  return bytes;
}

}  // namespace pairnet
