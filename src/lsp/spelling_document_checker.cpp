/*
 * Collects the words that checker_ does not know, then lets findingsOf turn them, with the
 * suggestions, into the stretches to report. Added words go to the same checker, so later checks
 * ask it with them included.
 */
#include "lsp/spelling_document_checker.h"

#include "spelling/whole_words.h"

namespace pairnet::lsp {

std::vector<UnknownWord> SpellingDocumentChecker::unknownWords(std::string_view text, TextKind kind) {
  std::vector<ProseWord> notKnown;
  for (const ProseWord& prose : proseWordsOf(text, kind)) {
    if (!knowsProseWord(text, prose, [&](std::string_view word) { return checker_.knows(word); })) {
      notKnown.push_back(prose);
    }
  }
  const auto suggestionsOf = [&](std::string_view word) { return checker_.suggest(word, kSuggestions); };
  std::vector<UnknownWord> unknown;
  for (const ProseWord& finding : findingsOf(text, notKnown, suggestionsOf)) {
    // A finding is a place in text, so its word is cut out anew.
    unknown.push_back({finding.start, finding.length, suggestionsOf(text.substr(finding.start, finding.length))});
  }
  return unknown;
}

Status SpellingDocumentChecker::addWord(std::string_view word) {
  checker_.add(word, true);
  return checker_.save();
}

}  // namespace pairnet::lsp
