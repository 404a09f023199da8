#include "netfile/network_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <string>
#include <string_view>

#include "app/console.h"
#include "app/files.h"
#include "app/messages.h"
#include "netfile/weight_format.h"

namespace pairnet {
namespace {

// The bytes the reader takes for token separators.
constexpr std::array<bool, 256> kFileWhiteSpace = [] {
  std::array<bool, 256> table{};
  for (const char c : {' ', '\t', '\n', '\r', '\v', '\f'})
    table[static_cast<unsigned char>(c)] = true;
  return table;
}();

bool isToken(std::string_view text) {
  return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
    return kFileWhiteSpace[static_cast<unsigned char>(c)];
  });
}

// Collects the file's bytes and hands them to the stream in large blocks.
class BlockWriter {
 public:
  explicit BlockWriter(std::ostream& out) : out_(out) { buffer_.reserve(kBlock + 4096); }
  ~BlockWriter() { flush(); }
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  BlockWriter& operator<<(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= kBlock) flush();
    return *this;
  }
  BlockWriter& operator<<(char c) {
    buffer_.push_back(c);
    return *this;
  }
  BlockWriter& operator<<(int number) { return writeNumber(number); }
  BlockWriter& operator<<(std::size_t number) { return writeNumber(number); }

  void flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }

 private:
  template <typename Number>
  BlockWriter& writeNumber(Number number) {
    char digits[24];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), number);
    return *this << std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
  }

  static constexpr std::size_t kBlock = 1 << 20;
  std::ostream& out_;
  std::string buffer_;
};

void writeCountLine(std::string_view label, std::size_t count) {
  consoleOut() << label << count;
  lineEnd();
}

void writeSections(std::ostream& out, const WrittenCounts& counts, const NodeList& nodes,
                   const LinkList& links, const FamilyList& families) {
  WeightFormatter weights;
  BlockWriter file(out);

  file << msg::kNodesLabel << counts.nodes << '\n';
  for (const Node& node : nodes) {
    if (!fileCanCarry(node)) continue;
    file << node.text() << ' ' << node.kind() << '\n';
  }
  file << msg::kLinksLabel << counts.links << '\n';
  for (const Link& link : links) {
    if (!fileCanCarry(link)) continue;
    file << link.from() << ' ' << weights.format(link.weight()) << ' ' << link.to() << '\n';
  }
  file << msg::kFamilyLabel << counts.families << msg::kFamilyHeaderEnd << '\n';
  for (const Family& family : families) {
    if (!fileCanCarry(family)) continue;
    file << family.from() << ' ' << family.to() << ' ' << weights.format(family.weight()) << '\n';
  }
}

}  // namespace

bool fileCanCarry(const Node& node) {
  return isToken(node.text()) && node.text() != msg::kLinksMarker;
}

bool fileCanCarry(const Link& link) {
  return isToken(link.from()) && isToken(link.to()) && link.from() != msg::kFamilyMarker;
}

bool fileCanCarry(const Family& family) { return isToken(family.from()) && isToken(family.to()); }

WrittenCounts countWritten(const NodeList& nodes, const LinkList& links,
                           const FamilyList& families) {
  const auto carried = [](const auto& list) {
    return static_cast<std::size_t>(std::count_if(
        list.begin(), list.end(), [](const auto& record) { return fileCanCarry(record); }));
  };
  WrittenCounts counts;
  counts.nodes = carried(nodes);
  counts.links = carried(links);
  counts.families = carried(families);
  counts.leftOut = (nodes.size() - counts.nodes) + (links.size() - counts.links) +
                   (families.size() - counts.families);
  return counts;
}

void writeNetwork(std::ostream& out, const NodeList& nodes, const LinkList& links,
                  const FamilyList& families) {
  writeSections(out, countWritten(nodes, links, families), nodes, links, families);
}

SaveStatus saveNetwork(const NodeList& nodes, const LinkList& links, const FamilyList& families) {
  // Opening the network file empties it: were it the training text under
  // another name, the text would be lost.
  std::ofstream file;
  if (sameFile(msg::kNetworkFile, msg::kTrainingFile) || !openForWriting(msg::kNetworkFile, file)) {
    consoleOut() << msg::kCannotOpenOutput;
    consoleOut().flush();
    return SaveStatus::kCannotOpen;
  }
  // The console reports the counts before the records go to the file.
  const WrittenCounts counts = countWritten(nodes, links, families);
  lineEnd();
  writeCountLine(msg::kNodesLabel, counts.nodes);
  writeCountLine(msg::kLinksLabel, counts.links);
  writeCountLine(msg::kFamilyLabel, counts.families);
  if (counts.leftOut > 0) writeCountLine(msg::kLeftOut, counts.leftOut);
  writeSections(file, counts, nodes, links, families);
  return finishWriting(file) ? SaveStatus::kWritten : SaveStatus::kCannotWrite;
}

}  // namespace pairnet
