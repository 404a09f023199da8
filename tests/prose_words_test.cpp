// The words a document checker looks at: prose words, with URLs, e-mail
// addresses, paths, numbers and Markdown code left out and identifiers
// split into their parts.
#include "text/prose_words.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace pairnet {
namespace {
using Words = std::vector<std::string>;

// Start and length count bytes into the text passed in. The words are copied into strings, so the
// result does not depend on that text staying alive.
Words wordsIn(std::string_view text, TextKind kind) {
  Words words;
  for (const ProseWord& w : proseWordsOf(text, kind)) words.emplace_back(text.substr(w.start, w.length));
  return words;
}

struct ProseCase {
  const char* name;
  // A std::string rather than a char pointer, because one case holds a NUL that would cut the text
  // short.
  std::string text;
  Words words;
};

TEST(ProseWords, PlainTextLeavesOutWhatIsNoProse) {
  // In a run of capitals the last one starts the next part, so HTTPServer gives HTTP and Server,
  // while a plural s is dropped: APIsNow gives API and Now. Text joined to a backslash escape is
  // skipped, which is why "The*\nquick*\tbrown" with written-out escapes leaves just The.
  const ProseCase cases[] = {
      {"prose", "The quick (brown) fox, jumps!", {"The", "quick", "brown", "fox", "jumps"}},
      {"URLs", "see https://example.org/teh-page and www.exmaple.com/x or (http://a.b/c).",
       {"see", "and", "or"}},
      {"e-mail addresses", "write to jon.doe@exmaple.org or <ann@host> today", {"write", "to", "or", "today"}},
      {"a lone at sign is prose", "meet @ noon, @mention", {"meet", "noon", "mention"}},
      {"paths", "in src/text/wrods.cpp, ./bulid ~/conf /usr/lib C:\\Progam dir\\fiel", {"in"}},
      {"one slash between words is prose", "and/or either/or", {"and", "or", "either", "or"}},
      {"a slash then a file name", "docs/intor.md", {}},
      {"file and domain names", "main.cpp exmaple.com e.g. end. Next...", {"end", "Next"}},
      {"tokens with digits", "3rd mp3 x86_64 1.5 v2 teh42 abc", {"abc"}},
      {"snake_case", "snake_case __init__ MAX_VALUE", {"snake", "case", "init", "MAX", "VALUE"}},
      {"camelCase and PascalCase", "camelCase parseJSON HTTPServer XMLHttpRequest iPhone",
       {"camel", "Case", "parse", "JSON", "HTTP", "Server", "XML", "Http", "Request", "i", "Phone"}},
      {"plurals of capitals", "URLs APIsNow IDs", {"URL", "API", "Now", "ID"}},
      {"words the word rule joins stay whole", "don't well-known fooBar-baz", {"don't", "well-known", "foo", "Bar-baz"}},
      {"Markdown marks are plain text here", "`code` [a](http://x)", {"code"}},
      {"invalid bytes and NUL", std::string("a\xff" "b c\0d", 7), {"a", "b", "c", "d"}},
      {"escapes and commands after a backslash", "\"The*\\nquick*\\tbrown\" \\section{Intro} \\ a",
       {"The", "Intro", "a"}},
  };
  for (const ProseCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wordsIn(c.text, TextKind::kPlain), c.words);
  }
}

