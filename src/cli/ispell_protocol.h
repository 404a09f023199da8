// The ispell pipe protocol (`ispell -a`), as editors drive it: Emacs's
// ispell.el and flyspell, and any other client written for ispell or aspell.
//
// The conversation: a version line first (the banner), then for each line of
// text one answer line per word and an empty line to end the answer:
//
//   *                                      the word is known
//   & WORD COUNT OFFSET: MISS, MISS, ...   unknown, with COUNT suggestions
//   # WORD OFFSET                          unknown, no suggestion
//
// OFFSET counts the characters of the input line before the word, the "^"
// that protects a line included (ispell.el subtracts it again); characters
// are UTF-8 characters, each byte that is not valid UTF-8 counting as one,
// which is how an editor that decodes the answer as UTF-8 counts them.
//
// A line that starts with one of these characters is a command and gets no
// answer at all (not even the empty line):
//
//   *WORD   add WORD to the personal dictionary
//   &WORD   add WORD in lower case to the personal dictionary
//   @WORD   accept WORD for the rest of the session
//   #       save the personal dictionary
//   !       terse mode: no "*" lines for known words
//   %       verbose mode again
//   + - ~   TeX, nroff and character-set modes: accepted, nothing changes
//
// A line that starts with "^" is text after the "^", whatever follows; an
// empty line is answered with the empty line alone; every other line is text.
// A "\r" ending a line (a client on a CRLF system) is no part of it.
//
// A word is what `pairnet learn --words` learns as one (text/training_words.h):
// letters, with an apostrophe or a hyphen between two letters.  Whether it
// is known and what is suggested for it are SpellChecker's rules
// (spelling/spell_checker.h), shared with `pairnet check` and `pairnet lsp`.
//
// The protocol does no input or output of its own beyond the streams given
// to run(), and answers any line, whatever its bytes or length.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "spelling/spell_checker.h"
#include "spelling/spelling_dictionary.h"

namespace pairnet::cli {

class IspellProtocol {
 public:
  // Suggestions on an "&" line.  ispell.el labels its choices 0-9 and then
  // letters; ten fill the digits, and a suggestion ranked below the tenth is
  // rarely the word meant while every extra one costs the reader a look.
  static constexpr std::size_t kSuggestions = 10;
  // Longer words get "#" without a search for suggestions (ispell's own
  // limit is 100 too).
  static constexpr std::size_t kLongestWordForSuggestions = SpellChecker::kLongestWordForSuggestions;

  // Asks `dictionary`, which must outlive the protocol; failures to save the
  // personal words go to `err` (an editor shows them).
  explicit IspellProtocol(SpellingDictionary& dictionary, std::ostream* err = nullptr);

  // The version line, its line feed included: what ispell.el checks both in
  // the output of `-vv` and as the first line of `-a`.
  static std::string banner();

  // What to write for one input line (its line feed not included): the
  // answer lines and the empty line for text, nothing for a command.
  std::string answer(std::string_view line);

  // The whole conversation: the banner, then every line of `in` answered,
  // each answer flushed before the next line is read (the client waits for
  // it), until `in` ends or `out` fails.
  void run(std::istream& in, std::ostream& out);

 private:
  std::string answerText(std::string_view text, std::size_t offsetBase);

  SpellChecker checker_;
  std::ostream* err_;
  bool terse_ = false;
};

}  // namespace pairnet::cli
