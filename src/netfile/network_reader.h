// Reading the bytes of a network file into records.
//
// The file is a stream of white-space-separated tokens: a section name, the
// node count, node records (text, kind) up to the marker "Links:" and its
// count, link records (from, weight, to) up to the marker "Family:" with its
// count and one more token, then family records (from, to, weight) up to the
// end of the input.  Line structure carries no meaning; counts are not
// compared with the records.
//
// A damaged file (a kind or weight that is not a number, the input ending
// before a marker or inside a record or header, an empty file) stops the read
// at the fault: everything read before it is kept and the damage says where
// and what was expected there.  The reader never looks past the bytes it is
// given, so any byte sequence is safe to feed it.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "network/compact_network.h"

namespace pairnet {

struct FileDamage {
  std::int64_t line = 0;      // 1-based line of the offending token, or the last line
  std::string_view expected;  // one of the msg::kExpect... texts
};

struct NetworkFileContent {
  std::optional<std::string> sectionName;  // the first token, when there is one
  bool linksReached = false;     // the "Links:" marker and its count were read
  bool familiesReached = false;  // the "Family:" header was read completely
  CompactNetwork network;        // the records, in file order
  std::optional<FileDamage> damage;
};

NetworkFileContent readNetworkFile(std::string_view bytes);

// The same, read from `in` in blocks until its end, so that the file is never held whole.  `sizeHint` (the file's size
// when known, else 0) caps how much room the header counts may reserve.
NetworkFileContent readNetworkFile(std::istream& in, std::size_t sizeHint);

// A node kind: the whole token is a decimal integer with an optional sign that
// fits 32 bits.
std::optional<int> parseKind(std::string_view token);

// A weight: the whole token is a finite decimal number (optional sign, digits
// with an optional point and fraction or a point and fraction, optional
// exponent), rounded once from its decimal text to the nearest float.  A value
// too small for a float reads as zero; one too large is not a weight.
std::optional<float> parseWeight(std::string_view token);

}  // namespace pairnet
