#include "text/training_words.h"

#include <array>
#include <cstddef>

#include "text/utf8.h"

namespace pairnet {
namespace {

// The rule's one table: valid UTF-8 characters that are no letters.  A
// reader sees them as punctuation, symbols, digits or space between words.
// tools/make-training-text holds the same list.
struct Range {
  char32_t first;
  char32_t last;
};
constexpr Range kNotLetters[] = {
    {0x0080, 0x00BF},    // C1 controls, no-break space, ¡ « » ¿ § © ° ± ² · ...
    {0x00D7, 0x00D7},    // ×
    {0x00F7, 0x00F7},    // ÷
    {0x2000, 0x206F},    // spaces, dashes, quotes “ ” ‘ ’, … bullets (less the joiners)
    {0x20A0, 0x20CF},    // currency signs
    {0x2100, 0x218F},    // letterlike symbols and number forms: ™ ℃ № ½ Ⅻ
    {0x2190, 0x2BFF},    // arrows, mathematical and technical symbols, box drawing, dingbats
    {0x2E00, 0x2E7F},    // supplemental punctuation
    {0x3000, 0x303F},    // ideographic space and CJK punctuation 、 。 「 」
    {0xFE00, 0xFE0F},    // variation selectors (they turn symbols into emoji)
    {0xFE30, 0xFE6F},    // CJK compatibility forms, small punctuation
    {0xFEFF, 0xFEFF},    // byte order mark
    {0xFF00, 0xFF20},    // fullwidth punctuation and digits ！ ， ０-９ ： ？ ＠
    {0xFF3B, 0xFF40},    // fullwidth ［ ＼ ］ ＾ ＿ ｀
    {0xFF5B, 0xFF65},    // fullwidth ｛ ｜ ｝ ～, halfwidth 。 「 」 、 ・
    {0xFFF0, 0xFFFF},    // specials: the replacement character �
    {0x1F000, 0x1FAFF},  // emoji, pictographs, playing cards, regional indicators
    {0xE0000, 0xE007F},  // tags (in flag emoji)
};

enum class Kind { kLetter, kJoiner, kOther };

// One character of the text: how many bytes it takes and what it is.
struct Character {
  std::size_t length;
  Kind kind;
};

constexpr Kind kindOf(char32_t c) {
  if (c < 0x80) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return Kind::kLetter;
    return c == '\'' || c == '-' ? Kind::kJoiner : Kind::kOther;
  }
  // The typographic apostrophe and the two Unicode hyphens, though inside a
  // range of punctuation.
  if (c == 0x2019 || c == 0x2010 || c == 0x2011) return Kind::kJoiner;
  for (const Range& range : kNotLetters) {
    if (c >= range.first && c <= range.last) return Kind::kOther;
  }
  return Kind::kLetter;
}

// The kinds of the ASCII characters, which make up most of most texts.
constexpr std::array<Kind, 0x80> kAsciiKinds = [] {
  std::array<Kind, 0x80> kinds{};
  for (std::size_t c = 0; c < kinds.size(); ++c) kinds[c] = kindOf(static_cast<char32_t>(c));
  return kinds;
}();

// The character that starts at `at` (text/utf8.h); a byte that is not
// valid UTF-8 is no letter.
Character characterAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {1, kAsciiKinds[lead]};
  const Utf8Character c = utf8CharacterAt(text, at);
  return {c.length, c.valid ? kindOf(c.codePoint) : Kind::kOther};
}

}  // namespace

bool WordSpanCursor::next(WordSpan& span) {
  while (at_ < text_.size()) {
    const Character first = characterAt(text_, at_);
    if (first.kind != Kind::kLetter) {
      at_ += first.length;
      ++characters_;
      continue;
    }
    const std::size_t start = at_;
    const std::size_t characterOffset = characters_;
    at_ += first.length;
    ++characters_;
    // Letters, and a joiner only where a letter follows it; whatever ends the
    // word is looked at again as a separator.
    while (at_ < text_.size()) {
      const Character next = characterAt(text_, at_);
      if (next.kind == Kind::kLetter) {
        at_ += next.length;
        ++characters_;
      } else if (next.kind == Kind::kJoiner && at_ + next.length < text_.size() &&
                 characterAt(text_, at_ + next.length).kind == Kind::kLetter) {
        at_ += next.length;
        ++characters_;
      } else {
        break;
      }
    }
    span = {start, at_ - start, characterOffset};
    return true;
  }
  return false;
}

std::vector<WordSpan> wordSpansOf(std::string_view text) {
  std::vector<WordSpan> spans;
  WordSpanCursor cursor(text);
  for (WordSpan span; cursor.next(span);) spans.push_back(span);
  return spans;
}

std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  for (const WordSpan& span : wordSpansOf(text)) words.emplace_back(text.substr(span.start, span.length));
  return words;
}

std::string trainingTextOfWords(std::string_view text, std::unordered_set<std::string>& seen) {
  std::string training;
  for (std::string& word : wordsOf(text)) {
    // A word never holds "*", white space or ":", so none is empty, none
    // breaks the training text's form and none is the network file's
    // "Links:" marker.
    if (seen.insert(word).second) training.append(word).append("*\n");
  }
  return training;
}

std::string trainingTextOfWords(std::string_view text) {
  std::unordered_set<std::string> seen;
  return trainingTextOfWords(text, seen);
}

}  // namespace pairnet
