// pairnet::Sink: where a Corrector sends the console text of a word.
//
// The menu program shows, for every word, the recognised groups, the rating
// line of every rated word with its percentages, the certainty, the
// predictions and the new words tried.  A Sink receives exactly those bytes,
// in order, as the menu program's modes 2 and 3 print them.  Correcting
// without a sink formats none of it, which on a dictionary-sized network is
// most of the time a word takes.
#pragma once

#include <string>
#include <string_view>

namespace pairnet {

class Sink {
 public:
  virtual ~Sink() = default;

  // A piece of console text; never holds a line feed.
  virtual void write(std::string_view text) = 0;

  // The end of a line.  The menu program flushes its console here, so that a
  // user watching a long run sees every finished line at once.
  virtual void endLine() = 0;
};

// Collects everything it receives in one string, line ends as "\n".
class StringSink : public Sink {
 public:
  void write(std::string_view text) override { text_.append(text); }
  void endLine() override { text_.push_back('\n'); }

  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }

 private:
  std::string text_;
};

}  // namespace pairnet
