/*
 * Reads and writes files of named, checksummed sections. open() works from the magic and sizes to
 * the header CRC, then through the table, the section CRCs and the gaps, and hands out views into
 * the caller's bytes. For writing, writeCompiledFile works out the whole head first and goes front
 * to back, while CompiledFileWriter reserves the head, writes sections as they come and fills the
 * head in at finish(). Both build entries and header with the same helpers, so one layout serves
 * both.
 */
#include "netfile/compiled_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "netfile/checksums.h"
#include "netfile/replacing_file.h"

namespace pairnet {
namespace {

constexpr char kMagic[8] = {'P', 'A', 'I', 'R', 'N', 'E', 'T', 'C'};
constexpr std::uint32_t kByteOrderMark = 0x01020304u;
constexpr std::uint32_t kMaxAlign = 4096;
constexpr std::size_t kHeaderCrcAt = 124;

// Copies the value out, so `at` need not be aligned for T. There is no bounds check: the caller
// must know that sizeof(T) bytes follow `at`.
template <typename T>
T load(std::span<const std::byte> bytes, std::size_t at) {
  T value;
  std::memcpy(&value, bytes.data() + at, sizeof(T));
  return value;
}

template <typename T>
void store(std::vector<std::byte>& bytes, std::size_t at, const T& value) {
  std::memcpy(bytes.data() + at, &value, sizeof(T));
}

// Chains the two CRCs as if the table followed byte 123 directly. The CRC field itself stays out,
// since it cannot cover its own value.
std::uint32_t headerCrc(std::span<const std::byte> header, std::span<const std::byte> table) {
  return crc32c(table, crc32c(header.first(kHeaderCrcAt)));
}

}  // namespace

CompiledFile::Opened CompiledFile::open(std::span<const std::byte> bytes, bool checkSections) {
  Opened result;
  auto fail = [&](CompiledProblem problem) {
    result.problem = problem;
    return result;
  };
  // The size is tested first, as memcmp would read past a shorter input. An empty file therefore
  // counts as not compiled rather than truncated.
  if (bytes.size() < sizeof(kMagic) || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) {
    return fail(CompiledProblem::kNotCompiled);
  }
  if (bytes.size() < kHeaderSize) return fail(CompiledProblem::kTruncated);
  // Tested before the CRC, so that a file of another version or byte order is reported as such and
  // not as damaged.
  if (load<std::uint32_t>(bytes, 8) != kCompiledVersion || load<std::uint32_t>(bytes, 12) != kByteOrderMark) {
    return fail(CompiledProblem::kOtherVersion);
  }
  const auto fileSize = load<std::uint64_t>(bytes, 16);
  const auto count = load<std::uint32_t>(bytes, 24);
  // A file shorter than it records is truncated; one with extra bytes is reported as damaged.
  if (fileSize != bytes.size()) {
    return fail(fileSize > bytes.size() ? CompiledProblem::kTruncated : CompiledProblem::kDamaged);
  }
  // The count is not trusted yet: the table must fit before its CRC is read.
  if (count > (bytes.size() - kHeaderSize) / kEntrySize) return fail(CompiledProblem::kDamaged);
  // Cannot overflow now that count is bounded by the real size. For 200 bytes, (200 - 128) / 48
  // allows one entry, and the table then ends at 176.
  const std::size_t tableEnd = kHeaderSize + std::size_t{count} * kEntrySize;
  const auto table = bytes.subspan(kHeaderSize, tableEnd - kHeaderSize);
  if (headerCrc(bytes.first(kHeaderSize), table) != load<std::uint32_t>(bytes, kHeaderCrcAt)) {
    return fail(CompiledProblem::kDamaged);
  }

  CompiledFile file;
  std::memcpy(&file.source_, bytes.data() + 32, sizeof(SourceFingerprint));
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = kHeaderSize + i * kEntrySize;
    char name[kSectionNameSize];
    std::memcpy(name, bytes.data() + at, kSectionNameSize);
    const auto offset = load<std::uint64_t>(bytes, at + 16);
    const auto length = load<std::uint64_t>(bytes, at + 24);
    const auto align = load<std::uint32_t>(bytes, at + 32);
    const auto crc = load<std::uint32_t>(bytes, at + 36);
    // The order matters: align is known to be nonzero before the modulo, and offset to be within
    // the file before it is subtracted. Comparing length with the remainder avoids the sum offset
    // + length, which could wrap around for huge values.
    if (align == 0 || align > kMaxAlign || (align & (align - 1)) != 0 || offset % align != 0 ||
        offset < tableEnd || offset > bytes.size() || length > bytes.size() - offset) {
      return fail(CompiledProblem::kDamaged);
    }
    const auto section = bytes.subspan(offset, length);
    if (checkSections && crc32c(section) != crc) return fail(CompiledProblem::kDamaged);
    // A name that fills its 16 bytes has no NUL; the search then stops at the end of the array.
    std::string sectionName(name, std::find(name, name + kSectionNameSize, '\0'));
    // bytes() returns the first match, so a second section of the same name could not be reached.
    for (const Section& earlier : file.sections_) {
      if (earlier.name == sectionName) return fail(CompiledProblem::kDamaged);
    }
    file.sections_.push_back(Section{std::move(sectionName), section});
  }
  // The bytes outside every section and the table are zeros: no byte of the
  // file is left unchecked.
  std::vector<std::pair<std::size_t, std::size_t>> used;
  for (const Section& section : file.sections_) {
    const auto begin = static_cast<std::size_t>(section.bytes.data() - bytes.data());
    used.emplace_back(begin, begin + section.bytes.size());
  }
  // The table need not list sections in file order. An empty section sorts before a longer one at
  // the same offset, so the pair does not count as overlapping.
  std::sort(used.begin(), used.end());
  std::size_t checked = tableEnd;
  for (const auto& [begin, end] : used) {
    if (begin < checked) return fail(CompiledProblem::kDamaged);  // sections overlap
    // Skipping the section checks skips reading the gaps too, but overlaps are still refused
    // above. With the table ending at 176 and a section at 192, bytes 176 to 191 must be zero.
    for (std::size_t i = checked; i < begin && checkSections; ++i) {
      if (bytes[i] != std::byte{0}) return fail(CompiledProblem::kDamaged);
    }
    checked = end;
  }
  // The last section must end the file; without sections, the table must.
  if (checked != bytes.size()) return fail(CompiledProblem::kDamaged);
  result.file = std::move(file);
  return result;
}

