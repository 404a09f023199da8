// pairnet: learns a network of letters, letter pairs and words from a
// training text and uses it to recognise and correct words.  With arguments
// it is a command-line tool (pairnet learn, pairnet correct); started
// without any, it asks for a mode on the console, the classic dialogue.
#include <unistd.h>

#include <iostream>

#include "app/menu.h"
#include "cli/cli.h"

int main(int argc, char** argv) {
  // The program uses only the C++ streams, never C stdio; unsynchronised they
  // buffer on their own instead of handing every insertion to stdio, which a
  // batch run's long rating lines make costly.
  std::ios::sync_with_stdio(false);
  if (argc > 1) {
    return pairnet::cli::run(argc, argv,
                             {std::cin, std::cout, std::cerr, ::isatty(2) == 1, pairnet::cli::processEnvironment()});
  }
  pairnet::Console console(std::cin, std::cout);
  return pairnet::runMenu(console);
}
