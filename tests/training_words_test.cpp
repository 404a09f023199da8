// Words as a reader sees them (`pairnet learn --words`), and that
// tools/make-training-text finds the same words in the same text.
#include "text/training_words.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "support/program_run.h"

namespace pairnet::cli {
namespace {
using testing_support::ScratchDir;
using Words = std::vector<std::string>;

// One row of the table: the name appears only in failure traces, and the words are expected in
// text order with repeats kept, since wordsOf drops nothing; leaving out repeats is the work of
// trainingTextOfWords.
struct WordsCase {
  const char* name;
  std::string text;
  Words words;
};

// Bytes that are not valid UTF-8 are spelt out in escapes; a string literal
// is split after them so that a following letter is not read as a hex digit.
const WordsCase kWordsCases[] = {
    // ASCII
    {"empty input", "", {}},
    {"only white space", " \t\r\n\v\f  ", {}},
    {"prose", "The quick \"brown\" fox, jumps!", {"The", "quick", "brown", "fox", "jumps"}},
    {"punctuation and brackets around words",
     "fox, dog. \"hello!\" (aside) [x] {y} <z> end;",
     {"fox", "dog", "hello", "aside", "x", "y", "z", "end"}},
    {"tokens without a letter", "-- 42 ... ?! 3.14 #&~ ' - '-' *", {}},
    {"white space, line ends and stars separate words", "one\ttwo\r\nthree*four\vfive\fsix",
     {"one", "two", "three", "four", "five", "six"}},
    {"other ASCII signs split words", "snake_case path/to a.b x@y",
     {"snake", "case", "path", "to", "a", "b", "x", "y"}},
    {"case and repeats are kept", "Fox fox FOX fox", {"Fox", "fox", "FOX", "fox"}},
    {"a digit ends a word", "abc123def 3rd MP3 1st-rate a1'b",
     {"abc", "def", "rd", "MP", "st-rate", "a", "b"}},
    // Joiners
    {"apostrophes inside a word", "don't o'clock rock'n'roll", {"don't", "o'clock", "rock'n'roll"}},
    {"apostrophes at the edges are dropped", "'tis dogs' 'quoted'", {"tis", "dogs", "quoted"}},
    {"hyphens inside and at the edges", "well-known -pre post- x-ray-vision",
     {"well-known", "pre", "post", "x-ray-vision"}},
    {"doubled and mixed joiners split", "a--b c''d e-'f g'-h", {"a", "b", "c", "d", "e", "f", "g", "h"}},
    {"a joiner at the very end", "end-", {"end"}},
    {"typographic apostrophe inside and at the edges", "o’clock don’t ’tis dogs’ ’’",
     {"o’clock", "don’t", "tis", "dogs"}},
    {"the Unicode hyphens join, the dashes do not", "well‐known non‑breaking dash—dash en–dash ‐x",
     {"well‐known", "non‑breaking", "dash", "dash", "en", "dash", "x"}},
    {"joiners between UTF-8 letters", "é-è ж'ж 漢’字", {"é-è", "ж'ж", "漢’字"}},
    // UTF-8 letters
    {"accented Latin letters", "café Straße niño Ærø", {"café", "Straße", "niño", "Ærø"}},
    {"Cyrillic and Greek", "привет, мир! γειά σου.", {"привет", "мир", "γειά", "σου"}},
    {"CJK ideographs, kana and hangul", "漢字 かな カナ 한국어", {"漢字", "かな", "カナ", "한국어"}},
    {"a combining accent stays with its letter", "cafe\xCC\x81 x", {"cafe\xCC\x81", "x"}},
    {"four-byte letters", "𠀀x 𝐀𝐁", {"𠀀x", "𝐀𝐁"}},
    {"fullwidth letters are letters, fullwidth digits are not", "ＡＢＣ１２３ｄ", {"ＡＢＣ", "ｄ"}},
    // UTF-8 punctuation, symbols and spaces
    {"curly quotes and guillemets", "“quoted” ‘single’ «guillemets» „low“ ‹one›",
     {"quoted", "single", "guillemets", "low", "one"}},
    {"ellipsis and bullet", "wait…what •item", {"wait", "what", "item"}},
    {"no-break space and Latin-1 signs", "no\u00A0break 2×3 a÷b ¿qué? ¡sí! §5 ©x 5€ 90°",
     {"no", "break", "a", "b", "qué", "sí", "x"}},
    {"other spaces", "thin\u2009space ideographic\u3000space", {"thin", "space", "ideographic", "space"}},
    {"CJK and fullwidth punctuation", "中文，标点。「引用」、！", {"中文", "标点", "引用"}},
    {"symbols, arrows and box drawing", "a→b ∑x ─y ™z ½w", {"a", "b", "x", "y", "z", "w"}},
    {"emoji, variation selector and byte order mark", "\uFEFFHello fun😀ok ❤️ 🇩🇪",
     {"Hello", "fun", "ok"}},
    {"the replacement character", "a\uFFFDb", {"a", "b"}},
    // Bytes that are not valid UTF-8
    {"stray continuation bytes", "a\x80" "b \xBF" "c\xA9", {"a", "b", "c"}},
    {"a lead byte without its continuation", "c\xC3 d\xE2\x80" "e \xC3" "x", {"c", "d", "e", "x"}},
    {"a sequence cut short by the end", "ab\xE2\x80", {"ab"}},
    {"overlong forms", "f\xC0\xAF" "g\xE0\x80\xAF" "h\xC1\xBF", {"f", "g", "h"}},
    {"encoded surrogates", "h\xED\xA0\x80" "i", {"h", "i"}},
    {"beyond U+10FFFF and bytes never used", "j\xF4\x90\x80\x80" "k\xF5\x80\x80\x80" "l\xFF" "m\xFE",
     {"j", "k", "l", "m"}},
};

TEST(WordsOf, FindsTheWordsAReaderSees) {
  for (const WordsCase& c : kWordsCases) {
    // The check below does not stop the loop, so the trace has to say which row failed.
    // PrintToString escapes control bytes and broken UTF-8, which would be unreadable if printed
    // raw.
    SCOPED_TRACE(std::string(c.name) + ": " + ::testing::PrintToString(c.text));
    EXPECT_EQ(wordsOf(c.text), c.words);
  }
}

// Each word is followed by a star and a line end. The second b and a are dropped, while B stays
// beside b because words are compared with their case.
TEST(TrainingTextOfWords, WritesEachWordOnceInTheOrderOfItsFirstAppearance) {
  EXPECT_EQ(trainingTextOfWords("b a, \"b\" c! a B"), "b*\na*\nc*\nB*\n");
  // Without a letter there is no word, and the result is then wholly empty, not a lone star or
  // line end.
  EXPECT_EQ(trainingTextOfWords("-- 42 ..."), "");
  EXPECT_EQ(trainingTextOfWords(""), "");
}

// The set is both read and filled: the first call leaves cat and dog in it, so the second writes
// only bird. It holds the bare words, without the star, and must outlive all the inputs that are
// to share it.
TEST(TrainingTextOfWords, LeavesOutWordsOfEarlierInputs) {
  std::unordered_set<std::string> seen;
  EXPECT_EQ(trainingTextOfWords("cat dog", seen), "cat*\ndog*\n");
  EXPECT_EQ(trainingTextOfWords("dog, bird; cat.", seen), "bird*\n");
  EXPECT_EQ(seen, (std::unordered_set<std::string>{"cat", "dog", "bird"}));
}

// The training text make-training-text writes for `text` (given as a file),
// or the reason it did not.
std::string trainingTextOfTool(const std::string& text) {
  const ScratchDir dir;
  dir.write("input.txt", text);
  // The redirections take effect after the cd, so all three files lie in the scratch directory.
  // For the same reason PAIRNET_SOURCE_DIR must be an absolute path, and it must be a string
  // literal to join its neighbours here. The single quotes keep spaces in either path whole, but
  // neither path may itself contain a single quote.
  const std::string command = "cd '" + dir.path().string() + "' && sh '" PAIRNET_SOURCE_DIR
                              "/tools/make-training-text' input.txt >output.txt 2>errors.txt";
  // A failure comes back as text instead of stopping the test, so the caller's comparison fails
  // and shows the tool's own error output.
  if (std::system(command.c_str()) != 0) return "make-training-text failed: " + dir.read("errors.txt");
  return dir.read("output.txt");
}

// The expected text is computed by trainingTextOfWords, not written out by hand, so this test
// shows agreement between the two; what the right words are is settled by the table above.
TEST(TrainingWordsAndTool, FindTheSameWordsInMixedProse) {
  const std::string prose =
      "\uFEFF“Well,” said the well-known author, “it’s 5 o’clock — isn't it?”\n"
      "She didn't answer; rock'n'roll played... (loudly!) on Track #3: 'Don’t stop'.\n"
      "Le garçon a mangé «une crème brûlée» à 10h30, n’est-ce pas ?\n"
      "Der Fußgänger überquerte die Straße – ganz ohne Ampel.\n"
      "Он сказал: «Привет, мир!» — и ушёл. Ελληνικά: γειά σου, κόσμε.\n"
      "東京は「晴れ」です。中文，标点！ 한국어 문장입니다.\n"
      "Price: 42€ or $40 – ±5% … a→b, x×y; emoji 😀👍 stay out; abc123def.\n"
      "\tTabs\tand\r\nwindows\vlines, \"quoted\" words and --dashes-- too\f*stars*between*\n";
  const std::string expected = trainingTextOfWords(prose);
  // Agreement alone would also hold if both sides missed the same words. These three checks make
  // sure that the typographic apostrophe, a word with both kinds of joiner and Cyrillic letters
  // got through before the tool is run.
  ASSERT_NE(expected.find("it’s*\n"), std::string::npos);
  ASSERT_NE(expected.find("n’est-ce*\n"), std::string::npos);
  ASSERT_NE(expected.find("Привет*\n"), std::string::npos);
  EXPECT_EQ(trainingTextOfTool(prose), expected);
}

// Random lines made of every kind of piece the rule tells apart, joiners and
// broken UTF-8 next to letters included.  Both leave repeats out, so a word
// found differently shows as a different training text unless each word it
// touches also appeared before; the long random words make that rare.
TEST(TrainingWordsAndTool, FindTheSameWordsInRandomText) {
  // The ASCII joiners and the space are listed twice to be drawn twice as often. Broken pieces can
  // also meet and become valid: \xC3 followed by \x80 is the letter À. No piece holds a line feed,
  // so only the loop below ends lines.
  const std::vector<std::string> pieces = {
      "a", "b", "Z", "q", "'", "'", "-", "-", "’", "‐", "‑", "—", "0", "7", ".", ",", "\"", "!", "_", ":", " ",
      " ", "\t", "\r", "*", "é", "ß", "Ж", "λ", "漢", "𠀀", "\xCC\x81", "ｄ", "“", "«", "…", "\u00A0", "€", "×",
      "→", "，", "。", "１", "😀", "\uFE0F", "\uFEFF", "\uFFFD", "\x80", "\xBF", "\xC3", "\xE2\x80", "\xF0\x9F",
      "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"};
  // A fixed seed gives the same text on every run with the same standard library, so a failure can
  // be repeated.
  std::mt19937 random(20240611);
  // Both bounds are inclusive, hence the size less one.
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 60);
  std::string text;
  for (int line = 0; line < 1500; ++line) {
    // The length is drawn once per line, when n is set. A draw of 0 leaves an empty line, and the
    // average of 30 makes about 45,000 pieces in all.
    for (int n = length(random); n > 0; --n) text += pieces[piece(random)];
    text += '\n';
  }
  const std::string expected = trainingTextOfWords(text);
  // Guards against a text too poor in words to prove much. wordsOf counts repeats, so this is the
  // number of words found, not of lines in the expected text.
  ASSERT_GT(wordsOf(text).size(), 5000U);
  EXPECT_EQ(trainingTextOfTool(text), expected);
}

}  // namespace
}  // namespace pairnet::cli
