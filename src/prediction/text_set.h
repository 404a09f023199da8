// A fixed set of texts asked about many times: the expected pairs, asked
// about once for every follower of every place of a word.  Nearly all are two
// bytes long: those are bits of a table of every two-byte text.  Any other
// text of up to seven bytes is kept as one number (its length and its bytes)
// and looked up among numbers; only longer texts are compared as strings.
// contains() answers exactly what a byte-for-byte comparison with every text
// of the set would.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "network/records.h"

namespace pairnet {

class TextSet {
 public:
  // Not explicit: a list of texts may stand where a set of them is asked for.
  TextSet(const TokenList& texts);  // NOLINT(google-explicit-constructor)
  TextSet(std::initializer_list<std::string_view> texts) : TextSet(TokenList(texts.begin(), texts.end())) {}
  bool contains(std::string_view text) const;

 private:
  static constexpr std::size_t kMostPackedBytes = 7;
  static std::uint64_t packed(std::string_view text);  // text.size() <= kMostPackedBytes

  static std::size_t twoBytes(std::string_view text);  // text.size() == 2

  std::vector<std::uint64_t> hasTwoBytes_;  // a bit per two-byte text
  std::vector<std::uint64_t> packed_;       // sorted
  std::vector<std::string> long_;           // sorted
};

}  // namespace pairnet
