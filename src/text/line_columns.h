// Lines and columns of places in a text, as editors and compilers number
// them: both from 1, a line ending at each line feed (a "\r" before it is
// the line's last character), the column counted in characters
// (text/utf8.h), not bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace pairnet {

struct LineColumn {
  std::size_t line = 1;
  std::size_t column = 1;
};

// Asked for places in ascending order, it walks the text once: a text with
// many findings on one long line costs no more than its length.
class LineColumns {
 public:
  explicit LineColumns(std::string_view text) : text_(text) {}

  // The line and column of the byte at `offset`, which is no less than the
  // one asked before and no more than the text's length.
  LineColumn at(std::size_t offset);

 private:
  std::string_view text_;
  std::size_t line_ = 1;
  std::size_t counted_ = 0;     // the byte up to which line_ and characters_ are known
  std::size_t characters_ = 0;  // from the line's start to counted_
};

}  // namespace pairnet
