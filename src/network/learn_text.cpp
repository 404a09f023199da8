#include "network/learn_text.h"

#include <sstream>
#include <string>

#include "network/families.h"
#include "network/learner.h"
#include "network/training_lines.h"

namespace pairnet {

LearntNetwork learnText(std::string_view text) {
  Learner learner;
  std::istringstream in{std::string(text)};
  readTrainingLines(in, [&](std::string_view line) { learner.learnLine(line); });
  LearntNetwork network;
  network.nodes = learner.nodes();
  network.links = learner.links();
  network.families = familiesOf(network.nodes);
  return network;
}

}  // namespace pairnet
