// A one-line progress display on standard error for long runs: how much is
// done, the rate and the time left, redrawn in place a few times a second.
// Shown only where a person watches (standard error is a terminal) and not
// asked to be quiet; otherwise every call does nothing.
#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace pairnet::cli {

class Progress {
 public:
  Progress(std::ostream& err, bool shown, std::string_view unit);
  ~Progress() { finish(); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // `done` items so far; the share done is read from the bytes of the input
  // when their total is known (0: not known).
  void update(std::size_t done, std::size_t bytesDone, std::size_t bytesTotal);

  // Clears the line (once).
  void finish();

 private:
  using Clock = std::chrono::steady_clock;

  std::ostream& err_;
  bool shown_;
  std::string unit_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point lastDrawn_ = start_;
  std::size_t drawnWidth_ = 0;
};

// "42s", "3m 05s", "1h 02m": a duration as a person reads it.
std::string readableDuration(double seconds);

}  // namespace pairnet::cli
