/*
 * Computes two unrelated sums over bytes: a CRC-32C, by table or by processor instruction, and a
 * running hash. crc32c picks the way at run time, and both ways take and return the uninverted
 * register. ContentHash gathers bytes into words of eight, low byte first, and keeps an unfinished
 * word between calls.
 */
#include "netfile/checksums.h"

#include <array>
#include <cstring>

namespace pairnet {
namespace {

constexpr std::uint32_t kPolynomial = 0x82F63B78u;  // CRC-32C, reflected

// Entry i is the register after eight shifts of i: 128 reaches 1 after seven, and the eighth
// yields kPolynomial.
constexpr std::array<std::uint32_t, 256> makeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ kPolynomial : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kTable = makeTable();

std::uint32_t crcPortable(const unsigned char* p, std::size_t n, std::uint32_t c) {
  for (std::size_t i = 0; i < n; ++i) c = kTable[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c;
}

#if defined(__x86_64__)
__attribute__((target("sse4.2"))) std::uint32_t crcHardware(const unsigned char* p, std::size_t n,
                                                             std::uint32_t c) {
  std::uint64_t c64 = c;
  // Eight bytes an instruction.
  while (n >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    c64 = __builtin_ia32_crc32di(c64, word);
    p += 8;
    n -= 8;
  }
  auto c32 = static_cast<std::uint32_t>(c64);
  while (n-- > 0) c32 = __builtin_ia32_crc32qi(c32, *p++);
  return c32;
}
#endif

}  // namespace

std::uint32_t crc32c(std::span<const std::byte> bytes, std::uint32_t crc) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  // Inverting here undoes the inversion of an earlier result, so passing the CRC of A while
  // summing B gives that of A followed by B.
  std::uint32_t c = ~crc;
#if defined(__x86_64__)
  if (__builtin_cpu_supports("sse4.2")) return ~crcHardware(p, bytes.size(), c);
#endif
  return ~crcPortable(p, bytes.size(), c);
}

void ContentHash::mix(std::uint64_t word) {
  state_ ^= word;
  state_ *= 0xFF51AFD7ED558CCDull;
  state_ ^= state_ >> 32;
}

void ContentHash::add(std::span<const std::byte> bytes) {
  total_ += bytes.size();
  std::size_t i = 0;
  while (pendingBytes_ != 0 && i < bytes.size()) {
    pending_ |= std::uint64_t{static_cast<unsigned char>(bytes[i++])} << (8 * pendingBytes_);
    if (++pendingBytes_ == 8) {
      mix(pending_);
      pending_ = 0;
      pendingBytes_ = 0;
    }
  }
  // Here either no word is pending or the input is used up. With 3 bytes pending, 10 new ones
  // complete a word with 5 and leave 5 pending.
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word = 0;
    for (unsigned k = 0; k < 8; ++k) word |= std::uint64_t{static_cast<unsigned char>(bytes[i + k])} << (8 * k);
    mix(word);
  }
  for (; i < bytes.size(); ++i) {
    pending_ |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * pendingBytes_++);
  }
}

std::uint64_t ContentHash::value() const {
  // The length tells apart inputs whose pending bytes are zeros, such as one zero byte and two.
  std::uint64_t h = state_ ^ pending_ ^ (total_ * 0xC2B2AE3D27D4EB4Full);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  return h;
}

}  // namespace pairnet
