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
//
// The finder keeps no state, never reads past the text and takes time in
// proportion to the text's length (times a logarithm for inline code), for
// any bytes: invalid UTF-8, NUL bytes, unclosed fences and backticks.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace pairnet {

enum class TextKind { kPlain, kMarkdown };

// kMarkdown for a name ending in .md, .markdown, .mdown or .mkd (any case);
// kPlain for every other.
TextKind textKindOf(std::string_view path);

// A word of a text: its first byte and its length in bytes.
struct ProseWord {
  std::size_t start = 0;
  std::size_t length = 0;
};

// The prose words of `text`, in order, none overlapping another.
std::vector<ProseWord> proseWordsOf(std::string_view text, TextKind kind);

}  // namespace pairnet
