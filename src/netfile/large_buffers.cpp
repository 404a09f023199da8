#include "netfile/large_buffers.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "app/files.h"

namespace pairnet {
namespace {
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
}  // namespace

void adviseHugePages(const void* data, std::size_t bytes) {
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (start + bytes) & ~(kHugePage - 1);
  if (last <= first) return;
#ifdef MADV_HUGEPAGE
  ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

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
