// Large buffers for the network stores.
//
// A dictionary-sized network fills a few hundred megabytes, and on virtual
// machines the first touch of each 4 KiB page is expensive enough to dominate
// the load.  Asking for huge pages on the big arrays before they are written
// cuts that cost by a large factor; where the system does not offer them
// nothing changes.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "app/memory_advice.h"

namespace pairnet {


// Reserves room for `count` elements in an empty or small vector and advises
// huge pages on it before anything is written there.
template <typename T>
void reserveLarge(std::vector<T>& list, std::size_t count) {
  if (count <= list.capacity()) return;
  list.reserve(count);
  adviseHugePages(list.data(), list.capacity() * sizeof(T));
}

// Appends with the same doubling as push_back, each new block advised.
template <typename T, typename... Args>
void appendLarge(std::vector<T>& list, Args&&... args) {
  if (list.size() == list.capacity()) reserveLarge(list, list.empty() ? 64 : 2 * list.capacity());
  list.emplace_back(std::forward<Args>(args)...);
}

// Vector of `count` copies of `value`, its memory advised before it is filled.
template <typename T>
std::vector<T> largeVector(std::size_t count, const T& value) {
  std::vector<T> list;
  reserveLarge(list, count);
  list.assign(count, value);
  return list;
}

// The bytes of a file opened by name, read in one piece into advised memory.
struct FileBytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
};

// Nothing when the file cannot be opened (a directory included) or read.
std::optional<FileBytes> readLargeFile(const char* name);

}  // namespace pairnet
