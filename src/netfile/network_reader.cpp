#include "netfile/network_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <charconv>
#include <cstdint>
#include <limits>
#include <istream>
#include <system_error>
#include <vector>

#include "network/messages.h"
#include "netfile/family_records.h"
#include "network/large_buffers.h"

namespace pairnet {
namespace {

constexpr std::array<bool, 256> kWhiteSpace = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) table[c] = true;
  return table;
}();

bool isWhiteSpace(char c) { return kWhiteSpace[static_cast<unsigned char>(c)]; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Splits the input into tokens, counting line feeds on the way so that a
// damage report can name the line without a second pass.  The input comes
// in chunks (a whole byte string, or blocks read from a stream, so that a
// file of hundreds of megabytes is never held whole); a token that spans
// two chunks is put together in a buffer of its own.
// The first white-space byte of [pos, end), or end.  Eight bytes at a time:
// every white-space byte is below 0x21, and the lowest byte flagged by the
// usual "has a byte less than n" test is exactly the first such byte (the
// test can flag more than the first only above it).  A flagged byte that is
// a control character but not white space is stepped over.
const char* tokenEnd(const char* pos, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  // The first byte in memory is the lowest only on a little-endian machine.
  while (std::endian::native == std::endian::little && end - pos >= 8) {
    std::uint64_t word;
    std::memcpy(&word, pos, sizeof word);
    const std::uint64_t below = (word - kOnes * 0x21) & ~word & kHighs;
    if (below == 0) {
      pos += 8;
      continue;
    }
    const char* candidate = pos + std::countr_zero(below) / 8;
    if (isWhiteSpace(*candidate)) return candidate;
    pos = candidate + 1;
  }
  while (pos != end && !isWhiteSpace(*pos)) ++pos;
  return pos;
}

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view bytes) : pos_(bytes.data()), end_(bytes.data() + bytes.size()) {
    noteChunk(bytes);
  }
  explicit Tokenizer(std::istream& in) : in_(&in), block_(kBlock) {}

  // The next token, or nothing at the end of the input.  The view lasts
  // until the next call.
  std::optional<std::string_view> next() {
    for (;;) {
      while (pos_ != end_ && isWhiteSpace(*pos_)) {
        if (*pos_ == '\n') ++lineFeeds_;
        ++pos_;
      }
      if (pos_ != end_) break;
      if (!refill()) return std::nullopt;
    }
    tokenLine_ = lineFeeds_ + 1;
    const char* start = pos_;
    pos_ = tokenEnd(pos_, end_);
    if (pos_ != end_ || in_ == nullptr) return std::string_view(start, static_cast<std::size_t>(pos_ - start));
    spanning_.assign(start, pos_);
    while (pos_ == end_ && refill()) {
      start = pos_;
      pos_ = tokenEnd(pos_, end_);
      spanning_.append(start, pos_);
    }
    return std::string_view(spanning_);
  }

  // The line of the token next() returned last.
  std::int64_t tokenLine() const { return tokenLine_; }

  // The input's last line: its line feeds, plus one for an unfinished last
  // line; 1 for an empty input.  Only meaningful once next() found the end.
  std::int64_t lastLine() const {
    if (!sawByte_) return 1;
    return lineFeeds_ + (lastByte_ == '\n' ? 0 : 1);
  }

 private:
  static constexpr std::size_t kBlock = std::size_t{1} << 20;

  void noteChunk(std::string_view chunk) {
    if (chunk.empty()) return;
    sawByte_ = true;
    lastByte_ = chunk.back();
  }

  bool refill() {
    if (in_ == nullptr || !in_->good()) return false;
    in_->read(block_.data(), static_cast<std::streamsize>(block_.size()));
    const auto got = static_cast<std::size_t>(in_->gcount());
    if (got == 0) return false;
    pos_ = block_.data();
    end_ = pos_ + got;
    noteChunk(std::string_view(pos_, got));
    return true;
  }

  std::istream* in_ = nullptr;
  std::vector<char> block_;
  const char* pos_ = nullptr;
  const char* end_ = nullptr;
  std::string spanning_;
  bool sawByte_ = false;
  char lastByte_ = 0;
  std::int64_t lineFeeds_ = 0;
  std::int64_t tokenLine_ = 0;
};

