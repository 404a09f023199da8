// Large buffers for the network stores.
//
// A dictionary-sized network fills a few hundred megabytes, and on virtual
// machines the first touch of each 4 KiB page is expensive enough to dominate
// the load.  Asking for huge pages on the big arrays before they are written
// cuts that cost by a large factor; where the system does not offer them
// nothing changes.
#pragma once

#include <cstddef>
#include <vector>

namespace pairnet {

// Asks for huge pages on [data, data + bytes) (see app/memory_advice.h) and
// fills in the pages before and after the whole huge pages in one go rather
// than page by page.  Only a hint: failures are ignored.
void adviseLargeBuffer(const void* data, std::size_t bytes);

// Memory for arrays of a megabyte or more: aligned to huge pages and advised
// before use.  Smaller requests are plain allocations.
void* allocateLarge(std::size_t bytes);
void releaseLarge(void* data, std::size_t bytes);

template <typename T>
struct LargeAllocator {
  using value_type = T;
  LargeAllocator() = default;
  template <typename U>
  LargeAllocator(const LargeAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(allocateLarge(n * sizeof(T))); }
  void deallocate(T* data, std::size_t n) { releaseLarge(data, n * sizeof(T)); }
  friend bool operator==(const LargeAllocator&, const LargeAllocator&) { return true; }
};

// The index and the activation keep their big arrays in these.
template <typename T>
using LargeArray = std::vector<T, LargeAllocator<T>>;

// Reserves room for `count` elements in an empty or small vector and advises
// huge pages on it before anything is written there.
template <typename T, typename A>
void reserveLarge(std::vector<T, A>& list, std::size_t count) {
  if (count <= list.capacity()) return;
  list.reserve(count);
  adviseLargeBuffer(list.data(), list.capacity() * sizeof(T));
}

// Appends with the same doubling as push_back, each new block advised.
template <typename T, typename A, typename... Args>
void appendLarge(std::vector<T, A>& list, Args&&... args) {
  if (list.size() == list.capacity()) reserveLarge(list, list.empty() ? 64 : 2 * list.capacity());
  list.emplace_back(std::forward<Args>(args)...);
}

// Vector of `count` copies of `value`, its memory advised before it is filled.
template <typename T>
LargeArray<T> largeVector(std::size_t count, const T& value) {
  return LargeArray<T>(count, value);
}

}  // namespace pairnet
