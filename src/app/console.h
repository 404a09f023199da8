// The program's console: everything it reports goes to one output stream and
// every word it reads comes from one input stream.  They are std::cout and
// std::cin unless a test redirects them.
//
// Every line end written through lineEnd() also flushes, so a user watching a
// long run sees each finished line at once.
#pragma once

#include <iosfwd>
#include <sstream>
#include <string>

namespace pairnet {

std::ostream& consoleOut();
std::istream& consoleIn();

// Writes "\n" and flushes the console.
void lineEnd();

// Points the console at other streams (nullptr restores the standard ones).
void setConsoleOut(std::ostream* out);
void setConsoleIn(std::istream* in);

// Captures everything written to the console while it lives.
class ConsoleCapture {
 public:
  ConsoleCapture();
  ~ConsoleCapture();
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  std::string text() const { return buffer_.str(); }
  void clear() { buffer_.str(""); }

 private:
  std::ostringstream buffer_;
  std::ostream* previous_;
};

// Feeds the given text to the console's input while it lives.
class ConsoleInput {
 public:
  explicit ConsoleInput(const std::string& text);
  ~ConsoleInput();
  ConsoleInput(const ConsoleInput&) = delete;
  ConsoleInput& operator=(const ConsoleInput&) = delete;

 private:
  std::istringstream buffer_;
  std::istream* previous_;
};

}  // namespace pairnet
