/*
 * Turns one finding into one line of output, as text for people and editors or as a JSON object
 * for programs. findingLine picks the form.
 */
#include "cli/check_report.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "cli/suggestion_format.h"

namespace pairnet::cli {
namespace {

// The confidence as a JSON number with the text line's three decimals.
double roundedToThreeDecimals(double value) { return std::round(value * 1000) / 1000; }

std::string textLine(std::string_view file, const Finding& finding, const FixOutcome& fix) {
  std::string line;
  line.append(file).append(":").append(std::to_string(finding.line)).append(":");
  line.append(std::to_string(finding.column)).append(": ").append(finding.word);
  const bool any = finding.suggestions && !finding.suggestions->empty();
  if (!any) return line.append(" (unknown)\n");
  const Suggestion& best = finding.suggestions->front();
  // The replacement is shown in the case it was written in, while best.word is the suggestion as
  // it came.
  line.append(" -> ").append(fix.replacement ? *fix.replacement : best.word);
  line.append(" (").append(confidenceText(best.confidence)).append(")");
  if (fix.replacement) line.append(" fixed");
  return line.append("\n");
}

std::string jsonLine(std::string_view file, const Finding& finding, const FixOutcome& fix) {
  // The ordered type keeps the keys as inserted; the plain json type would sort them.
  nlohmann::ordered_json object;
  object["file"] = file;
  object["line"] = finding.line;
  object["column"] = finding.column;
  object["word"] = finding.word;
  // Set before the loop so that a word without suggestions has an empty array, not a missing key.
  object["suggestions"] = nlohmann::ordered_json::array();
  if (finding.suggestions) {
    for (const Suggestion& s : *finding.suggestions) {
      object["suggestions"].push_back({{"word", s.word}, {"confidence", roundedToThreeDecimals(s.confidence)}});
    }
  }
  if (fix.fixing) object["fixed"] = fix.replacement.has_value();
  // An indent of -1 keeps the object on one line. The default error handler would throw on invalid
  // UTF-8.
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace

std::string findingLine(CheckFormat format, std::string_view file, const Finding& finding, const FixOutcome& fix) {
  return format == CheckFormat::kJson ? jsonLine(file, finding, fix) : textLine(file, finding, fix);
}

}  // namespace pairnet::cli
