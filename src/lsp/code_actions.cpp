/*
 * Builds the quick fixes for the unknown words that touch a requested range. The range becomes
 * byte offsets, which are compared with the offsets of each word. A word that touches it yields
 * one text edit per suggestion, then one command, all carrying the same diagnostic.
 */
#include "lsp/code_actions.h"

#include <string>

#include "lsp/diagnostics.h"
#include "lsp/json_positions.h"

namespace pairnet::lsp {
namespace {

std::string inQuotes(std::string_view word) {
  std::string text(1, '"');
  text.append(word).push_back('"');
  return text;
}

}  // namespace

// The offsets in `words` must belong to this very `text`, since they are used to cut the word out
// and to compute its range.
Json codeActions(std::string_view uri, std::string_view text, const std::vector<UnknownWord>& words,
                 const Range& requested, const CodeActionOptions& options) {
  const LineIndex lines(text, options.encoding);
  std::size_t from = lines.offsetOf(requested.start);
  std::size_t to = lines.offsetOf(requested.end);
  if (to < from) std::swap(from, to);
  Json actions = Json::array();
  for (const UnknownWord& unknown : words) {
    // Both comparisons are strict, so that meeting counts as touching: a word at 4 of length 3 is
    // kept for a cursor at 7 and skipped for one at 8.
    if (unknown.start > to || unknown.start + unknown.length < from) continue;
    const std::string_view word = text.substr(unknown.start, unknown.length);
    const Range wordRange = lines.rangeOf(unknown.start, unknown.length);
    const Json diagnostic = diagnosticOf(unknown, text, wordRange);
    const Json range = toJson(wordRange);
    // Suggestions come best first, so index 0 is the preferred one; without suggestions only the
    // command below is offered.
    for (std::size_t i = 0; i < unknown.suggestions.size(); ++i) {
      const Suggestion& suggestion = unknown.suggestions[i];
      Json textEdit = Json::object({{"range", range}, {"newText", suggestion.word}});
      Json changes = Json::object({{std::string(uri), Json::array({std::move(textEdit)})}});
      Json edit = Json::object({{"changes", std::move(changes)}});
      actions.push_back({
          {"title", "Replace " + inQuotes(word) + " with " + inQuotes(suggestion.word) + " (" +
                        confidenceText(suggestion.confidence) + ")"},
          {"kind", "quickfix"},
          {"diagnostics", Json::array({diagnostic})},
          {"isPreferred", i == 0},
          {"edit", std::move(edit)},
      });
    }
    const std::string title = options.personalWordList ? "Add " + inQuotes(word) + " to the personal word list"
                                                       : "Accept " + inQuotes(word) + " for this session";
    // This action has a command in place of an edit, so it leaves the document's text as it is.
    actions.push_back({
        {"title", title},
        {"kind", "quickfix"},
        {"diagnostics", Json::array({diagnostic})},
        {"command", {{"title", title}, {"command", kAddWordCommand}, {"arguments", Json::array({word})}}},
    });
  }
  return actions;
}

}  // namespace pairnet::lsp
