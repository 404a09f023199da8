// A program that embeds pairnet: learns a few words, then corrects the words
// given as its arguments and prints each answer with its certainty.
//
//   $ embed wrod hosue
//   wrod -> word (certainty 80)
#include <cstdio>

#include <pairnet/pairnet.h>

int main(int argc, char** argv) {
  // Words separated by "*", as in a training text.
  const pairnet::Network net = pairnet::Network::learn(
      "word*world*house*mouse*horse*garden*window*water*winter*summer*");
  pairnet::Corrector corrector(net);  // one per thread; the network is shared
  for (int i = 1; i < argc; ++i) {
    const pairnet::Correction c = corrector.correct(argv[i]);
    std::printf("%s -> %s (certainty %d)\n", argv[i], c.answer.c_str(), c.certainty);
  }
  return 0;
}
