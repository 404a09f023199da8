#include "frontends/console_mode.h"

#include <istream>
#include <ostream>
#include <string>

#include "app/console.h"
#include "app/messages.h"
#include "frontends/correction_search.h"
#include "netfile/load_network.h"
#include "recognition/recognition.h"

namespace pairnet {

TokenList readWord() {
  lineEnd();
  consoleOut() << msg::kWordPrompt;
  consoleOut().flush();
  std::string word;
  if (!(consoleIn() >> word)) return {};
  TokenList letters;
  letters.reserve(word.size());
  for (char c : word) letters.emplace_back(1, c);
  return letters;
}

int useCommandLine() {
  loadNetwork();
  for (;;) {
    TokenList letters = readWord();
    // The end of the input ends the dialogue like the exit word: nothing more
    // can be read, so asking again would never end.
    if (letters.empty() || tokenAt(letters, 1) == "|") return 1;
    letters.insert(letters.begin(), std::string(1, kMarker));
    letters.emplace_back(1, kMarker);
    const std::string answer = resolveWord(letters);
    lineEnd();
    consoleOut() << msg::kAnswer << answer;
    lineEnd();
  }
}

}  // namespace pairnet
