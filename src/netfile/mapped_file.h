// A whole file mapped read-only into memory, its pages shared with every
// other process that maps the same file.  Unmapped when the last owner lets
// go; the bytes must not be written through (the mapping is private and
// read-only).  A file that changes while mapped changes under the reader:
// compiled files are only ever replaced by renaming, never rewritten, so the
// mapped inode keeps its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <sys/types.h>

namespace pairnet {

class MappedFile {
 public:
  // The file at `path`, or null when it cannot be opened or mapped (an empty
  // file maps to no bytes).
  static std::shared_ptr<const MappedFile> open(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const std::byte> bytes() const { return {data_, size_}; }
  // Asks for the whole file to be read ahead (before a check of every byte);
  // a start that reads a few pages of a large file does not.
  void willReadAll() const;

  // Which file was mapped, as it was then: any write to it since changes
  // its change time (which no user can set back).
  struct Identity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;
    friend bool operator==(const Identity&, const Identity&) = default;
  };
  const Identity& identity() const { return identity_; }

 private:
  MappedFile(const std::byte* data, std::size_t size, const Identity& identity)
      : data_(data), size_(size), identity_(identity) {}
  const std::byte* data_;
  std::size_t size_;
  Identity identity_;
};

}  // namespace pairnet
