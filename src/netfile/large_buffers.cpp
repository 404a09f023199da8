/*
 * Allocates big blocks on huge page boundaries and gives the system its advice on them before the
 * first write, since advice that comes after the pages are touched saves nothing on those touches.
 * Blocks under 1 MiB take the ordinary allocator. The file reader at the end fills such a block
 * directly when the file's size is known, and otherwise goes through readWholeFile and a copy.
 */
#include "netfile/large_buffers.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <cstring>
#include <fstream>

#include "app/files.h"
#include "app/memory_advice.h"

namespace pairnet {
namespace {
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
}  // namespace


constexpr std::uintptr_t kPage = 4096;
constexpr std::size_t kLargeBytes = std::size_t{1} << 20;

// Has the pages of a range made present and writable in one call, leaving their content alone. The
// start is rounded down because madvise wants a page-aligned address: 0x12345 becomes 0x12000. The
// result is ignored, as pages that were not populated simply fault in when touched.
void populate([[maybe_unused]] std::uintptr_t from, [[maybe_unused]] std::uintptr_t to) {
#ifdef MADV_POPULATE_WRITE
  from &= ~(kPage - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#endif
}

void adviseLargeBuffer(const void* data, std::size_t bytes) {
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t end = start + bytes;
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = end & ~(kHugePage - 1);
  if (last <= first) {
    populate(start, end);
    return;
  }
  adviseHugePages(reinterpret_cast<const void*>(first), last - first);
  populate(start, first);
  populate(last, end);
}

void* allocateLarge(std::size_t bytes) {
  if (bytes < kLargeBytes) return ::operator new(bytes);
  const std::size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
  void* data = ::operator new(rounded, std::align_val_t{kHugePage});
  adviseLargeBuffer(data, rounded);
  return data;
}

// `bytes` must be the count given to allocateLarge: it selects the delete that matches the form of
// new used there.
void releaseLarge(void* data, std::size_t bytes) {
  if (bytes < kLargeBytes) {
    ::operator delete(data);
  } else {
    ::operator delete(data, std::align_val_t{kHugePage});
  }
}

namespace {

// Aligned to a huge page, so that the advice covers all of it.
std::unique_ptr<char[], FileBytes::Release> allocateBytes(std::size_t size) {
  // At least one byte is counted, so an empty file still gets a block of one huge page.
  const std::size_t rounded = (std::max<std::size_t>(size, 1) + kHugePage - 1) & ~(kHugePage - 1);
  auto* data = static_cast<char*>(::operator new(rounded, std::align_val_t{kHugePage}));
  adviseLargeBuffer(data, rounded);
  return std::unique_ptr<char[], FileBytes::Release>(data);
}

}  // namespace

void FileBytes::Release::operator()(char* data) const { ::operator delete(data, std::align_val_t{kHugePage}); }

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
    bytes.data = allocateBytes(bytes.size);
    std::memcpy(bytes.data.get(), content->data(), bytes.size);
    return bytes;
  }
  bytes.size = static_cast<std::size_t>(size);
  bytes.data = allocateBytes(bytes.size);
  in.seekg(0, std::ios::beg);
  in.read(bytes.data.get(), size);
  if (in.bad()) return std::nullopt;
  bytes.size = static_cast<std::size_t>(in.gcount());
  return bytes;
}

}  // namespace pairnet
