#include "frontends/batch_mode.h"

#include <fstream>
#include <string>

#include "frontends/correction_search.h"
#include "frontends/load_report.h"
#include "netfile/files.h"
#include "network/messages.h"
#include "network/records.h"

namespace pairnet {
namespace {

TokenList framedLetters(const std::string& word) {
  TokenList letters;
  letters.reserve(word.size() + 2);
  letters.emplace_back(1, kMarker);
  for (char c : word) letters.emplace_back(1, c);
  letters.emplace_back(1, kMarker);
  return letters;
}

}  // namespace

int useWithFile(Console& console) {
  const auto store = loadNetwork(console);
  std::ifstream input;
  if (!openForReading(msg::kBatchInputFile, input)) {
    console.say(msg::kCannotOpenInput);
    return 0;
  }
  // Opening the answers file empties it: were it the word list or the
  // network under another name, that file would be lost.
  std::ofstream output;
  if (sameFile(msg::kBatchOutputFile, msg::kBatchInputFile) ||
      sameFile(msg::kBatchOutputFile, msg::kNetworkFile) ||
      !openForWriting(msg::kBatchOutputFile, output)) {
    console.say(msg::kCannotOpenOutput);
    return 0;
  }
  Session session(*store, &console);
  std::string word;
  while (input >> word) {
    console.endLine();
    console.write(msg::kCurrentWord);
    console.write(word);
    console.endLine();
    const WordResolution resolution = resolveWord(session, framedLetters(word));
    console.endLine();
    console.write(word);
    console.write(msg::kWordAnswerSeparator);
    console.write(resolution.answer);
    console.endLine();
    console.endLine();
    output << resolution.answer << ' ';
  }
  input.close();
  // A full disk must not be reported as success.
  if (!finishWriting(output)) {
    console.say(msg::kCannotWriteOutput);
    return 0;
  }
  console.say(msg::kDone);
  return 1;
}

}  // namespace pairnet
