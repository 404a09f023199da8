// The unknown words of a text and their suggestions, for `pairnet check`:
// the prose words (text/prose_words.h) that the spell checker
// (spelling/spell_checker.h) does not know, on several threads.
//
// A part of an identifier counts as known when the whole word is ("Mc" of
// "McDonald").  Whether words are known is asked a piece of the text at a
// time, the pieces shared out among the threads and only the unknown words
// kept; then each distinct unknown word not met before in the run is looked
// up on one of them.  The answers are the same whatever the number of
// threads.  Suggestions are kept for the whole run, so a misspelling
// repeated across files costs one search.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pairnet/status.h"
#include "pairnet/suggester.h"
#include "spelling/network_dictionary.h"
#include "spelling/spell_checker.h"
#include "text/prose_words.h"

namespace pairnet::cli {

struct UnknownWord {
  std::size_t start = 0;  // byte offset in the text
  std::size_t length = 0;
  const std::vector<Suggestion>* suggestions = nullptr;  // best first; valid as long as the UnknownWords
  bool part = false;  // a part of an identifier ("Confg" of "parseConfg", "cfg" of "read_cfg")
};

class UnknownWords {
 public:
  // Up to `top` suggestions a word.
  static constexpr std::size_t kSuggestions = 5;

  // The words of `lexicon` and of the personal word list, when given, on
  // `threads` threads (at least one).
  UnknownWords(const Lexicon& lexicon, const std::optional<std::filesystem::path>& personal, unsigned threads,
               const SuggesterOptions& options = {});
  UnknownWords(const UnknownWords&) = delete;
  UnknownWords& operator=(const UnknownWords&) = delete;

  // Reads the personal word list; a list that does not exist yet holds none.
  Status readPersonalWords();

  // The unknown words of `text`, in order.
  std::vector<UnknownWord> of(std::string_view text, TextKind kind);

 private:
  std::vector<std::unique_ptr<SpellChecker>> checkers_;  // one per thread
  std::vector<NetworkDictionary*> dictionaries_;         // theirs
  std::unordered_map<std::string, std::vector<Suggestion>> suggestions_;
};

}  // namespace pairnet::cli
