#include "network/training_lines.h"

#include <string>

namespace pairnet {

void readTrainingLines(std::istream& in, const std::function<void(std::string_view)>& onLine) {
  std::string line;
  while (in.good()) {
    std::getline(in, line);
    // Without end of input the read stopped at a line feed.
    const bool endedByLineFeed = !in.eof();
    if (endedByLineFeed && !line.empty() && line.back() == '\r') line.pop_back();
    onLine(line);
  }
}

}  // namespace pairnet
