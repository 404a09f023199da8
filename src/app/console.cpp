/*
 * Keeps the redirected console streams in two pointers shared by the whole program, where null
 * stands for the standard stream, looked up afresh on each call.
 */
#include "app/console.h"

#include <iostream>

namespace pairnet {
namespace {
std::ostream* currentOut = nullptr;
std::istream* currentIn = nullptr;
}  // namespace

std::ostream& consoleOut() { return currentOut ? *currentOut : std::cout; }
std::istream& consoleIn() { return currentIn ? *currentIn : std::cin; }

void lineEnd() {
  std::ostream& out = consoleOut();
  out.put('\n');
  out.flush();
}

void setConsoleOut(std::ostream* out) { currentOut = out; }
void setConsoleIn(std::istream* in) { currentIn = in; }

// Captures may nest: each restores the stream it found, so they must end in reverse order.
ConsoleCapture::ConsoleCapture() : previous_(currentOut) { currentOut = &buffer_; }
ConsoleCapture::~ConsoleCapture() { currentOut = previous_; }

ConsoleInput::ConsoleInput(const std::string& text) : buffer_(text), previous_(currentIn) {
  currentIn = &buffer_;
}
ConsoleInput::~ConsoleInput() { currentIn = previous_; }

}  // namespace pairnet
