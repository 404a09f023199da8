#include "frontends/batch_mode.h"

#include <fstream>
#include <ostream>
#include <string>

#include "app/console.h"
#include "app/files.h"
#include "app/messages.h"
#include "frontends/correction_search.h"
#include "netfile/load_network.h"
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

void writeMessage(std::string_view message) {
  consoleOut() << message;
  consoleOut().flush();
}

}  // namespace

int useWithFile() {
  loadNetwork();
  std::ifstream input;
  if (!openForReading(msg::kBatchInputFile, input)) {
    writeMessage(msg::kCannotOpenInput);
    return 0;
  }
  // Opening the answers file empties it: were it the word list or the
  // network under another name, that file would be lost.
  std::ofstream output;
  if (sameFile(msg::kBatchOutputFile, msg::kBatchInputFile) ||
      sameFile(msg::kBatchOutputFile, msg::kNetworkFile) ||
      !openForWriting(msg::kBatchOutputFile, output)) {
    writeMessage(msg::kCannotOpenOutput);
    return 0;
  }
  std::string word;
  while (input >> word) {
    std::ostream& out = consoleOut();
    lineEnd();
    out << msg::kCurrentWord << word;
    lineEnd();
    const std::string answer = resolveWord(framedLetters(word));
    lineEnd();
    out << word << msg::kWordAnswerSeparator << answer;
    lineEnd();
    lineEnd();
    output << answer << ' ';
  }
  input.close();
  // A full disk must not be reported as success.
  if (!finishWriting(output)) {
    writeMessage(msg::kCannotWriteOutput);
    return 0;
  }
  writeMessage(msg::kDone);
  return 1;
}

}  // namespace pairnet
