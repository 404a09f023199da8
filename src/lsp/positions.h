// Where a place in a document is, in the two ways the language server needs:
// a byte offset into the UTF-8 text it holds, and the line and column an
// editor names, the column counted in the code units the client and server
// agreed on (UTF-16 unless both chose UTF-8).
//
// Lines end at "\n", "\r\n" or "\r", as the protocol says.  Conversion never
// fails: a line past the last one means the end of the text, a column past
// the end of its line means the end of that line (the terminator is not part
// of the line), and a column in the middle of a character (between the two
// UTF-16 halves of an astral character, or inside a UTF-8 sequence) means the
// start of that character, so an edit at any position keeps the text valid
// UTF-8.  A byte that is not part of valid UTF-8 counts as one unit in
// either encoding.
//
// A LineIndex is built once for one text and never changes; it keeps a view
// of the text, which must outlive it and stay as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pairnet::lsp {

enum class PositionEncoding { kUtf16, kUtf8 };

struct Position {
  std::uint32_t line = 0;
  std::uint32_t character = 0;  // code units from the start of the line
  friend bool operator==(const Position&, const Position&) = default;
};

struct Range {
  Position start;
  Position end;
  friend bool operator==(const Range&, const Range&) = default;
};

class LineIndex {
 public:
  LineIndex(std::string_view text, PositionEncoding encoding);

  // The byte offset that `position` names, in [0, text.size()].
  std::size_t offsetOf(Position position) const;
  // The position of the character that starts at byte `offset` (clamped to
  // the text's size).
  Position positionOf(std::size_t offset) const;

  Range rangeOf(std::size_t start, std::size_t length) const {
    return {positionOf(start), positionOf(start + length)};
  }

  // The same as positionOf(offset), counted on from a place already known,
  // `known` at byte `knownOffset`, when `offset` lies after it on its line:
  // a document's words in order then cost one pass over a long line rather
  // than one for each word.
  Position positionOf(std::size_t offset, std::size_t knownOffset, Position known) const;

 private:
  // The end of line `line`'s content: where its terminator starts.
  std::size_t lineEnd(std::size_t line) const;
  std::size_t lineOf(std::size_t offset) const;
  // The position `units` code units into `line`, at byte `from`, moved on
  // to byte `offset`.
  Position countOn(std::size_t line, std::size_t from, std::size_t units, std::size_t offset) const;

  std::string_view text_;
  PositionEncoding encoding_;
  std::vector<std::size_t> lineStarts_;
};

}  // namespace pairnet::lsp
