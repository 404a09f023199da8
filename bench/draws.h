// Portable draws for the bench programs that generate data: the same seed
// gives the same sets and texts on any platform, because std::mt19937_64's
// output is fixed by the C++ standard and every draw is reduced here rather
// than by the library's distributions (whose algorithms are not fixed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

namespace bench {

class Draws {
 public:
  explicit Draws(std::uint64_t seed) : engine_(seed) {}

  // Uniform in [0, bound), bound > 0: rejection of the top partial block, so
  // that no value is favoured.
  std::size_t below(std::size_t bound) {
    const std::uint64_t n = bound;
    const std::uint64_t limit = (0 - n) % n;  // 2^64 mod n
    for (;;) {
      const std::uint64_t x = engine_();
      if (x >= limit) return static_cast<std::size_t>(x % n);
    }
  }

  // Uniform in [0, 1) on 53 bits.
  double unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

  // True with probability `percent` / 100.
  bool chance(unsigned percent) { return below(100) < percent; }

  // An index into `weights` (percentages adding up to 100).
  template <std::size_t N>
  std::size_t pick(const unsigned (&weights)[N]) {
    std::size_t roll = below(100);
    for (std::size_t i = 0; i + 1 < N; ++i) {
      if (roll < weights[i]) return i;
      roll -= weights[i];
    }
    return N - 1;
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace bench
