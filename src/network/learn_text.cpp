/*
 * Runs a text through one Learner and turns the result into plain lists or a compact network. Both
 * routes derive the families last, because these are made from the finished node list.
 */
#include "network/learn_text.h"

#include <sstream>
#include <string>
#include <utility>

#include "network/families.h"
#include "network/training_lines.h"

namespace pairnet {
namespace {

Learner learnLines(std::string_view text) {
  Learner learner;
  std::istringstream in{std::string(text)};
  readTrainingLines(in, [&](std::string_view line) { learner.learnLine(line); });
  return learner;
}

}  // namespace

LearntNetwork learnText(std::string_view text) {
  const Learner learner = learnLines(text);
  LearntNetwork network;
  network.nodes = learner.nodes();
  network.links = learner.links();
  network.families = familiesOf(network.nodes);
  return network;
}

CompactNetwork compactNetworkOf(Learner learner) {
  NodeList nodes = learner.nodes();
  LinkList links = learner.links();
  // Both lists must be taken before this, since it discards everything learnt.
  learner = Learner();
  CompactNetwork network = compactNetwork(nodes, links, {});
  links.clear();
  // Still reads the node list, so only the links can go earlier.
  appendFamiliesOf(nodes, network);
  return network;
}

CompactNetwork learnCompact(std::string_view text) { return compactNetworkOf(learnLines(text)); }

}  // namespace pairnet
