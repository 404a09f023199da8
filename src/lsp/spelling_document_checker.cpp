#include "lsp/spelling_document_checker.h"

namespace pairnet::lsp {

std::vector<UnknownWord> SpellingDocumentChecker::unknownWords(std::string_view text, TextKind kind) {
  std::vector<UnknownWord> unknown;
  for (const ProseWord& prose : proseWordsOf(text, kind)) {
    if (knowsProseWord(text, prose, [&](std::string_view word) { return checker_.knows(word); })) continue;
    const std::string_view word = text.substr(prose.start, prose.length);
    unknown.push_back({prose.start, prose.length, checker_.suggest(word, kSuggestions)});
  }
  return unknown;
}

Status SpellingDocumentChecker::addWord(std::string_view word) {
  checker_.add(word, true);
  return checker_.save();
}

}  // namespace pairnet::lsp
