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
// letters, with an apostrophe or a hyphen between two letters.  A word is
// known when the dictionary knows it as typed, or when it is capitalised or
// in capitals and the dictionary knows it in lower case ("The", "THE" for
// "the"), or when it holds hyphens and each of its parts is known
// ("well-known" when "well" and "known" are).  Case is told for the ASCII
// letters only.
//
// The protocol does no input or output of its own beyond the streams given
// to run(), and answers any line, whatever its bytes or length.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace pairnet::cli {

// The words the protocol asks about.  The command wires a network's
// Suggester to it; tests use a small word list.
class SpellingDictionary {
 public:
  virtual ~SpellingDictionary() = default;
  virtual bool knows(std::string_view word) const = 0;
  // Up to `top` words that `word` may be a misspelling of, best first.
  virtual std::vector<std::string> suggest(std::string_view word, std::size_t top) = 0;
  // Makes `word` known from now on; `personal` words are the ones save()
  // keeps beyond the session.
  virtual void add(std::string_view word, bool personal) = 0;
  virtual void save() = 0;
};

class IspellProtocol {
 public:
  // Suggestions on an "&" line.  ispell.el labels its choices 0-9 and then
  // letters; ten fill the digits, and a suggestion ranked below the tenth is
  // rarely the word meant while every extra one costs the reader a look.
  static constexpr std::size_t kSuggestions = 10;
  // Longer words get "#" without a search for suggestions: no word of a
  // language is this long (ispell's own limit is 100), and a search on a
  // pasted blob would only keep the editor waiting.
  static constexpr std::size_t kLongestWordForSuggestions = 100;

  explicit IspellProtocol(SpellingDictionary& dictionary) : dictionary_(dictionary) {}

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
  bool known(std::string_view word) const;
  std::string answerText(std::string_view text, std::size_t offsetBase);

  SpellingDictionary& dictionary_;
  bool terse_ = false;
};

}  // namespace pairnet::cli
