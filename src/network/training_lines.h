// How mode 1 cuts its training text into lines.
#pragma once

#include <functional>
#include <istream>
#include <string_view>

namespace pairnet {

// Reads `in` line by line until its end, calling `onLine` once per read with
// the line, without its line feed.  A carriage return directly before a line
// feed is dropped too; one at the very end of the input, with no line feed
// after it, stays part of the last line.
//
// Every read counts, so a text that ends with a line feed gives one last,
// empty line, and an empty text gives one empty line.  Reading also stops at
// a read error.  Lines of any length are read whole.
void readTrainingLines(std::istream& in, const std::function<void(std::string_view)>& onLine);

}  // namespace pairnet
