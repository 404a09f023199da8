// The activation scores of one session, kept beside the node records of
// the network they score: a float per node position for the live scores
// (what the use side reads as the scores of networkNodes) and another for
// the snapshot a propagation step reads (savedNodes).
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace pairnet {

// Memory that reads as zeros without being written: a session's arrays span
// every node of the network (tens of megabytes on a dictionary of 600,000
// words), and a rating that counts its words touches few of their pages.
// Zeroing them up front would fault in every page for nothing; calloc hands
// out fresh pages that the system fills with zeros on first touch.  Elements
// made without a value are left as the memory holds them: zeros, for an
// array made at its full size at once, as these are (one shrunk and grown
// again would show what it held before).
template <typename T>
struct ZeroedAllocator {
  static_assert(std::is_trivially_copyable_v<T>);
  using value_type = T;
  ZeroedAllocator() = default;
  template <typename U>
  ZeroedAllocator(const ZeroedAllocator<U>&) {}
  T* allocate(std::size_t n) {
    void* data = std::calloc(n, sizeof(T));
    if (data == nullptr) throw std::bad_alloc();
    return static_cast<T*>(data);
  }
  void deallocate(T* data, std::size_t) { std::free(data); }
  template <typename U>
  void construct(U*) {}  // calloc's zeros stand
  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }
  friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) { return true; }
};

// An array of `size` zeros whose pages are faulted in only when touched.
template <typename T>
using ZeroedArray = std::vector<T, ZeroedAllocator<T>>;

inline bool isPositiveZero(float score) { return std::bit_cast<std::uint32_t>(score) == 0u; }

// Scores of all node positions, kept beside the node records.  Every position
// not marked touched holds exactly +0, so a small activation costs what it
// reaches.  A rating reaches a large part of a dictionary-sized network; then
// the touched positions are visited in ascending order through the bit marks,
// which streams through the scores instead of jumping about in them.
//
// A step that adds along many edges (a good share of the positions) does
// not mark at all: the array turns dense, where any position may hold a score,
// and whatever reads it next walks every position, which then costs less
// than the marking would have.  The next update() makes it sparse again.
struct ScoreArray {
  ZeroedArray<float> score;
  ZeroedArray<std::uint32_t> touchedList;  // room for every position; see touched()
  std::size_t touchedCount = 0;
  ZeroedArray<std::uint64_t> isTouched;    // one bit per position
  bool dense = false;                      // the marks say nothing; any position may be set

  // Each touched position once, in no particular order (sparse only).
  std::span<const std::uint32_t> touched() const { return {touchedList.data(), touchedCount}; }

  // Every score +0, nothing touched; the arrays are made anew, so that
  // their pages cost nothing until a rating reaches them.
  void clearAll(std::size_t size) {
    score = ZeroedArray<float>(size);
    touchedList = ZeroedArray<std::uint32_t>(size);
    touchedCount = 0;
    isTouched = ZeroedArray<std::uint64_t>((size + 63) / 64);
    dense = false;
  }
  // Calls f(position) for every position whose score may be other than +0
  // (some may be +0), in no particular order.
  template <typename F>
  void forEachSet(F f) const {
    if (!dense) {
      for (std::size_t i = 0; i < touchedCount; ++i) f(touchedList[i]);
      return;
    }
    const float* const scores = score.data();
    for (std::size_t p = 0; p < score.size(); ++p) {
      if (!isPositiveZero(scores[p])) f(static_cast<std::uint32_t>(p));
    }
  }
  void touch(std::uint32_t position) {
    if (dense) return;
    std::uint64_t& word = isTouched[position / 64];
    const std::uint64_t bit = std::uint64_t{1} << (position % 64);
    if (!(word & bit)) {
      word |= bit;
      touchedList[touchedCount++] = position;
    }
  }
  // Worth walking the bit marks rather than the list of touched positions.
  bool walkMarks() const { return touchedCount * 16 > score.size(); }

  // Calls f(position) for every touched position, in ascending order when
  // walking the bit marks; f returns whether the position stays touched.
  template <typename F>
  void update(F f) {
    std::size_t kept = 0;
    if (dense) {
      // Every position, and the marks made anew.
      std::fill(isTouched.begin(), isTouched.end(), 0);
      for (std::size_t p = 0; p < score.size(); ++p) {
        const auto position = static_cast<std::uint32_t>(p);
        if (f(position)) {
          isTouched[p / 64] |= std::uint64_t{1} << (p % 64);
          touchedList[kept++] = position;
        }
      }
      touchedCount = kept;
      dense = false;
      return;
    }
    if (!walkMarks()) {
      for (std::size_t i = 0; i < touchedCount; ++i) {
        const std::uint32_t position = touchedList[i];
        if (f(position)) {
          touchedList[kept++] = position;
        } else {
          isTouched[position / 64] &= ~(std::uint64_t{1} << (position % 64));
        }
      }
      touchedCount = kept;
      return;
    }
    for (std::size_t w = 0; w < isTouched.size(); ++w) {
      std::uint64_t keptBits = 0;
      for (std::uint64_t bits = isTouched[w]; bits != 0; bits &= bits - 1) {
        const auto position = static_cast<std::uint32_t>(w * 64 + std::countr_zero(bits));
        if (f(position)) {
          keptBits |= bits & -bits;
          touchedList[kept++] = position;
        }
      }
      isTouched[w] = keptBits;
    }
    touchedCount = kept;
  }
  // Calls f(position) for every touched position in ascending order.
  template <typename F>
  void forEachAscending(F f) const {
    if (dense) {
      for (std::size_t p = 0; p < score.size(); ++p) {
        if (!isPositiveZero(score[p])) f(static_cast<std::uint32_t>(p));
      }
      return;
    }
    if (walkMarks()) {
      for (std::size_t w = 0; w < isTouched.size(); ++w) {
        for (std::uint64_t bits = isTouched[w]; bits != 0; bits &= bits - 1) {
          f(static_cast<std::uint32_t>(w * 64 + std::countr_zero(bits)));
        }
      }
      return;
    }
    std::vector<std::uint32_t> positions(touched().begin(), touched().end());
    std::sort(positions.begin(), positions.end());
    for (const std::uint32_t position : positions) f(position);
  }
  // Drops the positions that hold +0 again.
  void forgetZeros() {
    update([&](std::uint32_t position) { return !isPositiveZero(score[position]); });
  }
  // Every score becomes +0.
  void zero() {
    update([&](std::uint32_t position) {
      score[position] = 0.0f;
      return false;
    });
  }
};

// The live scores (those of networkNodes) and the snapshot (savedNodes).
// Right after a snapshot or a propagation step the snapshot equals the live
// scores, and most of the time it differs from them only by a few seeds: it
// is then not copied but kept as the live scores plus those seeds, so that a
// rating that reached half the network costs no copy of it.
struct ActivationState {
  explicit ActivationState(std::size_t nodeCount) {
    live.clearAll(nodeCount);
    saved.clearAll(nodeCount);
  }

  ScoreArray live;
  ScoreArray saved;          // the snapshot, when it is kept apart (savedIsLive false)
  bool savedIsLive = false;  // the snapshot is `live` overlaid with `seeds`; `saved` is all +0
  std::vector<std::pair<std::uint32_t, float>> seeds;  // later entries win
  bool hasSnapshot = false;  // savedNodes stays empty until the first snapshot
  // A rating's spread through the families, seeded but not yet made: the
  // scores are as they stand just before spreadActivation(false, true).
  bool wordSpreadPending = false;
};

}  // namespace pairnet
