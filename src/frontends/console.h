// The menu program's console: every word it reads comes from one input
// stream and everything it reports goes to one output stream (standard input
// and output, or a test's strings).
//
// A Console is also the Sink that receives a corrected word's console text.
// Every line end flushes, so a user watching a long run sees each finished
// line at once; so does every message that ends in a line end of its own.
#pragma once

#include <istream>
#include <ostream>
#include <string_view>

#include "pairnet/sink.h"

namespace pairnet {

class Console final : public Sink {
 public:
  Console(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

  std::istream& in() { return in_; }
  std::ostream& out() { return out_; }

  void write(std::string_view text) override { out_ << text; }
  void endLine() override {
    out_.put('\n');
    out_.flush();
  }
  // Writes a whole message (which may end in its own line end) and flushes.
  void say(std::string_view message) {
    out_ << message;
    out_.flush();
  }

 private:
  std::istream& in_;
  std::ostream& out_;
};

}  // namespace pairnet
