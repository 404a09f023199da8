#include "text/training_words.h"

#include <cstddef>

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

Kind kindOf(char32_t c) {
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

bool isContinuation(unsigned char b, unsigned char low = 0x80, unsigned char high = 0xBF) {
  return b >= low && b <= high;
}

// The character that starts at `at`.  A byte that does not begin a valid
// UTF-8 sequence (a stray continuation byte, an overlong form, a surrogate,
// a code point above U+10FFFF, a sequence cut short) is a character of one
// byte and no letter; the bytes after it are looked at afresh.
Character characterAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0; };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {1, kindOf(lead)};
  std::size_t length = 0;
  char32_t c = 0;
  // The bounds of the second byte exclude overlong forms, surrogates and
  // code points beyond U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {1, Kind::kOther};
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char b = byte(i);
    if (!(i == 1 ? isContinuation(b, low, high) : isContinuation(b))) return {1, Kind::kOther};
    c = (c << 6) | (b & 0x3F);
  }
  return {length, kindOf(c)};
}

}  // namespace

std::vector<WordSpan> wordSpansOf(std::string_view text) {
  std::vector<WordSpan> spans;
  std::size_t at = 0;
  std::size_t characters = 0;  // before `at`
  while (at < text.size()) {
    const Character first = characterAt(text, at);
    if (first.kind != Kind::kLetter) {
      at += first.length;
      ++characters;
      continue;
    }
    WordSpan span{at, 0, characters};
    at += first.length;
    ++characters;
    // Letters, and a joiner only where a letter follows it; whatever ends the
    // word is looked at again as a separator.
    while (at < text.size()) {
      const Character next = characterAt(text, at);
      if (next.kind == Kind::kLetter) {
        at += next.length;
        ++characters;
      } else if (next.kind == Kind::kJoiner && at + next.length < text.size() &&
                 characterAt(text, at + next.length).kind == Kind::kLetter) {
        at += next.length;
        ++characters;
      } else {
        break;
      }
    }
    span.length = at - span.start;
    spans.push_back(span);
  }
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