// Reserving from the header counts avoids regrowing lists of millions of
// records; the counts are untrusted, so they are capped by what the remaining
// bytes could hold.
template <typename List>
void reserveFor(List& list, double count, std::size_t inputBytes, std::size_t minRecordBytes) {
  if (!(count > 0)) return;
  const double cap = static_cast<double>(inputBytes / minRecordBytes);
  reserveLarge(list, static_cast<std::size_t>(std::min(count, cap)));
}

double countOf(std::string_view token) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size()) return 0;
  return static_cast<double>(value);
}

// Decimal order of magnitude of a syntactically valid, nonzero decimal number
// (the value lies in [10^m, 10^(m+1))), saturated far beyond any float.
std::int64_t decimalMagnitude(std::string_view number) {
  std::int64_t integerDigits = 0;
  std::int64_t leadingFractionZeros = 0;
  bool seenPoint = false;
  bool seenNonZero = false;
  std::size_t i = 0;
  for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
    const char c = number[i];
    if (c == '.') {
      seenPoint = true;
    } else if (!seenNonZero) {
      if (c != '0') {
        seenNonZero = true;
        if (!seenPoint) ++integerDigits;
      } else if (seenPoint) {
        ++leadingFractionZeros;
      }
    } else if (!seenPoint) {
      ++integerDigits;
    }
  }
  std::int64_t exponent = 0;
  if (i < number.size()) {
    ++i;
    bool negative = false;
    if (number[i] == '+' || number[i] == '-') negative = number[i++] == '-';
    for (; i < number.size(); ++i) {
      exponent = std::min<std::int64_t>(exponent * 10 + (number[i] - '0'), 1'000'000'000);
    }
    if (negative) exponent = -exponent;
  }
  const std::int64_t magnitude = integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1);
  return magnitude + exponent;
}

bool isDecimalNumber(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == s.size();
}

}  // namespace

std::optional<int> parseKind(std::string_view token) {
  const std::size_t firstDigit = !token.empty() && (token.front() == '+' || token.front() == '-') ? 1 : 0;
  if (token.size() == firstDigit || !isDigit(token[firstDigit])) return std::nullopt;
  if (token.front() == '+') token.remove_prefix(1);  // from_chars takes no "+"
  int value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

std::optional<float> parseWeight(std::string_view token) {
  if (!isDecimalNumber(token)) return std::nullopt;
  const bool negative = token.front() == '-';
  if (token.front() == '+') token.remove_prefix(1);
  float value = 0.0f;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value,
                                            std::chars_format::general);
  if (end != token.data() + token.size()) return std::nullopt;
  if (error == std::errc()) return value;
  if (error != std::errc::result_out_of_range) return std::nullopt;
  // Out of range: too small rounds to zero, too large is no weight at all.
  if (decimalMagnitude(negative ? token.substr(1) : token) < 0) return negative ? -0.0f : 0.0f;
  return std::nullopt;
}

namespace {

// The weights of a file are a handful of distinct texts ("0.2", "0.25",
// "0.05", ...) repeated millions of times: remember the last parse of each.
class WeightCache {
 public:
  std::optional<float> parse(std::string_view token) {
    if (token.size() > kLongest) return parseWeight(token);
    std::uint32_t hash = 2166136261u;
    for (const char c : token) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    Entry& entry = entries_[hash % kEntries];
    if (entry.size == token.size() && std::equal(token.begin(), token.end(), entry.text)) {
      return entry.value;
    }
    const std::optional<float> value = parseWeight(token);
    if (value) {
      std::copy(token.begin(), token.end(), entry.text);
      entry.size = static_cast<std::uint8_t>(token.size());
      entry.value = *value;
    }
    return value;
  }

