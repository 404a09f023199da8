// Arbitrary bytes as "Network.txt".
//
// The reader must load them or report damage, never crash and never look
// past the bytes it is given (libFuzzer hands over an exactly sized heap
// copy, so AddressSanitizer catches any read beyond it).  Reading the same
// bytes from a stream, in blocks, must give exactly the same content, also
// when blanks in front of them put a block boundary inside them.  Whatever it keeps
// must be records the file format can carry, so that writing them and reading
// them again gives them back, weights rounded to their six-digit text.  The
// kept records then go through the lookup indexes and one activation of each
// kind, as a load in mode 2 or 3 would use them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "netfile/network_reader.h"
#include "netfile/network_store.h"
#include "netfile/network_writer.h"
#include "recognition/activation.h"
#include "recognition/certainty.h"
#include "recognition/session.h"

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
  FUZZ_CHECK(content.sectionName || (content.damage && content.network.nodes.empty()));
  FUZZ_CHECK(content.linksReached || content.network.links.empty());
  FUZZ_CHECK(content.familiesReached || content.network.families.empty());
  FUZZ_CHECK(!content.familiesReached || content.linksReached);
}

// The streaming reader takes its input in blocks of this size.
constexpr std::size_t kBlock = std::size_t{1} << 20;

// A stream of `blanks` blanks followed by `bytes`, served without building
// the padded string.  Blanks before the first token change neither the
// tokens nor the line numbers, so the content read is that of `bytes`.
class BlankPaddedBuffer : public std::streambuf {
 public:
  BlankPaddedBuffer(std::size_t blanks, std::string_view bytes) : blanksLeft_(blanks), bytes_(bytes) {}

