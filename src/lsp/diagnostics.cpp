#include "lsp/diagnostics.h"

#include <cstdio>

#include "lsp/json_positions.h"

namespace pairnet::lsp {
namespace {

// Information rather than Warning or Hint: a word the network does not know
// is as often a name or a term as a slip, so it should not look like a
// fault in the code; but editors show hints faintly or not at all (VS Code
// draws three dots, and leaves them out of its Problems list), and a
// misspelling the writer never sees is no use.
constexpr int kInformation = 3;

}  // namespace

std::string confidenceText(double confidence) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", confidence);
  return text;
}

std::string diagnosticMessage(std::string_view word, const std::vector<Suggestion>& suggestions) {
  std::string message(word);
  if (suggestions.empty()) return message + ": unknown word";
  return message + ": " + suggestions.front().word + " (" + confidenceText(suggestions.front().confidence) + ")";
}

Json diagnosticOf(const UnknownWord& word, std::string_view text, const Range& range) {
  return {
      {"range", toJson(range)},
      {"severity", kInformation},
      {"source", kSource},
      {"message", diagnosticMessage(text.substr(word.start, word.length), word.suggestions)},
  };
}

Json publishParams(std::string_view uri, const Json& version, std::string_view text,
                   const std::vector<UnknownWord>& words, PositionEncoding encoding) {
  const LineIndex lines(text, encoding);
  Json diagnostics = Json::array();
  // The words come in order: each range is counted on from the one before.
  std::size_t lastOffset = 0;
  Position last;
  for (const UnknownWord& word : words) {
    const Position start = lines.positionOf(word.start, lastOffset, last);
    const Position end = lines.positionOf(word.start + word.length, word.start, start);
    diagnostics.push_back(diagnosticOf(word, text, {start, end}));
    lastOffset = word.start + word.length;
    last = end;
  }
  Json params = {{"uri", uri}, {"diagnostics", std::move(diagnostics)}};
  if (!version.is_null()) params["version"] = version;
  return params;
}

}  // namespace pairnet::lsp
