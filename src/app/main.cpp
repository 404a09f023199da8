// pairnet: learns a network of letters, letter pairs and words from a
// training text and uses it to recognise and correct words.  Started without
// arguments, it asks for a mode on the console.
#include <iostream>

#include "app/menu.h"

int main() {
  // The program uses only the C++ streams, never C stdio; unsynchronised they
  // buffer on their own instead of handing every insertion to stdio, which a
  // batch run's long rating lines make costly.
  std::ios::sync_with_stdio(false);
  pairnet::Console console(std::cin, std::cout);
  return pairnet::runMenu(console);
}
