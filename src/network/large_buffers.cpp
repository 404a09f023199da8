/*
 * Hands out memory for big arrays and asks for huge pages before the first write. The advice goes
 * to the whole 2 MiB pages inside a buffer, while the leftover edges are faulted in by one call
 * each where the system supports it.
 */
#include "network/large_buffers.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

#include "network/memory_advice.h"

namespace pairnet {
namespace {
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
}  // namespace


constexpr std::uintptr_t kPage = 4096;
constexpr std::size_t kLargeBytes = std::size_t{1} << 20;

void populate([[maybe_unused]] std::uintptr_t from, [[maybe_unused]] std::uintptr_t to) {
#ifdef MADV_POPULATE_WRITE
  // madvise rejects a start that is not page-aligned; populating leaves existing contents
  // unchanged.
  from &= ~(kPage - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#endif
}

void adviseLargeBuffer(const void* data, std::size_t bytes) {
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t end = start + bytes;
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = end & ~(kHugePage - 1);
  // No whole huge page fits: 1 MiB starting at 3 MiB gives first = last = 4 MiB.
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

void releaseLarge(void* data, std::size_t bytes) {
  // Tests the unrounded size as allocateLarge does, so callers must pass the same count.
  if (bytes < kLargeBytes) {
    ::operator delete(data);
  } else {
    ::operator delete(data, std::align_val_t{kHugePage});
  }
}

}  // namespace pairnet
