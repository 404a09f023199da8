#include "cli/check_words.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "cli/known_texts.h"
#include "spelling/whole_words.h"

namespace pairnet::cli {
namespace {

// Below these a second thread costs more than it saves.
constexpr std::size_t kBytesWorthAThread = 300000;
constexpr std::size_t kSearchesWorthAThread = 8;
// Pieces small enough to share out evenly, large enough that taking one
// costs nothing beside reading it.
constexpr std::size_t kPieceBytes = 64 * 1024;

// Runs job(t) for t in [0, threads), the last on this thread.
template <typename Job>
void onThreads(std::size_t threads, const Job& job) {
  std::vector<std::thread> others;
  for (std::size_t t = 0; t + 1 < threads; ++t) others.emplace_back(job, t);
  job(threads - 1);
  for (std::thread& thread : others) thread.join();
}


}  // namespace

UnknownWords::UnknownWords(const Lexicon& lexicon, const std::optional<std::filesystem::path>& personal,
                           unsigned threads, const SuggesterOptions& options) {
  for (unsigned t = 0; t < std::max(threads, 1u); ++t) {
    auto dictionary = std::make_unique<NetworkDictionary>(lexicon, personal, options);
    dictionaries_.push_back(dictionary.get());
    checkers_.push_back(std::make_unique<SpellChecker>(std::move(dictionary)));
  }
}

Status UnknownWords::readPersonalWords() {
  for (NetworkDictionary* dictionary : dictionaries_) {
    if (Status read = dictionary->readPersonalWords(); !read) return read;
  }
  return Status::ok();
}

std::vector<UnknownWord> UnknownWords::of(std::string_view text, TextKind kind) {
  // Which words are unknown, a piece of the text at a time, the pieces
  // taken in turn by the threads; only the unknown words are kept, so a
  // long text costs no list of all its words.
  const std::vector<TextPiece> pieces = prosePiecesOf(text, kind, kPieceBytes);
  std::vector<std::vector<ProseWord>> unknownOf(pieces.size());
  std::atomic<std::size_t> nextPiece = 0;
  const std::size_t slicers = std::min(checkers_.size(), text.size() / kBytesWorthAThread + 1);
  onThreads(slicers, [&](std::size_t t) {
    const SpellChecker& checker = *checkers_[t];
    KnownTexts known([&](std::string_view word) { return checker.knows(word); });
    for (std::size_t p = nextPiece++; p < pieces.size(); p = nextPiece++) {
      forEachProseWord(text, pieces[p], [&](const ProseWord& word) {
        if (!knowsProseWord(text, word, known)) unknownOf[p].push_back(word);
      });
    }
  });
  std::vector<ProseWord> unknown;
  for (const std::vector<ProseWord>& found : unknownOf) unknown.insert(unknown.end(), found.begin(), found.end());

  // The distinct unknown words not looked up before, and the wholes of the
  // identifiers among them (spelling/whole_words.h), dealt out in turn.
  std::vector<std::string_view> wanted;
  std::unordered_set<std::string_view> taken;
  const auto want = [&](std::string_view word) {
    if (!suggestions_.count(std::string(word)) && taken.insert(word).second) wanted.push_back(word);
  };
  for (const ProseWord& word : unknown) {
    want(text.substr(word.start, word.length));
    if (word.wholeLength != word.length) want(text.substr(word.wholeStart, word.wholeLength));
  }
  std::vector<std::vector<Suggestion>> found(wanted.size());
  const std::size_t searchers = std::min(checkers_.size(), wanted.size() / kSearchesWorthAThread + 1);
  onThreads(searchers, [&](std::size_t t) {
    for (std::size_t i = t; i < wanted.size(); i += searchers) found[i] = checkers_[t]->suggest(wanted[i], kSuggestions);
  });
  for (std::size_t i = 0; i < wanted.size(); ++i) suggestions_.emplace(std::string(wanted[i]), std::move(found[i]));

  const auto suggestionsOf = [&](std::string_view word) -> const std::vector<Suggestion>& {
    return suggestions_.at(std::string(word));
  };
  std::vector<UnknownWord> result;
  for (const ProseWord& finding : findingsOf(text, unknown, suggestionsOf)) {
    result.push_back({finding.start, finding.length, &suggestionsOf(text.substr(finding.start, finding.length)),
                      isIdentifierPart(text, finding)});
  }
  return result;
}

}  // namespace pairnet::cli
