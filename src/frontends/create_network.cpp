#include "frontends/create_network.h"

#include <fstream>
#include <optional>
#include <string_view>

#include "netfile/files.h"
#include "netfile/network_writer.h"
#include "netfile/replacing_file.h"
#include "network/learn_text.h"
#include "network/learner.h"
#include "network/messages.h"
#include "network/training_lines.h"

namespace pairnet {
namespace {

void writeCountLine(Console& console, std::string_view label, std::size_t count) {
  console.out() << label << count;
  console.endLine();
}

}  // namespace

int createNetwork(Console& console) {
  std::ifstream text;
  if (!openForReading(msg::kTrainingFile, text)) {
    console.say(msg::kCannotOpenInput);
    return 0;
  }
  std::ostream& out = console.out();
  out << msg::kWorking;
  CompactNetwork network;
  {
    Learner learner;
    readTrainingLines(text, [&](std::string_view line) {
      out << msg::kDot;
      learner.learnLine(line);
    });
    text.close();
    out << msg::kReadingDone;
    network = compactNetworkOf(std::move(learner));
  }
  // One mark per node: the families are derived by the time they are written.
  for (std::size_t i = 0; i < network.nodes.size(); ++i) out << msg::kDot;

  // The new network replaces the old file only once it is whole.  Were the
  // network file the training text under another name, the text would be
  // lost: that counts as a file that cannot be opened.
  std::optional<ReplacingFile> file = openUnlessInput(msg::kNetworkFile, {msg::kTrainingFile});
  if (!file) {
    console.say(msg::kCannotOpenOutput);
    return 0;
  }
  // The console reports the counts before the records go to the file.
  const WrittenCounts counts = countWritten(network);
  console.endLine();
  writeCountLine(console, msg::kNodesLabel, counts.nodes);
  writeCountLine(console, msg::kLinksLabel, counts.links);
  writeCountLine(console, msg::kFamilyLabel, counts.families);
  if (counts.leftOut > 0) writeCountLine(console, msg::kLeftOut, counts.leftOut);
  writeNetwork(file->stream(), network);
  if (file->commit() != CommitStatus::kOk) {
    console.say(msg::kCannotWriteOutput);
    return 0;
  }
  console.say(msg::kWorked);
  return 1;
}

}  // namespace pairnet
