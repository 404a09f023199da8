/*
 * Learns a network line by line from the training text, derives the families from its nodes and
 * saves all three lists, returning 1 when they were written and 0 otherwise.
 */
#include "network/create_network.h"

#include <fstream>
#include <ostream>
#include <string_view>

#include "app/console.h"
#include "app/files.h"
#include "app/messages.h"
#include "netfile/network_writer.h"
#include "network/families.h"
#include "network/learner.h"
#include "network/training_lines.h"

namespace pairnet {
namespace {

void say(std::string_view text) {
  consoleOut() << text;
  consoleOut().flush();
}

}  // namespace

int createNetwork() {
  std::ifstream text;
  if (!openForReading(msg::kTrainingFile, text)) {
    say(msg::kCannotOpenInput);
    return 0;
  }
  std::ostream& out = consoleOut();
  out << msg::kWorking;
  NodeList nodes;
  LinkList links;
  {
    // The inner block destroys the learner before the families are derived and saved, so its own
    // state does not take up memory during those steps.
    Learner learner;
    readTrainingLines(text, [&](std::string_view line) {
      out << msg::kDot;
      learner.learnLine(line);
    });
    text.close();
    nodes = learner.nodes();
    links = learner.links();
  }
  out << msg::kReadingDone;
  const FamilyList families = deriveFamilies(nodes);

  switch (saveNetwork(nodes, links, families)) {
    case SaveStatus::kWritten:
      say(msg::kWorked);
      return 1;
    case SaveStatus::kCannotOpen:
      // This case prints no message here and just returns 0.
      return 0;
    case SaveStatus::kCannotWrite:
      say(msg::kCannotWriteOutput);
      return 0;
  }
  return 0;
}

}  // namespace pairnet