 private:
  static constexpr std::size_t kLongest = 15;
  static constexpr std::size_t kEntries = 64;
  struct Entry {
    char text[kLongest] = {};
    std::uint8_t size = 0xFF;  // no entry
    float value = 0.0f;
  };
  std::array<Entry, kEntries> entries_{};
};

// Fills `content` section by section; returns at the first fault with the
// damage set and the records before it kept.  A token's view lasts only
// until the next token is read, so texts are interned as soon as they are
// read.
// Below this size a second thread costs more than it saves.
constexpr std::size_t kConcurrentBytes = std::size_t{4} << 20;

void readSections(Tokenizer& tokens, std::size_t inputBytes, NetworkFileContent& content) {
  CompactNetwork& net = content.network;
  auto damagedAtToken = [&](std::string_view expected) {
    content.damage = FileDamage{tokens.tokenLine(), expected};
  };
  auto damagedAtEnd = [&](std::string_view expected) {
    content.damage = FileDamage{tokens.lastLine(), expected};
  };

  const auto sectionName = tokens.next();
  if (!sectionName) return damagedAtEnd(msg::kExpectSectionName);
  content.sectionName = std::string(*sectionName);
  const auto nodeCount = tokens.next();
  if (!nodeCount) return damagedAtEnd(msg::kExpectNodeCount);
  reserveFor(net.nodes, countOf(*nodeCount), inputBytes, 4);
  // A learnt file names every word once more, as a word key ("3" and the
  // word), in its families: room for twice as many texts as nodes avoids
  // regrowing the table while the file is read.
  net.texts.reserve(2 * net.nodes.capacity() + 1024, 0);

  for (;;) {
    const auto text = tokens.next();
    if (!text) return damagedAtEnd(msg::kExpectNodeOrLinks);
    const bool isMarker = *text == msg::kLinksMarker;
    const TextId id = isMarker ? 0 : net.texts.intern(*text);
    const auto kindToken = tokens.next();
    if (!kindToken) return damagedAtEnd(isMarker ? msg::kExpectLinkCount : msg::kExpectNodeKind);
    const auto kind = parseKind(*kindToken);
    if (!kind) return damagedAtToken(isMarker ? msg::kExpectLinkCount : msg::kExpectNodeKind);
    if (isMarker) {
      reserveFor(net.links, static_cast<double>(*kind), inputBytes, 6);
      break;
    }
    appendLarge(net.nodes, NodeRecord{id, *kind});
  }
  content.linksReached = true;
  net.texts.reserve(2 * net.texts.size() + 1024, 0);

  WeightCache weights;
  for (;;) {
    const auto from = tokens.next();
    if (!from) return damagedAtEnd(msg::kExpectLinkOrFamily);
    const bool isMarker = *from == msg::kFamilyMarker;
    const TextId fromId = isMarker ? 0 : net.texts.intern(*from);
    const auto weightToken = tokens.next();
    if (!weightToken) return damagedAtEnd(isMarker ? msg::kExpectFamilyCount : msg::kExpectLinkWeight);
    const auto weight = weights.parse(*weightToken);
    if (!weight) return damagedAtToken(isMarker ? msg::kExpectFamilyCount : msg::kExpectLinkWeight);
    const auto to = tokens.next();
    if (!to) return damagedAtEnd(isMarker ? msg::kExpectFamilyCountEnd : msg::kExpectLinkTarget);
    if (isMarker) {
      reserveFor(net.families, static_cast<double>(*weight), inputBytes, 6);
      break;
    }
    appendLarge(net.links, EdgeRecord{fromId, net.texts.intern(*to), *weight});
  }
  content.familiesReached = true;

  // A token's view lasts only until the next token: the first text is kept
  // until the record is whole.
  FamilyRecords families(net, inputBytes >= kConcurrentBytes);
  std::string from;
  std::string toText;
  for (;;) {
    const auto fromToken = tokens.next();
    if (!fromToken) break;
    from.assign(*fromToken);
    const auto to = tokens.next();
    if (!to) return families.finish(), damagedAtEnd(msg::kExpectFamilyTarget);
    toText.assign(*to);
    const auto weightToken = tokens.next();
    if (!weightToken) return families.finish(), damagedAtEnd(msg::kExpectFamilyWeight);
    const auto weight = weights.parse(*weightToken);
    if (!weight) return families.finish(), damagedAtToken(msg::kExpectFamilyWeight);
    families.add(from, toText, *weight);
  }
  families.finish();
}

}  // namespace

NetworkFileContent readNetworkFile(std::string_view bytes) {
  NetworkFileContent content;
  Tokenizer tokens(bytes);
  readSections(tokens, bytes.size(), content);
  return content;
}

NetworkFileContent readNetworkFile(std::istream& in, std::size_t sizeHint) {
  NetworkFileContent content;
  Tokenizer tokens(in);
  readSections(tokens, sizeHint, content);
  return content;
}

}  // namespace pairnet
