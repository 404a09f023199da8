#include "netfile/network_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

#include "app/messages.h"
#include "netfile/large_buffers.h"

namespace pairnet {
namespace {

constexpr std::array<bool, 256> kWhiteSpace = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) table[c] = true;
  return table;
}();

bool isWhiteSpace(char c) { return kWhiteSpace[static_cast<unsigned char>(c)]; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Splits the bytes into tokens in place, counting line feeds on the way so
// that a damage report can name the line without a second pass.
class Tokenizer {
 public:
  explicit Tokenizer(std::string_view bytes)
      : bytes_(bytes), pos_(bytes.data()), end_(bytes.data() + bytes.size()) {}

  // The next token, or nothing at the end of the input.
  std::optional<std::string_view> next() {
    while (pos_ != end_ && isWhiteSpace(*pos_)) {
      if (*pos_ == '\n') ++lineFeeds_;
      ++pos_;
    }
    if (pos_ == end_) return std::nullopt;
    const char* start = pos_;
    while (pos_ != end_ && !isWhiteSpace(*pos_)) ++pos_;
    tokenLine_ = lineFeeds_ + 1;
    return std::string_view(start, static_cast<std::size_t>(pos_ - start));
  }

  // The line of the token next() returned last.
  std::int64_t tokenLine() const { return tokenLine_; }

  // The file's last line: its line feeds, plus one for an unfinished last
  // line; 1 for an empty file.  Only meaningful once next() found the end.
  std::int64_t lastLine() const {
    if (bytes_.empty()) return 1;
    return lineFeeds_ + (bytes_.back() == '\n' ? 0 : 1);
  }

  std::size_t remainingBytes() const { return static_cast<std::size_t>(end_ - pos_); }

 private:
  std::string_view bytes_;
  const char* pos_;
  const char* end_;
  std::int64_t lineFeeds_ = 0;
  std::int64_t tokenLine_ = 0;
};

// Reserving from the header counts avoids regrowing lists of millions of
// records; the counts are untrusted, so they are capped by what the remaining
// bytes could hold.
template <typename List>
void reserveFor(List& list, double count, std::size_t remainingBytes, std::size_t minRecordBytes) {
  if (!(count > 0)) return;
  const double cap = static_cast<double>(remainingBytes / minRecordBytes);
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

// Fills `content` section by section; returns at the first fault with the
// damage set and the records before it kept.
void readSections(Tokenizer& tokens, NetworkFileContent& content) {
  auto damagedAtToken = [&](std::string_view expected) {
    content.damage = NetworkDamage{tokens.tokenLine(), expected};
  };
  auto damagedAtEnd = [&](std::string_view expected) {
    content.damage = NetworkDamage{tokens.lastLine(), expected};
  };

  const auto sectionName = tokens.next();
  if (!sectionName) return damagedAtEnd(msg::kExpectSectionName);
  content.sectionName = std::string(*sectionName);
  const auto nodeCount = tokens.next();
  if (!nodeCount) return damagedAtEnd(msg::kExpectNodeCount);
  reserveFor(content.nodes, countOf(*nodeCount), tokens.remainingBytes(), 4);

  for (;;) {
    const auto text = tokens.next();
    if (!text) return damagedAtEnd(msg::kExpectNodeOrLinks);
    const bool isMarker = *text == msg::kLinksMarker;
    const auto kindToken = tokens.next();
    if (!kindToken) return damagedAtEnd(isMarker ? msg::kExpectLinkCount : msg::kExpectNodeKind);
    const auto kind = parseKind(*kindToken);
    if (!kind) return damagedAtToken(isMarker ? msg::kExpectLinkCount : msg::kExpectNodeKind);
    if (isMarker) {
      reserveFor(content.links, static_cast<double>(*kind), tokens.remainingBytes(), 6);
      break;
    }
    appendLarge(content.nodes, std::string(*text), *kind);
  }
  content.linksReached = true;

  for (;;) {
    const auto from = tokens.next();
    if (!from) return damagedAtEnd(msg::kExpectLinkOrFamily);
    const bool isMarker = *from == msg::kFamilyMarker;
    const auto weightToken = tokens.next();
    if (!weightToken) return damagedAtEnd(isMarker ? msg::kExpectFamilyCount : msg::kExpectLinkWeight);
    const auto weight = parseWeight(*weightToken);
    if (!weight) return damagedAtToken(isMarker ? msg::kExpectFamilyCount : msg::kExpectLinkWeight);
    const auto to = tokens.next();
    if (!to) return damagedAtEnd(isMarker ? msg::kExpectFamilyCountEnd : msg::kExpectLinkTarget);
    if (isMarker) {
      reserveFor(content.families, static_cast<double>(*weight), tokens.remainingBytes(), 6);
      break;
    }
    appendLarge(content.links, std::string(*from), std::string(*to), *weight);
  }
  content.familiesReached = true;

  for (;;) {
    const auto from = tokens.next();
    if (!from) break;
    const auto to = tokens.next();
    if (!to) return damagedAtEnd(msg::kExpectFamilyTarget);
    const auto weightToken = tokens.next();
    if (!weightToken) return damagedAtEnd(msg::kExpectFamilyWeight);
    const auto weight = parseWeight(*weightToken);
    if (!weight) return damagedAtToken(msg::kExpectFamilyWeight);
    appendLarge(content.families, std::string(*from), std::string(*to), *weight);
  }
}

}  // namespace

NetworkFileContent readNetworkFile(std::string_view bytes) {
  NetworkFileContent content;
  Tokenizer tokens(bytes);
  readSections(tokens, content);
  return content;
}

}  // namespace pairnet