TEST(ProseWords, MarkdownLeavesOutCode) {
  // A code span closes at the next run of equally many backticks. In "it`s ``x` y `` z" the first
  // backtick therefore pairs with the one after x, and the double run between them is part of the
  // code; the later double run finds no partner, so y and z stay prose.
  const ProseCase cases[] = {
      {"fenced code", "one\n```cpp\nint teh;\n```\ntwo", {"one", "two"}},
      {"tilde fence, longer closing run", "one\n~~~~\nteh\n~~~\nstill\n~~~~~~\ntwo", {"one", "two"}},
      {"a shorter run does not close", "```\nx\n``\nteh\n```\nafter", {"after"}},
      {"an unclosed fence runs to the end", "one\n```\nteh wrod", {"one"}},
      {"an indented fence up to three spaces", "one\n   ```\nteh\n   ```\ntwo", {"one", "two"}},
      {"a backtick in a backtick fence's info is inline code", "```x```\nok", {"ok"}},
      {"indented code after a blank line", "para\n\n    int teh;\n\n\tfoo bar\nback", {"para", "back"}},
      {"an indented line inside a paragraph is prose", "para\n    more", {"para", "more"}},
      {"indented list content is prose", "- item\n\n    continued text\n\nnot a list\n\n    code here",
       {"item", "continued", "text", "not", "a", "list"}},
      {"numbered list", "1. first\n\n    second", {"first", "second"}},
      {"inline code", "use `teh` and ``a ` b`` here", {"use", "and", "here"}},
      {"inline code over a line end", "a `b\nc` d", {"a", "d"}},
      {"inline code stops at a blank line", "a `b\n\nc` d", {"a", "b", "c", "d"}},
      {"runs of another length inside a span; a lone run", "it`s ``x` y `` z", {"it", "y", "z"}},
      {"links", "a [good link](http://exmaple.org \"Title\") and ![alt txt](img/pic.png)",
       {"a", "good", "link", "Title", "and", "alt", "txt"}},
      {"link targets with parentheses", "[x](foo(bar)baz) next", {"x", "next"}},
      {"reference definitions", "[label]: https://x.org/y \"A title\"\ntext", {"A", "title", "text"}},
      {"autolinks and tags", "<https://x.org> <b>bold</b> a < b <!-- note -->", {"bold", "a", "b"}},
      {"an unclosed angle bracket", "<abc\ndef> ghi", {"abc", "def", "ghi"}},
      {"CRLF line ends", "one\r\n```\r\nteh\r\n```\r\ntwo\r\n", {"one", "two"}},
  };
  for (const ProseCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wordsIn(c.text, TextKind::kMarkdown), c.words);
  }
}

TEST(ProseWords, WordsStandAtTheirBytes) {
  // Parts of identifiers, and words after multi-byte characters.
  const std::string text = "né parseJSON «été» HTTPServer";
  // é, « and » take two bytes each. né fills bytes 0 to 2, parseJSON starts at 4 and splits into 4
  // and 9, and été starts at 16, after the two bytes of the opening mark.
  const std::vector<ProseWord> words = proseWordsOf(text, TextKind::kPlain);
  const std::vector<std::pair<std::size_t, std::size_t>> expected{{0, 3}, {4, 5}, {9, 4}, {16, 5}, {24, 4}, {28, 6}};
  // The sizes must agree before the loop, which indexes both expected lists by the position in
  // words.
  ASSERT_EQ(words.size(), expected.size());
  // The parts of an identifier name the whole word too.
  const std::vector<std::pair<std::size_t, std::size_t>> wholes{{0, 3}, {4, 9}, {4, 9}, {16, 5}, {24, 10}, {24, 10}};
  for (std::size_t i = 0; i < words.size(); ++i) {
    EXPECT_EQ(words[i].start, expected[i].first) << i;
    EXPECT_EQ(words[i].length, expected[i].second) << i;
    EXPECT_EQ(words[i].wholeStart, wholes[i].first) << i;
    EXPECT_EQ(words[i].wholeLength, wholes[i].second) << i;
  }
}

