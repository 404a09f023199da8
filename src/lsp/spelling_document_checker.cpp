#include "lsp/spelling_document_checker.h"

#include "cli/personal_dictionary.h"
#include "text/training_words.h"

namespace pairnet::lsp {
namespace {

// Past this many remembered words (a long document full of names) the memory
// starts afresh rather than growing without end.
constexpr std::size_t kMostRemembered = 100000;

}  // namespace

SpellingDocumentChecker::SpellingDocumentChecker(const Network& network,
                                                 std::optional<std::filesystem::path> personal)
    : suggester_(Lexicon(network)), personal_(std::move(personal)) {}

Status SpellingDocumentChecker::readPersonalWords() {
  if (!personal_) return Status::ok();
  std::vector<std::string> words;
  const Status read = cli::readPersonalWords(*personal_, words);
  for (const std::string& word : words) suggester_.addWord(word);
  return read;
}

const std::vector<Suggestion>& SpellingDocumentChecker::suggestionsFor(const std::string& word) {
  if (const auto found = remembered_.find(word); found != remembered_.end()) return found->second;
  if (remembered_.size() >= kMostRemembered) remembered_.clear();
  return remembered_.emplace(word, std::move(suggester_.suggest(word, kSuggestions).words)).first->second;
}

std::vector<UnknownWord> SpellingDocumentChecker::unknownWords(std::string_view text, TextKind) {
  std::vector<UnknownWord> unknown;
  for (const WordSpan& span : wordSpansOf(text)) {
    const std::string word(text.substr(span.start, span.length));
    if (suggester_.knows(word)) continue;
    unknown.push_back({span.start, span.length, suggestionsFor(word)});
  }
  return unknown;
}

Status SpellingDocumentChecker::addWord(std::string_view word) {
  remembered_.clear();
  const bool known = suggester_.knows(word);
  suggester_.addWord(word);
  if (!personal_ || known) return Status::ok();
  return cli::appendPersonalWords(*personal_, {std::string(word)});
}

}  // namespace pairnet::lsp
