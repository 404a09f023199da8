/*
 * Builds the whole output line for one word in memory, line feed included, so that a caller can
 * write it in one piece.
 */
#include "cli/suggestion_format.h"

#include <cstdio>

namespace pairnet::cli {

std::string confidenceText(double confidence) {
  char text[32];
  // Rounds to three places and keeps trailing zeros: 0.5 gives "0.500".
  std::snprintf(text, sizeof text, "%.3f", confidence);
  return text;
}

std::string suggestionLine(Format format, std::string_view word, const Suggestions& suggestions) {
  std::string line;
  if (format == Format::kTsv) {
    // The word goes in unescaped, so it must hold no tab or line feed itself. A known word without
    // suggestions gives just the word, a tab and 1.
    line.append(word).append(suggestions.known ? "\t1" : "\t0");
    for (const Suggestion& s : suggestions.words) {
      line.append("\t").append(s.word).append("\t").append(confidenceText(s.confidence));
    }
  } else {
    line.append("{\"word\":").append(jsonString(word));
    line.append(",\"known\":").append(suggestions.known ? "true" : "false");
    line.append(",\"suggestions\":[");
    for (std::size_t i = 0; i < suggestions.words.size(); ++i) {
      if (i > 0) line += ',';
      line.append("{\"word\":").append(jsonString(suggestions.words[i].word));
      line.append(",\"confidence\":").append(confidenceText(suggestions.words[i].confidence)).append("}");
    }
    line.append("]}");
  }
  line += '\n';
  return line;
}

}  // namespace pairnet::cli
