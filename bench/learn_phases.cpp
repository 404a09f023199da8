// Times the phases of a mode-1 run on a training text, in process:
//   learn_phases path/to/Text.txt
// Reading and learning, building the sorted node and link lists, deriving the
// families and formatting the network file (written to /dev/null).
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "netfile/network_writer.h"
#include "network/compact_network.h"
#include "network/families.h"
#include "network/learner.h"
#include "network/training_lines.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s Text.txt\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 2;
  }
  auto start = Clock::now();
  pairnet::Learner learner;
  pairnet::readTrainingLines(in, [&](std::string_view line) { learner.learnLine(line); });
  std::printf("read and learn  %8.3f s\n", secondsSince(start));

  start = Clock::now();
  const pairnet::NodeList nodes = learner.nodes();
  const pairnet::LinkList links = learner.links();
  std::printf("sorted lists    %8.3f s  (%zu nodes, %zu links)\n", secondsSince(start),
              nodes.size(), links.size());

  start = Clock::now();
  pairnet::CompactNetwork network = pairnet::compactNetwork(nodes, links, {});
  pairnet::appendFamiliesOf(nodes, network);
  std::printf("families        %8.3f s  (%zu families, compact)\n", secondsSince(start), network.families.size());

  start = Clock::now();
  std::ofstream file("/dev/null", std::ios::binary);
  pairnet::writeNetwork(file, network);
  file.flush();
  std::printf("file text       %8.3f s\n", secondsSince(start));
  return 0;
}
