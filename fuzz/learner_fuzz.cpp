// Arbitrary bytes as "Text.txt".
//
// Any text is learnt, as lists and in the compact form mode 1 writes from,
// with the same records and weights either way.  The learnt lists keep their order (ascending texts,
// no repeats) and their weights in range; the network file written from them
// announces the number of records it holds, and reading it back yields
// exactly the records written (those the format can carry), texts and kinds
// unchanged, each weight equal to its six-digit "%g" form.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "netfile/network_reader.h"
#include "netfile/network_writer.h"
#include "network/compact_network.h"
#include "network/learn_text.h"

namespace pairnet {
namespace {

void checkLearntLists(const LearntNetwork& net) {
  for (std::size_t i = 1; i < net.nodes.size(); ++i) {
    const Node& a = net.nodes[i - 1];
    const Node& b = net.nodes[i];
    FUZZ_CHECK(a.text() < b.text() || (a.text() == b.text() && a.kind() < b.kind()));
  }
  for (const Node& node : net.nodes) FUZZ_CHECK(node.kind() >= kLetter && node.kind() <= kWord);
  for (std::size_t i = 1; i < net.links.size(); ++i) {
    const Link& a = net.links[i - 1];
    const Link& b = net.links[i];
    FUZZ_CHECK(a.from() < b.from() || (a.from() == b.from() && a.to() < b.to()));
  }
  for (const Link& link : net.links) {
    FUZZ_CHECK(!link.from().empty());
    FUZZ_CHECK(link.weight() >= 0.05f && link.weight() < 1.0f);
  }
  for (std::size_t i = 1; i < net.families.size(); ++i) {
    const Family& a = net.families[i - 1];
    const Family& b = net.families[i];
    FUZZ_CHECK(a.from() < b.from() || (a.from() == b.from() && a.to() < b.to()));
  }
  for (const Family& family : net.families) {
    FUZZ_CHECK(family.weight() > 0.0f && family.weight() <= 0.5f);
  }
}

// The header line that opens a section: label, count, and what follows.
void checkHeader(const std::string& file, std::string_view label, std::size_t count,
                 std::string_view tail) {
  const std::string line = std::string(label) + std::to_string(count) + std::string(tail) + "\n";
  const bool atStart = file.compare(0, line.size(), line) == 0;
  FUZZ_CHECK(atStart || file.find("\n" + line) != std::string::npos);
}

template <typename Record>
void checkSameRecord(const Record& read, const Record& written) {
  FUZZ_CHECK(read.from() == written.from());
  FUZZ_CHECK(read.to() == written.to());
  FUZZ_CHECK(fuzzing::sameFloat(read.weight(), fuzzing::sixDigitForm(written.weight())));
}

void checkFileReadsBack(const LearntNetwork& net) {
  const CompactNetwork compact = compactNetwork(net.nodes, net.links, net.families);
  std::ostringstream out;
  const WrittenCounts written = writeNetwork(out, compact);
  const std::string file = out.str();

  const NodeList nodes = fuzzing::carried(net.nodes);
  const LinkList links = fuzzing::carried(net.links);
  const FamilyList families = fuzzing::carried(net.families);
  const WrittenCounts counts = countWritten(compact);
  FUZZ_CHECK(counts.nodes == nodes.size() && counts.links == links.size() &&
             counts.families == families.size());
  FUZZ_CHECK(written.nodes == counts.nodes && written.links == counts.links &&
             written.families == counts.families && written.leftOut == counts.leftOut);
  FUZZ_CHECK(counts.leftOut == net.nodes.size() + net.links.size() + net.families.size() -
                                   nodes.size() - links.size() - families.size());
  checkHeader(file, "Nodes: ", nodes.size(), "");
  checkHeader(file, "Links: ", links.size(), "");
  checkHeader(file, "Family: ", families.size(), " end");

  const NetworkFileContent read = readNetworkFile(file);
  FUZZ_CHECK(!read.damage);
  FUZZ_CHECK(read.sectionName == std::string("Nodes:"));
  FUZZ_CHECK(read.network.nodeList() == nodes);
  const LinkList readLinks = read.network.linkList();
  FUZZ_CHECK(readLinks.size() == links.size());
  for (std::size_t i = 0; i < links.size(); ++i) checkSameRecord(readLinks[i], links[i]);
  const FamilyList readFamilies = read.network.familyList();
  FUZZ_CHECK(readFamilies.size() == families.size());
  for (std::size_t i = 0; i < families.size(); ++i) checkSameRecord(readFamilies[i], families[i]);
}

// Mode 1 learns straight into the compact form, the families derived on
// the way; it must hold exactly the records of the lists, bit for bit.
void checkCompactAgrees(std::string_view text, const LearntNetwork& net) {
  const CompactNetwork compact = learnCompact(text);
  FUZZ_CHECK(compact.nodeList() == net.nodes);
  const LinkList links = compact.linkList();
  FUZZ_CHECK(links == net.links);
  for (std::size_t i = 0; i < links.size(); ++i) FUZZ_CHECK(fuzzing::sameFloat(links[i].weight(), net.links[i].weight()));
  const FamilyList families = compact.familyList();
  FUZZ_CHECK(families == net.families);
  for (std::size_t i = 0; i < families.size(); ++i) {
    FUZZ_CHECK(fuzzing::sameFloat(families[i].weight(), net.families[i].weight()));
  }
}

}  // namespace
}  // namespace pairnet

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pairnet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LearntNetwork net = learnText(text);
  checkLearntLists(net);
  checkCompactAgrees(text, net);
  checkFileReadsBack(net);
  return 0;
}