 protected:
  int_type underflow() override {
    if (blanksLeft_ > 0) {
      static std::string blanks(65536, ' ');
      const std::size_t n = std::min(blanksLeft_, blanks.size());
      blanksLeft_ -= n;
      setg(blanks.data(), blanks.data(), blanks.data() + n);
    } else if (!bytesServed_ && !bytes_.empty()) {
      bytesServed_ = true;
      setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
    } else {
      return traits_type::eof();
    }
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::size_t blanksLeft_;
  std::string bytes_;
  bool bytesServed_ = false;
};

// The bytes read from a stream in blocks: the same content, bit for bit.
void checkSameContent(const NetworkFileContent& streamed, const NetworkFileContent& content) {
  FUZZ_CHECK(streamed.sectionName == content.sectionName);
  FUZZ_CHECK(streamed.linksReached == content.linksReached);
  FUZZ_CHECK(streamed.familiesReached == content.familiesReached);
  FUZZ_CHECK(streamed.damage.has_value() == content.damage.has_value());
  if (content.damage) {
    FUZZ_CHECK(streamed.damage->line == content.damage->line);
    FUZZ_CHECK(streamed.damage->expected == content.damage->expected);
  }
  const CompactNetwork& a = streamed.network;
  const CompactNetwork& b = content.network;
  FUZZ_CHECK(a.nodes.size() == b.nodes.size());
  for (std::size_t i = 0; i < b.nodes.size(); ++i) {
    FUZZ_CHECK(a.text(a.nodes[i].text) == b.text(b.nodes[i].text));
    FUZZ_CHECK(a.nodes[i].kind == b.nodes[i].kind);
  }
  FUZZ_CHECK(a.links.size() == b.links.size());
  for (std::size_t i = 0; i < b.links.size(); ++i) {
    FUZZ_CHECK(a.text(a.links[i].from) == b.text(b.links[i].from));
    FUZZ_CHECK(a.text(a.links[i].to) == b.text(b.links[i].to));
    FUZZ_CHECK(fuzzing::sameFloat(a.links[i].weight, b.links[i].weight));
  }
  FUZZ_CHECK(a.families.size() == b.families.size());
  for (std::size_t i = 0; i < b.families.size(); ++i) {
    FUZZ_CHECK(a.text(a.families[i].from) == b.text(b.families[i].from));
    FUZZ_CHECK(a.text(a.families[i].to) == b.text(b.families[i].to));
    FUZZ_CHECK(fuzzing::sameFloat(a.families[i].weight, b.families[i].weight));
  }
}

void checkStreamedReadAgrees(std::string_view bytes, const NetworkFileContent& content) {
  std::istringstream in{std::string(bytes)};
  checkSameContent(readNetworkFile(in, bytes.size()), content);
  // Padded so that the first block ends inside the bytes, at a place that
  // moves with the input.  Stepping over a block of blanks costs as much as
  // all the other checks together, so only one input in eight, picked by
  // its bytes so that a finding reproduces, is read this way.
  std::uint32_t hash = 2166136261u;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  if (hash % 8 != 0) return;
  const std::size_t inside = (hash / 8) % (bytes.size() + 1);
  BlankPaddedBuffer padded(kBlock - inside, bytes);
  std::istream paddedIn(&padded);
  checkSameContent(readNetworkFile(paddedIn, kBlock - inside + bytes.size()), content);
}

void checkRecordsCanBeCarried(const NetworkFileContent& content) {
  for (const Node& node : content.network.nodeList()) FUZZ_CHECK(fileCanCarry(node));
  for (const Link& link : content.network.linkList()) {
    FUZZ_CHECK(fileCanCarry(link));
    FUZZ_CHECK(fuzzing::isFinite(link.weight()));
  }
  for (const Family& family : content.network.familyList()) {
    FUZZ_CHECK(fileCanCarry(family));
    FUZZ_CHECK(fuzzing::isFinite(family.weight()));
  }
}

void checkRewriteReadsBack(const NetworkFileContent& content) {
  std::ostringstream file;
  writeNetwork(file, content.network);
  const NetworkFileContent again = readNetworkFile(file.str());
  FUZZ_CHECK(!again.damage);
  FUZZ_CHECK(again.network.nodeList() == content.network.nodeList());
  const LinkList links = content.network.linkList();
  const LinkList linksAgain = again.network.linkList();
  FUZZ_CHECK(linksAgain.size() == links.size());
  for (std::size_t i = 0; i < links.size(); ++i) {
    FUZZ_CHECK(linksAgain[i].from() == links[i].from());
    FUZZ_CHECK(linksAgain[i].to() == links[i].to());
    FUZZ_CHECK(fuzzing::sameFloat(linksAgain[i].weight(), fuzzing::sixDigitForm(links[i].weight())));
  }
  const FamilyList families = content.network.familyList();
  const FamilyList familiesAgain = again.network.familyList();
  FUZZ_CHECK(familiesAgain.size() == families.size());
  for (std::size_t i = 0; i < families.size(); ++i) {
    FUZZ_CHECK(familiesAgain[i].from() == families[i].from());
    FUZZ_CHECK(familiesAgain[i].to() == families[i].to());
    FUZZ_CHECK(fuzzing::sameFloat(familiesAgain[i].weight(), fuzzing::sixDigitForm(families[i].weight())));
  }
}

// The loaded network in use: one link activation and one family activation,
// on a store of exactly what was read and a session that prints nothing.
void useTheNetwork(NetworkFileContent content) {
  const NetworkStore store(std::move(content.network));
  Session session(store);
  const CompactNetwork& net = store.network();
  if (!net.nodes.empty()) {
    const std::string first(net.text(net.nodes.front().text));
    const NodeList followers = rankFollowers(session, first);
    for (const Node& node : followers) FUZZ_CHECK(node.kind() < kWord);
    TokenList tokens;
    for (std::size_t i = 0; i < net.nodes.size() && i < 8; ++i) tokens.emplace_back(net.text(net.nodes[i].text));
    const NodeList words = rankWords(session, tokens);
    for (const Node& node : words) FUZZ_CHECK(node.kind() == kWord);
  }
}

}  // namespace
}  // namespace pairnet

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pairnet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  NetworkFileContent content = readNetworkFile(bytes);
  checkDamageAndSections(bytes, content);
  checkStreamedReadAgrees(bytes, content);
  checkRecordsCanBeCarried(content);
  checkRewriteReadsBack(content);
  useTheNetwork(std::move(content));
  return 0;
}