// A missing section gives nullopt, while one that is present but empty gives an empty span.
std::optional<std::span<const std::byte>> CompiledFile::bytes(std::string_view name) const {
  for (const Section& section : sections_) {
    if (section.name == name) return section.bytes;
  }
  return std::nullopt;
}

namespace {

// Every section starts on a cache line at least, whatever its type asks.
std::size_t sectionAlignment(const SectionSink::Pending& section) {
  return std::max<std::size_t>(section.alignment, 64);
}

// Needs a zeroed head that already has room for the entry: the rest of a short name and the
// entry's last eight bytes are not written here.
void putEntry(std::vector<std::byte>& head, std::size_t index, const SectionSink::Pending& section,
              std::size_t offset, std::size_t align, std::uint32_t crc) {
  const std::size_t entry = kHeaderSize + index * kEntrySize;
  std::memcpy(head.data() + entry, section.name.data(), std::min(section.name.size(), kSectionNameSize));
  store<std::uint64_t>(head, entry + 16, offset);
  store<std::uint64_t>(head, entry + 24, section.bytes);
  store<std::uint32_t>(head, entry + 32, static_cast<std::uint32_t>(align));
  store<std::uint32_t>(head, entry + 36, crc);
}

// The header over a table already in `head`, its CRC last.
void putHeader(std::vector<std::byte>& head, std::size_t fileSize, std::size_t sections,
               const SourceFingerprint& source) {
  std::memcpy(head.data(), kMagic, sizeof(kMagic));
  store<std::uint32_t>(head, 8, kCompiledVersion);
  store<std::uint32_t>(head, 12, kByteOrderMark);
  store<std::uint64_t>(head, 16, fileSize);
  store<std::uint32_t>(head, 24, static_cast<std::uint32_t>(sections));
  std::memcpy(head.data() + 32, &source, sizeof(SourceFingerprint));
  // head must hold exactly the header and the finished table, as the CRC runs to its end. An entry
  // changed afterwards would make open() refuse the file.
  store<std::uint32_t>(head, kHeaderCrcAt,
                       headerCrc(std::span<const std::byte>(head).first(kHeaderSize),
                                 std::span<const std::byte>(head).subspan(kHeaderSize)));
}

}  // namespace

