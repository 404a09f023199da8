// The document checker of `pairnet lsp`: the prose words of a text
// (text/prose_words.h), each asked of a SpellChecker (spelling/spell_checker.h),
// the one rule of `pairnet -a` and `pairnet check`, so an editor shows what
// those show.  Added words are the checker's personal words, saved at once.
#pragma once

#include <cstddef>

#include "lsp/document_checker.h"
#include "spelling/spell_checker.h"

namespace pairnet::lsp {

class SpellingDocumentChecker : public DocumentChecker {
 public:
  // Suggestions offered for an unknown word at most: enough for a quick-fix
  // menu, few enough to read at a glance.
  static constexpr std::size_t kSuggestions = 5;

  // Asks `checker`, which must outlive this one.
  explicit SpellingDocumentChecker(SpellChecker& checker) : checker_(checker) {}

  std::vector<UnknownWord> unknownWords(std::string_view text, TextKind kind) override;
  Status addWord(std::string_view word) override;

 private:
  SpellChecker& checker_;
};

}  // namespace pairnet::lsp
