// Positions of the language server: byte offsets and (line, column) both
// ways in UTF-16 and UTF-8, every line terminator, positions that fall past
// a line or inside a character, and edits of documents made from them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lsp/documents.h"
#include "lsp/positions.h"

namespace pairnet::lsp {
namespace {

// "é" is two bytes and one UTF-16 unit, "€" three bytes and one unit, "😀"
// four bytes and two units (a surrogate pair).
const std::string kText = "aé€😀b\r\nx\ry\n\nlast";

TEST(LineIndex, ConvertsBothWaysInEitherEncoding) {
  struct Case {
    std::size_t offset;
    Position utf16;
    Position utf8;
  };
  const std::vector<Case> cases = {
      {0, {0, 0}, {0, 0}},    {1, {0, 1}, {0, 1}},    {3, {0, 2}, {0, 3}},   {6, {0, 3}, {0, 6}},
      {10, {0, 5}, {0, 10}},  {11, {0, 6}, {0, 11}},  // the end of line 0, before "\r\n"
      {13, {1, 0}, {1, 0}},   {14, {1, 1}, {1, 1}},   {15, {2, 0}, {2, 0}},  // "\r" alone ends line 1
      {17, {3, 0}, {3, 0}},   // the empty line
      {18, {4, 0}, {4, 0}},   {22, {4, 4}, {4, 4}},   // the end of the text
  };
  const LineIndex utf16(kText, PositionEncoding::kUtf16);
  const LineIndex utf8(kText, PositionEncoding::kUtf8);
  for (const Case& c : cases) {
    SCOPED_TRACE("offset " + std::to_string(c.offset));
    EXPECT_EQ(utf16.positionOf(c.offset), c.utf16);
    EXPECT_EQ(utf8.positionOf(c.offset), c.utf8);
    EXPECT_EQ(utf16.offsetOf(c.utf16), c.offset);
    EXPECT_EQ(utf8.offsetOf(c.utf8), c.offset);
  }
}

// Counting on from a known place, as the diagnostics of a long line are
// counted, gives what counting from the line's start gives: from every
// character start to every later offset, across lines too.
TEST(LineIndex, CountingOnFromAKnownPlaceAgreesWithCountingAfresh) {
  for (const PositionEncoding encoding : {PositionEncoding::kUtf16, PositionEncoding::kUtf8}) {
    const LineIndex lines(kText, encoding);
    for (const std::size_t known : {0, 1, 3, 6, 10, 11, 13, 14, 15, 17, 18, 20, 22}) {
      for (std::size_t offset = 0; offset <= kText.size() + 1; ++offset) {
        SCOPED_TRACE(std::to_string(known) + " to " + std::to_string(offset));
        EXPECT_EQ(lines.positionOf(offset, known, lines.positionOf(known)), lines.positionOf(offset));
      }
    }
  }
}

TEST(LineIndex, PositionsOutsideTheTextOrInsideACharacterAreMadeValid) {
  struct Case {
    const char* name;
    PositionEncoding encoding;
    Position position;
    std::size_t offset;
  };
  const std::vector<Case> cases = {
      {"between the halves of a surrogate pair", PositionEncoding::kUtf16, {0, 4}, 6},
      {"inside a UTF-8 sequence", PositionEncoding::kUtf8, {0, 8}, 6},
      {"inside \"é\"", PositionEncoding::kUtf8, {0, 2}, 1},
      {"past the end of a line ended by \\r\\n", PositionEncoding::kUtf16, {0, 50}, 11},
      {"past the end of a line ended by \\r", PositionEncoding::kUtf8, {1, 2}, 14},
      {"past the end of an empty line", PositionEncoding::kUtf16, {3, 1}, 17},
      {"past the end of the last line", PositionEncoding::kUtf16, {4, 9}, 22},
      {"a line past the last", PositionEncoding::kUtf8, {9, 0}, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LineIndex(kText, c.encoding).offsetOf(c.position), c.offset);
  }
}

TEST(LineIndex, CountsAByteThatIsNoUtf8AsOneUnit) {
  const std::string text = "a\xff\xe2\x82z";  // a stray byte, then a cut sequence
  for (const PositionEncoding encoding : {PositionEncoding::kUtf16, PositionEncoding::kUtf8}) {
    const LineIndex lines(text, encoding);
    EXPECT_EQ(lines.positionOf(4), (Position{0, 4}));
    EXPECT_EQ(lines.offsetOf({0, 4}), 4u);
  }
}

TEST(ApplyChange, EditsRangesAndReplacesWholeTexts) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<Range> range;
    std::string replacement;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"the whole text", "old", std::nullopt, "new text", "new text"},
      {"an insertion after an astral character", "😀ab", Range{{0, 2}, {0, 2}}, "X", "😀Xab"},
      {"a deletion across a line end", "ab\r\ncd", Range{{0, 1}, {1, 1}}, "", "ad"},
      {"a range past the end", "ab\ncd", Range{{1, 1}, {7, 0}}, "!", "ab\nc!"},
      {"a range given end first", "abcd", Range{{0, 3}, {0, 1}}, "-", "a-d"},
      {"a range from inside a surrogate pair takes the whole character", "a😀b", Range{{0, 2}, {0, 3}}, "X", "aXb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.text;
    applyChange(text, c.range, c.replacement, PositionEncoding::kUtf16);
    EXPECT_EQ(text, c.expected);
  }
}

}  // namespace
}  // namespace pairnet::lsp
