// Words as a reader sees them, for learning from plain text or word lists
// (`pairnet learn --words`).  tools/make-training-text follows the same rule
// in awk; the two are kept in step (tests/training_words_test.cpp compares
// them), so a change here belongs there too.
//
// A word is a run of letters that may hold an apostrophe or a hyphen between
// two letters: "don't", "well-known", "rock'n'roll", "o’clock".  Everything
// else separates words and is dropped, so punctuation around a word goes and
// a token without a letter gives nothing: "fox," gives "fox", "\"hello!\""
// gives "hello", "--", "42" and "..." give nothing.  A joiner at the edge of
// a word or next to another joiner is dropped too: "'tis" gives "tis",
// "a--b" gives "a" and "b".  A digit is no letter and ends a word:
// "abc123def" gives "abc" and "def", "3rd" gives "rd".
//
// Letters are A-Z, a-z and every character of valid UTF-8 text (é, ß, ñ,
// Cyrillic, Greek, CJK ideographs, combining accents ...) except the
// punctuation, symbol, digit and space ranges listed in training_words.cpp
// (“ ” « » — … no-break space, currency signs, arrows, emoji, fullwidth
// punctuation ...).  Joiners are "'", "-", the typographic apostrophe U+2019
// and the hyphens U+2010 and U+2011; a word keeps them as they stand.  Bytes
// that are not valid UTF-8 are no letters.  Case is kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace pairnet {

// Where a word of a text stands: its first byte and its length in bytes, and
// how many characters come before it.  Characters are counted as an editor
// counts them in UTF-8 text: one for each valid UTF-8 character and one for
// each byte that is not part of one.
struct WordSpan {
  std::size_t start = 0;
  std::size_t length = 0;
  std::size_t characterOffset = 0;
};

// The words of a text one at a time, for texts too long to hold all their
// spans at once.  Holds a view of the text, which must outlive it.
class WordSpanCursor {
 public:
  explicit WordSpanCursor(std::string_view text) : text_(text) {}

  // The next word into `span`; false, leaving `span` as it was, after the last.
  bool next(WordSpan& span);

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t characters_ = 0;  // before at_
};

// The words of `text`, in order: the same words as wordsOf.
std::vector<WordSpan> wordSpansOf(std::string_view text);

// The words of `text`, in order, repeats included.
std::vector<std::string> wordsOf(std::string_view text);

// A training text of the words of `text`: each followed by "*" and a line
// end, in the order of their first appearance, a word that appears again
// left out (as make-training-text does).
std::string trainingTextOfWords(std::string_view text);

// The same for one of several inputs that make one training text: words in
// `seen` are left out as repeats, and the words written are added to it.
std::string trainingTextOfWords(std::string_view text, std::unordered_set<std::string>& seen);

}  // namespace pairnet
