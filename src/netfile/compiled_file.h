// The container of a compiled network file: a header, a table of sections
// and the sections' bytes, laid out so that a reader maps the file and uses
// every array in place.  What the sections hold is their owners' business
// (network/sections.h); this unit only places them and vouches for them.
//
// File layout.  Integers are in the writer's byte order; a reader of the
// other order sees a wrong byte-order mark and refuses the file.
//
//   header, kHeaderSize = 128 bytes
//       0  magic          8 bytes "PAIRNETC"
//       8  version        u32 kCompiledVersion
//      12  byte order     u32 0x01020304
//      16  file size      u64 the whole file (a truncation shows here)
//      24  sections       u32 entries in the table
//      28  (zero)         u32
//      32  source         SourceFingerprint, 48 bytes: size, mtime (ns),
//                         ctime (ns), device, inode, content hash
//      80  (zero)         44 bytes
//     124  header CRC     u32 CRC-32C of bytes 0..123 and the whole table
//   section table at 128, kEntrySize = 48 bytes an entry
//       0  name           16 bytes, NUL padded, unique in the file
//      16  offset         u64 from the file's start, a multiple of align,
//                         at or after the table's end
//      24  length         u64 bytes; offset + length within the file
//      32  align          u32 a power of two, at most 4096
//      36  CRC            u32 CRC-32C of the section's bytes
//      40  (zero)         u64
//   the sections' bytes, each at its offset, in no overlap; zeros between
//   them, and nothing after the last.
//
// Nothing in the file is used before the header CRC and the bounds above are
// checked.  A section's bytes are used only once its CRC matched, now or in
// an earlier check of the same unchanged file (see CompiledFile::open).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "network/sections.h"

namespace pairnet {

class ReplacingFile;

// Raised whenever what a section holds or how it is laid out changes.
inline constexpr std::uint32_t kCompiledVersion = 5;
inline constexpr std::size_t kHeaderSize = 128;
inline constexpr std::size_t kEntrySize = 48;

// Which network file a compiled file was built from.
struct SourceFingerprint {
  std::uint64_t size = 0;
  std::int64_t mtimeNs = 0;
  std::int64_t ctimeNs = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t contentHash = 0;
};
static_assert(sizeof(SourceFingerprint) == 48);

// Why a file is not a usable compiled file.
enum class CompiledProblem {
  kNone,
  kNotCompiled,   // no magic number: not a compiled network file at all
  kOtherVersion,  // another format version or byte order
  kTruncated,     // shorter (or longer) than its header says
  kDamaged,       // a checksum or a bound does not hold
};

class CompiledFile final : public SectionSource {
 public:
  struct Opened;
  // Checks the header and the table of `bytes`, and the CRC of every
  // section unless `checkSections` is false (the caller knows these very
  // bytes passed the whole check before, see api/network_compiled.cpp); the
  // bytes must outlive the result.
  static Opened open(std::span<const std::byte> bytes, bool checkSections = true);

  const SourceFingerprint& source() const { return source_; }
  std::optional<std::span<const std::byte>> bytes(std::string_view name) const override;

 private:
  struct Section {
    std::string name;
    std::span<const std::byte> bytes;
  };
  SourceFingerprint source_;
  std::vector<Section> sections_;
};

struct CompiledFile::Opened {
  CompiledProblem problem = CompiledProblem::kNone;
  std::optional<CompiledFile> file;  // set exactly when problem is kNone
};

// Writes a compiled file to `out` as its sections come, in the order of
// the table: each add() writes its sections' bytes at once, checksumming
// them as they pass, so that the disk can start on the first sections while
// the later ones are still being worked out.  The header and the table,
// which need every section's place and checksum, are written over the
// space kept for them by finish().  The file is not committed.
class CompiledFileWriter {
 public:
  // `sectionCount`: how many sections all add()s give together; it fixes
  // where the first section goes.
  CompiledFileWriter(ReplacingFile& out, std::size_t sectionCount);

  // Writes the sections of `sections`, whose memory need stay only until
  // the call returns.  False when writing failed, or when more sections
  // come than were announced.
  bool add(const SectionSink& sections);

  // Writes the header, recording `source`.  False when writing failed at
  // any point, or when fewer sections came than were announced.
  bool finish(const SourceFingerprint& source);

 private:
  bool writeSection(const SectionSink::Pending& section);

  ReplacingFile* out_;
  std::size_t count_;
  std::size_t added_ = 0;
  std::size_t at_;  // where the next byte goes
  std::vector<std::byte> head_;
  bool ok_;
};

// Writes the compiled file of `sections`, built from the network file
// `source`, to `out` (not committed), front to back: it needs no going back,
// so `out` may be a pipe.  False when writing failed.
bool writeCompiledFile(ReplacingFile& out, const SourceFingerprint& source, const SectionSink& sections);

}  // namespace pairnet
