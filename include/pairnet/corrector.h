// pairnet::Corrector: corrects words against a Network.
//
// A Corrector holds everything that changes while words are recognised: the
// activation scores and their snapshot, the certainty of the last rating and
// scratch space.  It is not safe to use one Corrector from two threads at
// once; give each thread its own.  Any number of Correctors may share one
// Network.
//
// Each word goes the way the menu program's modes 2 and 3 take it: its
// letter pairs are confirmed against the network's links, the words that
// share them are rated, and while the certainty stays below 75 the changes
// that prediction proposes are tried one new word after another.  The answer
// equals what mode 3 writes to Recognized.txt for the word on the same
// network.
//
// Scores above 3, which only a hand-made network file can produce, survive
// from one word to the next; on such a network a Corrector gives the answers
// of one menu run over the same words in the same order.
//
//   pairnet::Corrector corrector(net);
//   pairnet::Correction c = corrector.correct("wrod");
//   std::cout << c.answer << ' ' << c.certainty << '\n';
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "pairnet/network.h"
#include "pairnet/sink.h"

namespace pairnet {

class Session;  // the engine's per-caller state

struct Correction {
  // The answer as Recognized.txt holds it: the best word when the search was
  // sure, otherwise "^" followed by the best word of the typed word's own
  // rating (just "^" when no known word shares a confirmed pair).
  std::string answer;
  bool sure = false;  // the certainty reached 75
  std::string best;   // the answer without its "^"
  int certainty = 0;  // the certainty of the last word rated
  int newWords = 0;   // the number of new words tried
};

class Corrector {
 public:
  explicit Corrector(Network network);
  ~Corrector();
  Corrector(Corrector&&) noexcept;
  Corrector& operator=(Corrector&&) noexcept;
  Corrector(const Corrector&) = delete;
  Corrector& operator=(const Corrector&) = delete;

  // Corrects one word (its bytes are its letters; white space is not
  // expected but is handled like any other byte).  When `sink` is given, it
  // receives the console text that mode 2 and 3 print for the word between
  // reading it and writing its answer; without one nothing is formatted.
  Correction correct(std::string_view word, Sink* sink = nullptr);

  // The certainty of the last rating (0 before the first word).
  int certainty() const;

  const Network& network() const { return network_; }

 private:
  Network network_;
  std::unique_ptr<Session> session_;
};

}  // namespace pairnet
