// The words of a document that a spell checker looks at: its prose, with
// what is not prose left out.  `pairnet check` and `pairnet lsp` ask this one
// finder, so a file and an editor buffer show the same findings.
//
// Words are those of the word rule (text/training_words.h: letters, with an
// apostrophe or a hyphen between two letters), found in the text that is
// left once these are taken out:
//
//   - Tokens that are not prose.  A token is a run of bytes without ASCII
//     white space; it is left out whole when it holds
//       a URL         "://" anywhere, or it starts with "www."
//       an e-mail     an "@" with a letter, digit or dot on both sides
//       a path        a backslash; two or more "/"; a start of "/", "./",
//                     "../", "~/" or a drive "C:"; or a "/" and, after it,
//                     a dot between two letters ("docs/intro.md").  One
//                     slash between words ("and/or") is prose.
//       a file name   a dot between two letters or digits ("main.cpp",
//                     "example.org", "e.g")
//       a digit       "3rd", "mp3", "x86_64", "1.5", "v2"
//     Punctuation that opens or closes a token ("(", "\"", ",", ".") does
//     not count for the starts and the dots above.
//   - A word right after a backslash: an escape in a string of code
//     ("\nquick": a line feed, then "quick") or a TeX command ("\section").
//   - In Markdown (TextKind::kMarkdown):
//       fenced code blocks: from a line of three or more "`" or "~" (up to
//         three spaces before them) to the line that closes it, a fence of
//         the same character at least as long with nothing after it but
//         white space, or to the end of the text when none does;
//       indented code blocks: lines indented four spaces or a tab that
//         follow a blank line (or start the text), with the indented and
//         blank lines after them.  Inside a list, indented lines are the
//         items' content and prose: a list is entered by a line that starts
//         with "-", "*", "+", "1." or "1)" and a space, and left by a
//         non-blank line that is not indented and no list item;
//       inline code: a run of backticks up to the next run of the same
//         length in the same paragraph (a lone run is just backticks);
//       link and image targets "[text](target)", reference definitions
//         "[label]: target" (the label too), and anything in angle brackets
//         that starts with a letter, "/" or "!" and ends on the same line:
//         autolinks "<https://...>" and HTML tags "<img src=...>".
//   - Identifiers give their parts, each a word at its own bytes:
//     "snake_case" gives "snake" and "case" (the word rule splits at "_"),
//     "camelCase" gives "camel" and "Case", "HTTPServer" gives "HTTP" and
//     "Server", "parseJSON" gives "parse" and "JSON".  A run of capitals
//     ending in a lone "s" is a plural ("URLs", "APIs"): the "s" is left
//     out rather than split off.  Case is told for the ASCII letters only.
//     Each part carries the whole word too, so that a checker that knows
//     "McDonald" or "iPhone" need not look at "Mc" or "i".
//
// The finder keeps no state, never reads past the text and takes time in
// proportion to the text's length (times a logarithm for inline code), for
// any bytes: invalid UTF-8, NUL bytes, unclosed fences and backticks.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "text/utf8.h"

namespace pairnet {

enum class TextKind { kPlain, kMarkdown };

// kMarkdown for a name ending in .md, .markdown, .mdown or .mkd (any case);
// kPlain for every other.
TextKind textKindOf(std::string_view path);

// A word of a text: its first byte and its length in bytes, and the word of
// the word rule it is a part of: the same bytes, or the whole identifier
// ("McDonald" for "Mc" and "Donald"), which a checker may know as a whole.
struct ProseWord {
  std::size_t start = 0;
  std::size_t length = 0;
  std::size_t wholeStart = 0;
  std::size_t wholeLength = 0;
};

// Whether the prose word `word` of `text` counts as known, `knows` saying
// whether a text is: a part of an identifier does when the whole word does,
// so that a checker that knows "McDonald" need not know "Mc"; and a word of
// one character always does, as it is an initial, a variable, a list label
// or a letter quoted as a letter ("é", the "x" of "xOffset"), not a
// misspelling worth a finding.
template <typename Knows>
bool knowsProseWord(std::string_view text, const ProseWord& word, Knows&& knows) {
  if (utf8CharacterAt(text, word.start).length >= word.length) return true;
  if (word.wholeLength != word.length && knows(text.substr(word.wholeStart, word.wholeLength))) return true;
  return knows(text.substr(word.start, word.length));
}

// Whether the prose word `word` of `text` is a part of an identifier: of a
// camelCase whole ("Confg" of "parseConfg"), or beside an underscore, where
// the word rule splits snake_case ("cfg" of "read_cfg").
bool isIdentifierPart(std::string_view text, const ProseWord& word);

// The prose words of `text`, in order, none overlapping another.
std::vector<ProseWord> proseWordsOf(std::string_view text, TextKind kind);

// The same words a piece at a time, for long texts and for several threads:
// the pieces of `text` that hold prose, in order, each cut at white space
// once it is `pieceBytes` long (none cut when 0), so that the prose words
// of the pieces, one after the other, are those of proseWordsOf.
struct TextPiece {
  std::size_t begin = 0;
  std::size_t end = 0;
};
std::vector<TextPiece> prosePiecesOf(std::string_view text, TextKind kind, std::size_t pieceBytes);

// Calls visit(word) for each prose word of `piece`, one of prosePiecesOf's.
void forEachProseWord(std::string_view text, TextPiece piece, const std::function<void(const ProseWord&)>& visit);

}  // namespace pairnet
