/*
 * Turns records into one-line texts: each describe sends its strings through quote and its weight,
 * where it has one, through exact, so that stray bytes and the last bits of a weight show.
 */
#include "support/record_text.h"

#include <cstdio>

namespace pairnet::testing_support {
namespace {

std::string quote(const std::string& text) {
  std::string quoted(1, '"');
  for (const char c : text) {
    // Where char is signed, 0xC3 would be negative and print sign-extended, not as \xC3.
    const auto byte = static_cast<unsigned char>(c);
    // Escaping the backslash too (as \x5C) keeps two different texts from quoting alike.
    if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  quoted.push_back('"');
  return quoted;
}

std::string exact(float weight) {
  char text[64];
  // Nine digits tell any two floats apart: 0.1f gives 0.100000001.
  std::snprintf(text, sizeof text, "%.9g(%a)", static_cast<double>(weight),
                static_cast<double>(weight));
  return text;
}

}  // namespace

std::string describe(const Node& node) {
  std::string text = "(";
  text.append(quote(node.text())).append(", ").append(std::to_string(node.kind()));
  return text.append(")");
}

std::string describe(const Link& link) {
  std::string text = "(";
  text.append(quote(link.from())).append(" -> ").append(quote(link.to()));
  return text.append(", ").append(exact(link.weight())).append(")");
}

std::string describe(const Family& family) {
  std::string text = "(";
  text.append(quote(family.from())).append(" -> ").append(quote(family.to()));
  return text.append(", ").append(exact(family.weight())).append(")");
}

}  // namespace pairnet::testing_support
