/*
 * Resumes each lookup where the last one stopped, so offsets must not decrease.
 */
#include "text/line_columns.h"

#include "text/utf8.h"

namespace pairnet {

LineColumn LineColumns::at(std::size_t offset) {
  for (;;) {
    const std::size_t feed = text_.find('\n', counted_);
    if (feed == std::string_view::npos || feed >= offset) break;
    ++line_;
    counted_ = feed + 1;
    characters_ = 0;
  }
  characters_ += utf8CharacterCount(text_.substr(counted_, offset - counted_));
  counted_ = offset;
  return {line_, characters_ + 1};
}

}  // namespace pairnet
