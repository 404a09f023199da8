#include "netfile/load_network.h"

#include <fstream>
#include <span>
#include <streambuf>
#include <system_error>
#include <vector>

#include "netfile/checksums.h"
#include "netfile/files.h"

namespace pairnet {
namespace {

// Passes the bytes of another buffer through, hashing each block once.
class HashingBuffer final : public std::streambuf {
 public:
  HashingBuffer(std::streambuf& from, ContentHash& hash) : from_(from), hash_(hash), block_(1 << 20) {}

  // Reads what is left, for the hash alone.
  void drain() {
    setg(block_.data(), block_.data(), block_.data());
    while (underflow() != traits_type::eof()) setg(block_.data(), egptr(), egptr());
  }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const std::streamsize got = from_.sgetn(block_.data(), static_cast<std::streamsize>(block_.size()));
    if (got <= 0) return traits_type::eof();
    hash_.add(std::as_bytes(std::span<const char>(block_.data(), static_cast<std::size_t>(got))));
    setg(block_.data(), block_.data(), block_.data() + got);
    return traits_type::to_int_type(block_[0]);
  }

 private:
  std::streambuf& from_;
  ContentHash& hash_;
  std::vector<char> block_;
};

}  // namespace

LoadResult loadNetwork(const std::filesystem::path& file, ContentHash* hash) {
  LoadResult result;
  std::ifstream in;
  if (!openForReading(file.c_str(), in)) return result;
  result.opened = true;
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  const std::size_t sizeHint = error ? 0 : static_cast<std::size_t>(size);
  if (hash == nullptr) {
    result.content = readNetworkFile(in, sizeHint);
    return result;
  }
  HashingBuffer hashing(*in.rdbuf(), *hash);
  std::istream through(&hashing);
  result.content = readNetworkFile(through, sizeHint);
  hashing.drain();
  return result;
}

LoadResult loadNetwork(std::istream& in) {
  LoadResult result;
  result.opened = true;
  result.content = readNetworkFile(in, 0);
  return result;
}

}  // namespace pairnet
