/*
 * Converts between byte offsets and line and column positions. The constructor records where each
 * line starts; offsets find their line by binary search in that table, and columns are counted by
 * walking the line one UTF-8 sequence at a time. Both directions step with sequenceLength and
 * unitsOf, so they agree on what a character is and how many units it takes.
 */
#include "lsp/positions.h"

#include <algorithm>
#include <limits>

namespace pairnet::lsp {
namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at `at`, or 1 for a byte that does
// not start one (it then stands for itself).
std::size_t sequenceLength(std::string_view text, std::size_t at) {
  // Plain char may be signed, which would make bytes from 0x80 up negative and break the
  // comparisons below.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 1;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;  // the range of the first continuation byte
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms of ASCII, and 0x80 to 0xBF are continuation
  // bytes, so these count as single bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 1;
  }
  if (at + length > text.size()) return 1;
  if (byte(at + 1) < low || byte(at + 1) > high) return 1;
  for (std::size_t i = 2; i < length; ++i) {
    if (!isContinuation(byte(at + i))) return 1;
  }
  return length;
}

std::size_t unitsOf(std::size_t sequence, PositionEncoding encoding) {
  if (encoding == PositionEncoding::kUtf8) return sequence;
  return sequence == 4 ? 2 : 1;  // astral characters are a surrogate pair
}

}  // namespace

LineIndex::LineIndex(std::string_view text, PositionEncoding encoding) : text_(text), encoding_(encoding) {
  lineStarts_.push_back(0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Steps onto the "\n" of a "\r\n" so that the pair ends one line: "a\r\nb" gives the starts 0
    // and 3.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (text[i] == '\n' || text[i] == '\r') lineStarts_.push_back(i + 1);
  }
}

std::size_t LineIndex::lineEnd(std::size_t line) const {
  if (line + 1 >= lineStarts_.size()) return text_.size();
  std::size_t end = lineStarts_[line + 1] - 1;
  // The check against the line's start keeps end - 1 from wrapping below 0 when the text begins
  // with "\n".
  if (text_[end] == '\n' && end > lineStarts_[line] && text_[end - 1] == '\r') --end;
  return end;
}

// Takes whole characters while they fit in the column. With UTF-16 and a line of "a", a four-byte
// character and "b", column 2 stops at byte 1, since the second character would reach 3 units;
// column 3 gives byte 5.
std::size_t LineIndex::offsetOf(Position position) const {
  if (position.line >= lineStarts_.size()) return text_.size();
  const std::size_t end = lineEnd(position.line);
  std::size_t at = lineStarts_[position.line];
  std::size_t units = 0;
  while (at < end) {
    const std::size_t sequence = sequenceLength(text_, at);
    const std::size_t next = units + unitsOf(sequence, encoding_);
    if (next > position.character) break;  // reached, or inside this character
    units = next;
    at += sequence;
  }
  return at;
}

std::size_t LineIndex::lineOf(std::size_t offset) const {
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  return static_cast<std::size_t>(after - lineStarts_.begin()) - 1;
}

Position LineIndex::countOn(std::size_t line, std::size_t from, std::size_t units, std::size_t offset) const {
  for (std::size_t at = from; at < offset;) {
    const std::size_t sequence = sequenceLength(text_, at);
    units += unitsOf(sequence, encoding_);
    at += sequence;
  }
  // The protocol's numbers are 32-bit; a longer line has its end past them.
  constexpr std::size_t kMost = std::numeric_limits<std::int32_t>::max();
  return {static_cast<std::uint32_t>(std::min(line, kMost)), static_cast<std::uint32_t>(std::min(units, kMost))};
}

Position LineIndex::positionOf(std::size_t offset) const {
  offset = std::min(offset, text_.size());
  const std::size_t line = lineOf(offset);
  return countOn(line, lineStarts_[line], 0, offset);
}

Position LineIndex::positionOf(std::size_t offset, std::size_t knownOffset, Position known) const {
  offset = std::min(offset, text_.size());
  const std::size_t line = lineOf(offset);
  // A known place that is past the offset or on another line cannot be counted on from, so the
  // count restarts at the line's start. Only the line of known is checked: its column must belong
  // to knownOffset.
  if (knownOffset > offset || knownOffset < lineStarts_[line] || known.line != line) return positionOf(offset);
  return countOn(line, knownOffset, known.character, offset);
}

}  // namespace pairnet::lsp