// at_ is declared before head_ and so is set first, which head_ needs for its size. Two sections
// give 128 + 2 * 48 = 224.
CompiledFileWriter::CompiledFileWriter(ReplacingFile& out, std::size_t sectionCount)
    : out_(&out), count_(sectionCount), at_(kHeaderSize + sectionCount * kEntrySize), head_(at_, std::byte{0}) {
  // Zeros for now, so that the sections can follow at their places.
  ok_ = out_->write(std::string_view(reinterpret_cast<const char*>(head_.data()), head_.size()));
}

bool CompiledFileWriter::add(const SectionSink& sections) {
  for (const SectionSink::Pending& section : sections.pending()) {
    if (!ok_) break;
    // The table's space was fixed by the constructor, so a further section has no entry to go to.
    // The failure sticks: later add() calls write nothing and finish() refuses.
    if (added_ == count_) {
      ok_ = false;
      break;
    }
    ok_ = writeSection(section);
  }
  return ok_;
}

bool CompiledFileWriter::writeSection(const SectionSink::Pending& section) {
  static constexpr char kZeros[kMaxAlign] = {};
  const std::size_t align = sectionAlignment(section);
  // Rounds up to a multiple of align: from 224 with align 64, (224 + 63) / 64 * 64 = 256, so 32
  // zeros go in between.
  const std::size_t offset = (at_ + align - 1) / align * align;
  if (!out_->write(std::string_view(kZeros, offset - at_))) return false;
  // Each piece is checksummed just before it is copied out, while the cache
  // still holds it: one pass over the section's memory instead of two.
  constexpr std::size_t kPiece = std::size_t{256} << 10;
  const auto* data = static_cast<const std::byte*>(section.data);
  // Carried from piece to piece, this ends as the CRC of the whole section; an empty section keeps
  // 0.
  std::uint32_t crc = 0;
  for (std::size_t done = 0; done < section.bytes;) {
    const std::size_t piece = std::min(kPiece, section.bytes - done);
    crc = crc32c(std::span<const std::byte>(data + done, piece), crc);
    if (!out_->write(std::string_view(reinterpret_cast<const char*>(data + done), piece))) return false;
    done += piece;
  }
  // Recorded in memory once the bytes are written; the table on disk stays zero until finish().
  putEntry(head_, added_, section, offset, align, crc);
  at_ = offset + section.bytes;
  ++added_;
  return true;
}

// at_ is the end of the last section and thus the file size. Until the head is written over, the
// file starts with zeros, which open() takes for not compiled.
bool CompiledFileWriter::finish(const SourceFingerprint& source) {
  if (!ok_ || added_ != count_) return false;
  putHeader(head_, at_, count_, source);
  ok_ = out_->writeAt(0, std::string_view(reinterpret_cast<const char*>(head_.data()), head_.size()));
  return ok_;
}

// Takes two passes over the sections: the first fixes their places and CRCs, the second writes
// them. The head can then go out complete before the first section, at the price of reading the
// sections' memory twice.
bool writeCompiledFile(ReplacingFile& out, const SourceFingerprint& source, const SectionSink& sections) {
  const auto& pending = sections.pending();
  const std::size_t tableEnd = kHeaderSize + pending.size() * kEntrySize;
  std::vector<std::byte> head(tableEnd, std::byte{0});
  std::vector<std::size_t> offsets;
  std::size_t at = tableEnd;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const auto& section = pending[i];
    const std::size_t align = sectionAlignment(section);
    at = (at + align - 1) / align * align;
    offsets.push_back(at);
    putEntry(head, i, section, at, align,
             crc32c(std::span<const std::byte>(static_cast<const std::byte*>(section.data), section.bytes)));
    at += section.bytes;
  }
  putHeader(head, at, pending.size(), source);

  bool ok = out.write(std::string_view(reinterpret_cast<const char*>(head.data()), head.size()));
  std::size_t written = head.size();
  const std::string zeros(kMaxAlign, '\0');
  for (std::size_t i = 0; i < pending.size() && ok; ++i) {
    // offsets[i] was rounded up from the end of the section before, or of the table, so this
    // difference cannot go below zero.
    ok = out.write(std::string_view(zeros.data(), offsets[i] - written));
    ok = ok && out.write(std::string_view(static_cast<const char*>(pending[i].data), pending[i].bytes));
    written = offsets[i] + pending[i].bytes;
  }
  return ok;
}

}  // namespace pairnet
