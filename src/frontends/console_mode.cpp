#include "frontends/console_mode.h"

#include <string>

#include "frontends/correction_search.h"
#include "frontends/load_report.h"
#include "network/messages.h"
#include "recognition/recognition.h"

namespace pairnet {

TokenList readWord(Console& console) {
  console.endLine();
  console.say(msg::kWordPrompt);
  std::string word;
  if (!(console.in() >> word)) return {};
  TokenList letters;
  letters.reserve(word.size());
  for (char c : word) letters.emplace_back(1, c);
  return letters;
}

int useCommandLine(Console& console) {
  const Network network = loadNetwork(console);
  Session session(network.store(), &console);
  for (;;) {
    TokenList letters = readWord(console);
    // The end of the input ends the dialogue like the exit word: nothing more
    // can be read, so asking again would never end.
    if (letters.empty() || tokenAt(letters, 1) == "|") return 1;
    letters.insert(letters.begin(), std::string(1, kMarker));
    letters.emplace_back(1, kMarker);
    const WordResolution resolution = resolveWord(session, letters);
    console.endLine();
    console.write(msg::kAnswer);
    console.write(resolution.answer);
    console.endLine();
  }
}

}  // namespace pairnet
