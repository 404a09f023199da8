#include "frontends/batch_mode.h"

#include <fstream>
#include <optional>
#include <string>

#include "frontends/correction_search.h"
#include "frontends/load_report.h"
#include "netfile/files.h"
#include "netfile/replacing_file.h"
#include "network/messages.h"
#include "recognition/recognition.h"

namespace pairnet {
int useWithFile(Console& console) {
  const Network network = loadNetwork(console);
  std::ifstream input;
  if (!openForReading(msg::kBatchInputFile, input)) {
    console.say(msg::kCannotOpenInput);
    return 0;
  }
  // The answers replace the old file only once they are all written.  Were
  // the answers file the word list or the network under another name, that
  // file would be lost: that counts as a file that cannot be opened.
  std::optional<ReplacingFile> output =
      openUnlessInput(msg::kBatchOutputFile, {msg::kBatchInputFile, msg::kNetworkFile});
  if (!output) {
    console.say(msg::kCannotOpenOutput);
    return 0;
  }
  Session session(network.store(), &console);
  std::string word;
  while (input >> word) {
    console.endLine();
    console.write(msg::kCurrentWord);
    console.write(word);
    console.endLine();
    const WordResolution resolution = resolveWord(session, framedWord(word));
    console.endLine();
    console.write(word);
    console.write(msg::kWordAnswerSeparator);
    console.write(resolution.answer);
    console.endLine();
    console.endLine();
    output->write(resolution.answer);
    output->write(" ");
  }
  input.close();
  // A full disk must not be reported as success.
  if (output->commit() != CommitStatus::kOk) {
    console.say(msg::kCannotWriteOutput);
    return 0;
  }
  console.say(msg::kDone);
  return 1;
}

}  // namespace pairnet
