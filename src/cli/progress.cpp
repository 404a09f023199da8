/*
 * Redraws one status line in place by returning the cursor to the line start, and wipes it at the
 * end. The width last drawn links the two: update() pads with it and finish() blanks that many
 * columns.
 */
#include "cli/progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pairnet::cli {

Progress::Progress(std::ostream& err, bool shown, std::string_view unit)
    : err_(err), shown_(shown), unit_(unit) {}

std::string readableDuration(double seconds) {
  // Rounding comes before the choice of unit, so 59.6 gives "1m 00s", not "60s"; negative input
  // becomes 0.
  const auto whole = static_cast<long long>(std::llround(std::max(0.0, seconds)));
  char text[32];
  if (whole < 60) {
    std::snprintf(text, sizeof text, "%llds", whole);
  } else if (whole < 3600) {
    std::snprintf(text, sizeof text, "%lldm %02llds", whole / 60, whole % 60);
  } else {
    std::snprintf(text, sizeof text, "%lldh %02lldm", whole / 3600, whole % 3600 / 60);
  }
  return text;
}

void Progress::update(std::size_t done, std::size_t bytesDone, std::size_t bytesTotal) {
  if (!shown_) return;
  const Clock::time_point now = Clock::now();
  // A few redraws a second are enough to read, and cost nothing.
  if (now - lastDrawn_ < std::chrono::milliseconds(200)) return;
  lastDrawn_ = now;
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  std::string line = std::to_string(done) + " " + unit_;
  if (elapsed > 0) line += ", " + std::to_string(static_cast<long long>(static_cast<double>(done) / elapsed)) + " " + unit_ + "/s";
  if (bytesTotal > 0 && bytesDone > 0) {
    // Capped at 1 so that the time left cannot turn negative. With a quarter read after 10 s, 10 /
    // 0.25 - 10 gives 30 s left.
    const double share = std::min(1.0, static_cast<double>(bytesDone) / static_cast<double>(bytesTotal));
    line += ", " + std::to_string(static_cast<int>(share * 100)) + "%";
    line += ", " + readableDuration(elapsed / share - elapsed) + " left";
  }
  const std::size_t width = line.size();
  // Spaces cover the tail of a longer previous line.
  if (width < drawnWidth_) line.append(drawnWidth_ - width, ' ');
  drawnWidth_ = width;
  err_ << '\r' << line << std::flush;
}

void Progress::finish() {
  if (!shown_ || drawnWidth_ == 0) return;
  err_ << '\r' << std::string(drawnWidth_, ' ') << '\r' << std::flush;
  drawnWidth_ = 0;
}

}  // namespace pairnet::cli
