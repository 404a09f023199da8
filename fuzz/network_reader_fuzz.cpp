// Arbitrary bytes as "Network.txt".
//
// The reader must load them or report damage, never crash and never look
// past the bytes it is given (libFuzzer hands over an exactly sized heap
// copy, so AddressSanitizer catches any read beyond it).  Whatever it keeps
// must be records the file format can carry, so that writing them and reading
// them again gives them back, weights rounded to their six-digit text.  The
// kept records then go through the lookup indexes and one activation of each
// kind, as a load in mode 2 or 3 would use them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "netfile/network_reader.h"
#include "netfile/network_writer.h"
#include "netfile/stores.h"
#include "recognition/activation.h"
#include "recognition/certainty.h"

namespace pairnet {
namespace {

std::int64_t lastLineOf(std::string_view bytes) {
  if (bytes.empty()) return 1;
  std::int64_t feeds = 0;
  for (char c : bytes) feeds += c == '\n';
  return feeds + (bytes.back() == '\n' ? 0 : 1);
}

void checkDamageAndSections(std::string_view bytes, const NetworkFileContent& content) {
  if (content.damage) {
    FUZZ_CHECK(content.damage->line >= 1);
    FUZZ_CHECK(content.damage->line <= lastLineOf(bytes));
    FUZZ_CHECK(!content.damage->expected.empty());
  } else {
    FUZZ_CHECK(content.linksReached && content.familiesReached);
  }
  FUZZ_CHECK(content.sectionName || (content.damage && content.nodes.empty()));
  FUZZ_CHECK(content.linksReached || content.links.empty());
  FUZZ_CHECK(content.familiesReached || content.families.empty());
  FUZZ_CHECK(!content.familiesReached || content.linksReached);
}

void checkRecordsCanBeCarried(const NetworkFileContent& content) {
  for (const Node& node : content.nodes) FUZZ_CHECK(fileCanCarry(node));
  for (const Link& link : content.links) {
    FUZZ_CHECK(fileCanCarry(link));
    FUZZ_CHECK(fuzzing::isFinite(link.weight()));
  }
  for (const Family& family : content.families) {
    FUZZ_CHECK(fileCanCarry(family));
    FUZZ_CHECK(fuzzing::isFinite(family.weight()));
  }
}

void checkRewriteReadsBack(const NetworkFileContent& content) {
  std::ostringstream file;
  writeNetwork(file, content.nodes, content.links, content.families);
  const NetworkFileContent again = readNetworkFile(file.str());
  FUZZ_CHECK(!again.damage);
  FUZZ_CHECK(again.nodes == content.nodes);
  FUZZ_CHECK(again.links.size() == content.links.size());
  for (std::size_t i = 0; i < content.links.size(); ++i) {
    FUZZ_CHECK(again.links[i].from() == content.links[i].from());
    FUZZ_CHECK(again.links[i].to() == content.links[i].to());
    FUZZ_CHECK(fuzzing::sameFloat(again.links[i].weight(),
                                  fuzzing::sixDigitForm(content.links[i].weight())));
  }
  FUZZ_CHECK(again.families.size() == content.families.size());
  for (std::size_t i = 0; i < content.families.size(); ++i) {
    FUZZ_CHECK(again.families[i].from() == content.families[i].from());
    FUZZ_CHECK(again.families[i].to() == content.families[i].to());
    FUZZ_CHECK(fuzzing::sameFloat(again.families[i].weight(),
                                  fuzzing::sixDigitForm(content.families[i].weight())));
  }
}

// The loaded network in use: one link activation and one family activation.
void useTheNetwork(const NetworkFileContent& content) {
  installNetwork(content.nodes, content.links, content.families);
  if (!content.nodes.empty()) {
    const Node& first = content.nodes.front();
    const NodeList followers = rankFollowers(first.text());
    for (const Node& node : followers) FUZZ_CHECK(node.kind() < kWord);
    TokenList tokens;
    for (std::size_t i = 0; i < content.nodes.size() && i < 8; ++i) tokens.push_back(content.nodes[i].text());
    const NodeList words = rankWords(tokens);
    for (const Node& node : words) FUZZ_CHECK(node.kind() == kWord);
  }
  installNetwork({}, {}, {});
}

}  // namespace
}  // namespace pairnet

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pairnet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const NetworkFileContent content = readNetworkFile(bytes);
  checkDamageAndSections(bytes, content);
  checkRecordsCanBeCarried(content);
  checkRewriteReadsBack(content);
  useTheNetwork(content);
  return 0;
}
