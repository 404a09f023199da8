// The document checker of `pairnet lsp`: a network's words and the user's
// personal word list, the words of a text taken by the word rule.
//
// Suggestions are remembered per word until a word is added, so a document
// checked again after each keystroke costs a look-up per word, not a search.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "lsp/document_checker.h"
#include "pairnet/network.h"
#include "pairnet/suggester.h"

namespace pairnet::lsp {

class SpellingDocumentChecker : public DocumentChecker {
 public:
  // Suggestions offered for an unknown word at most: enough for a quick-fix
  // menu, few enough to read at a glance.
  static constexpr std::size_t kSuggestions = 5;

  SpellingDocumentChecker(const Network& network, std::optional<std::filesystem::path> personal);

  // Reads the personal word list; a failure leaves the checker usable
  // without it.
  Status readPersonalWords();

  std::vector<UnknownWord> unknownWords(std::string_view text, TextKind kind) override;
  Status addWord(std::string_view word) override;

 private:
  const std::vector<Suggestion>& suggestionsFor(const std::string& word);

  Suggester suggester_;
  std::optional<std::filesystem::path> personal_;
  std::unordered_map<std::string, std::vector<Suggestion>> remembered_;
};

}  // namespace pairnet::lsp