// Cut into pieces at white space, a text gives the same words, piece after
// piece, as read whole: what `pairnet check` shares out among threads.
TEST(ProseWords, PiecesGiveTheWordsOfTheWhole) {
  // Many of these open something that a later bit may or may not close: fences, backticks, list
  // items, indentation. A cut can fall inside any of them, so a piece must carry the state the
  // whole text has at that place.
  const std::vector<std::string> bits = {"teh", "wrod", "camelCase", "HTTPServer", "don't", "well-known", "né",
                                         "«été»", "x.cpp", "https://a.b/c", "a@b.c", "3rd", "`", "```", "    ",
                                         "\n", "- ", "[a](b)", "<b>", "~~~", "\t", "\xff", "-", "'"};
  std::mt19937 random(77);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const std::size_t count = random() % 120;
    for (std::size_t i = 0; i < count; ++i) {
      text += bits[random() % bits.size()];
      // One bit in three gets no separator and runs into the next, which makes tokens such as
      // "tehx.cpp" that no single bit covers. One separator in five is a line end.
      if (random() % 3 != 0) text += random() % 5 == 0 ? '\n' : ' ';
    }
    for (const TextKind kind : {TextKind::kPlain, TextKind::kMarkdown}) {
      const std::vector<ProseWord> whole = proseWordsOf(text, kind);
      // Pieces end at white space only, so with a size of 1 they are longer than asked for and the
      // text is cut very finely; 40 leaves several words together.
      for (const std::size_t pieceBytes : {1, 2, 7, 40}) {
        std::vector<ProseWord> pieced;
        std::size_t end = 0;
        for (const TextPiece& piece : prosePiecesOf(text, kind, pieceBytes)) {
          // Pieces come in order and never overlap, but bytes may lie between them. The word
          // comparison below makes sure that no word is lost there.
          ASSERT_LE(end, piece.begin);
          ASSERT_LE(piece.begin, piece.end);
          end = piece.end;
          // The whole text is passed along with the piece, so the positions are those in the text
          // and can be compared with `whole` without an offset.
          forEachProseWord(text, piece, [&](const ProseWord& word) { pieced.push_back(word); });
        }
        ASSERT_LE(end, text.size());
        ASSERT_EQ(pieced.size(), whole.size()) << text;
        for (std::size_t i = 0; i < whole.size(); ++i) {
          EXPECT_EQ(pieced[i].start, whole[i].start) << text;
          EXPECT_EQ(pieced[i].length, whole[i].length) << text;
          EXPECT_EQ(pieced[i].wholeStart, whole[i].wholeStart) << text;
          EXPECT_EQ(pieced[i].wholeLength, whole[i].wholeLength) << text;
        }
      }
    }
  }
}

// What a checker flags, with a checker that knows nothing but "McDonald":
// lone letters never, whatever their bytes; parts of a known whole never.
TEST(ProseWords, LoneLettersAndPartsOfKnownWordsCountAsKnown) {
  const auto unknownIn = [](std::string_view text) {
    Words unknown;
    for (const ProseWord& w : proseWordsOf(text, TextKind::kPlain)) {
      // knowsProseWord needs the text and not only the part, since it may have to look up the
      // whole word that the part belongs to.
      if (!knowsProseWord(text, w, [](std::string_view word) { return word == "McDonald"; })) {
        unknown.emplace_back(text.substr(w.start, w.length));
      }
    }
    return unknown;
  };
  // é, ß and the Greek letter are two bytes long but one letter each, so the length has to be
  // counted in characters.
  EXPECT_EQ(unknownIn("a é ß \xCE\xA9 I x"), Words{});
  // xOffset splits into x, a lone letter, and Offset; aB gives two lone letters. Mc and Donald
  // pass because their whole is known, yet the same Mc is flagged in McFoo.
  EXPECT_EQ(unknownIn("xOffset aB McDonald McFoo"), (Words{"Offset", "Mc", "Foo"}));
  EXPECT_EQ(unknownIn("ab éa \xFF\xFE"), (Words{"ab", "éa"}));
}

TEST(ProseWords, KindFollowsTheFileName) {
  // Upper case in the ending makes no difference, as x.MDOWN shows.
  for (const char* name : {"README.md", "a/b.markdown", "x.MDOWN", "notes.mkd"}) {
    EXPECT_EQ(textKindOf(name), TextKind::kMarkdown) << name;
  }
  // "md" alone has no dot before it, and the dot in dir.md/file belongs to a directory. The ending
  // must match in full, so .mdx stays plain.
  for (const char* name : {"README", "a.txt", "md", "dir.md/file", "-", "x.mdx"}) {
    EXPECT_EQ(textKindOf(name), TextKind::kPlain) << name;
  }
}

}  // namespace
}  // namespace pairnet
