/*
 * Turns a network into the token text that the reader takes in, and can also give the network that
 * such text stands for. Records whose texts would upset the token stream are left out and counted.
 * Each text is first judged once by id, then the carries functions decide per record, and
 * counting, writing and fileImage all use those same decisions. Counting comes before writing
 * because each section's count stands ahead of its records.
 */
#include "netfile/network_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "netfile/network_reader.h"
#include "netfile/weight_format.h"
#include "network/messages.h"

namespace pairnet {
namespace {

// The bytes the reader takes for token separators.
constexpr std::array<bool, 256> kFileWhiteSpace = [] {
  std::array<bool, 256> table{};
  for (const char c : {' ', '\t', '\n', '\r', '\v', '\f'})
    table[static_cast<unsigned char>(c)] = true;
  return table;
}();

// An empty text would vanish between two separators, and one with white space would split in two;
// either way each later token would shift into the wrong field.
bool isToken(std::string_view text) {
  return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
    // The cast keeps bytes above 0x7F from becoming negative indexes where char is signed.
    return kFileWhiteSpace[static_cast<unsigned char>(c)];
  });
}

// Collects the file's bytes and hands them to the stream in large blocks.
class BlockWriter {
 public:
  // The extra 4096 bytes take the piece that crosses the block limit, so that it seldom makes the
  // buffer grow.
  explicit BlockWriter(std::ostream& out) : out_(out) { buffer_.reserve(kBlock + 4096); }
  // The last, partly filled block goes out here, so the stream must outlive the writer.
  ~BlockWriter() { flush(); }
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  BlockWriter& operator<<(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= kBlock) flush();
    return *this;
  }
  // No size check here: the next text or number appended makes it.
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
    // Enough for the longest value: 20 digits for a 64-bit size, 11 characters for a 32-bit int
    // with its sign.
    char digits[24];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), number);
    return *this << std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
  }

  static constexpr std::size_t kBlock = 1 << 20;
  std::ostream& out_;
  std::string buffer_;
};

// Which texts the file can carry, asked once per text rather than once per
// record: a text stands in thousands of families.
class CarriedTexts {
 public:
  explicit CarriedTexts(const CompactNetwork& net) : carried_(net.texts.size()) {
    for (TextId id = 0; id < carried_.size(); ++id) carried_[id] = isToken(net.text(id));
  }
  bool token(TextId id) const { return carried_[id]; }

 private:
  std::vector<bool> carried_;
};

// A node named like the links marker would end the node section when read, with its kind taken for
// the link count.
bool carries(const CompactNetwork& net, const CarriedTexts& texts, const NodeRecord& node) {
  return texts.token(node.text) && net.text(node.text) != msg::kLinksMarker;
}
// Only the from text is held against the marker, because the reader looks for it only where a link
// begins; as a to text it does no harm.
bool carriesLink(const CompactNetwork& net, const CarriedTexts& texts, const EdgeRecord& link) {
  return texts.token(link.from) && texts.token(link.to) && net.text(link.from) != msg::kFamilyMarker;
}
// Families run to the end of the input, so no text can be mistaken for a marker here.
bool carriesFamily(const CarriedTexts& texts, const EdgeRecord& family) {
  return texts.token(family.from) && texts.token(family.to);
}

WrittenCounts countWith(const CompactNetwork& net, const CarriedTexts& texts) {
  WrittenCounts counts;
  for (const NodeRecord& node : net.nodes) counts.nodes += carries(net, texts, node);
  for (const EdgeRecord& link : net.links) counts.links += carriesLink(net, texts, link);
  for (const EdgeRecord& family : net.families) counts.families += carriesFamily(texts, family);
  // With 4 of 5 nodes, 3 of 3 links and 1 of 2 families carried, leftOut is 1 + 0 + 1 = 2.
  counts.leftOut = (net.nodes.size() - counts.nodes) + (net.links.size() - counts.links) +
                   (net.families.size() - counts.families);
  return counts;
}

}  // namespace

// These overloads apply the rules of carries, carriesLink and carriesFamily to single records; a
// change to one set must be made to the other.
bool fileCanCarry(const Node& node) {
  return isToken(node.text()) && node.text() != msg::kLinksMarker;
}

bool fileCanCarry(const Link& link) {
  return isToken(link.from()) && isToken(link.to()) && link.from() != msg::kFamilyMarker;
}

bool fileCanCarry(const Family& family) { return isToken(family.from()) && isToken(family.to()); }

WrittenCounts countWritten(const CompactNetwork& net) { return countWith(net, CarriedTexts(net)); }

WrittenCounts writeNetwork(std::ostream& out, const CompactNetwork& net) {
  const CarriedTexts texts(net);
  const WrittenCounts counts = countWith(net, texts);
  WeightFormatter weights;
  BlockWriter file(out);

  file << msg::kNodesLabel << counts.nodes << '\n';
  for (const NodeRecord& node : net.nodes) {
    if (!carries(net, texts, node)) continue;
    // The cast selects the decimal overload whatever integer type the record keeps its kind in.
    file << net.text(node.text) << ' ' << static_cast<int>(node.kind) << '\n';
  }
  file << msg::kLinksLabel << counts.links << '\n';
  for (const EdgeRecord& link : net.links) {
    if (!carriesLink(net, texts, link)) continue;
    // A link has its weight in the middle, a family at the end; the reader tells the fields apart
    // by position alone.
    file << net.text(link.from) << ' ' << weights.format(link.weight) << ' ' << net.text(link.to) << '\n';
  }
  file << msg::kFamilyLabel << counts.families << msg::kFamilyHeaderEnd << '\n';
  for (const EdgeRecord& family : net.families) {
    if (!carriesFamily(texts, family)) continue;
    file << net.text(family.from) << ' ' << net.text(family.to) << ' ' << weights.format(family.weight) << '\n';
  }
  return counts;
}

// Texts are appended by content, not by id, so ids in the image may differ from those in net.
CompactNetwork fileImage(const CompactNetwork& net) {
  const CarriedTexts texts(net);
  WeightFormatter weights;
  // The weight that reading the written text back gives.
  const auto asWritten = [&](float weight) {
    const std::optional<float> read = parseWeight(weights.format(weight));
    // A weight whose text parseWeight refuses goes over unchanged.
    return read ? *read : weight;
  };
  CompactNetwork image;
  for (const NodeRecord& node : net.nodes) {
    if (carries(net, texts, node)) image.appendNode(net.text(node.text), node.kind);
  }
  for (const EdgeRecord& link : net.links) {
    if (carriesLink(net, texts, link)) image.appendLink(net.text(link.from), net.text(link.to), asWritten(link.weight));
  }
  // An upper bound, since families left out only leave room unused.
  reserveLarge(image.families, net.families.size());
  for (const EdgeRecord& family : net.families) {
    if (carriesFamily(texts, family)) {
      image.appendFamily(net.text(family.from), net.text(family.to), asWritten(family.weight));
    }
  }
  return image;
}

}  // namespace pairnet
