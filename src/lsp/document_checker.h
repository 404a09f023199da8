// What the language server asks of a spell checker: the unknown words of a
// document's text and their suggestions, and to learn a word.  The server
// knows nothing of networks or word rules; the command wires a network's
// checker to it, tests may use a small word list.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pairnet/status.h"
#include "pairnet/suggester.h"
#include "text/prose_words.h"

namespace pairnet::lsp {

struct UnknownWord {
  std::size_t start = 0;   // byte offset in the text
  std::size_t length = 0;  // in bytes
  std::vector<Suggestion> suggestions;  // best first, possibly none
};

class DocumentChecker {
 public:
  virtual ~DocumentChecker() = default;
  // The unknown words of `text`, in order.
  virtual std::vector<UnknownWord> unknownWords(std::string_view text, TextKind kind) = 0;
  // Makes `word` known from now on, and keeps it in the personal word list
  // when there is one; the Status tells when keeping it failed (the word is
  // known for the session all the same).
  virtual Status addWord(std::string_view word) = 0;
};

}  // namespace pairnet::lsp
