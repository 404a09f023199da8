#include "cli/ispell_protocol.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "text/training_words.h"
#include "network/messages.h"
#include "suggestion/letter_case.h"
#include "suggestion/letters.h"

namespace pairnet::cli {
namespace {

enum class Case { kAsTyped, kCapitalised, kCapitals };

// How a word is written, told by its letters that have case: "The" is
// capitalised, "THE" in capitals; "the", "McDonald" and "é" stand as typed.
Case caseOf(std::string_view word) {
  const Letters letters = lettersOf(word);
  if (letters.empty()) return Case::kAsTyped;
  const auto uppers = std::count_if(letters.begin(), letters.end(), isUpperLetter);
  const bool anyLower = std::any_of(letters.begin(), letters.end(), isLowerLetter);
  if (uppers == 1 && isUpperLetter(letters.front())) return Case::kCapitalised;
  if (uppers >= 2 && !anyLower) return Case::kCapitals;
  return Case::kAsTyped;
}

std::string capitalised(std::string_view word) { return withCapital(lowered(word)); }

// `word` written as `how`: a suggestion for "Teh" is "The", for "TEH" "THE".
std::string writtenAs(std::string word, Case how) {
  if (how == Case::kCapitals) return uppered(word);
  if (how == Case::kCapitalised) return withCapital(word);
  return word;
}

// An "&" line lists suggestions separated by ", ": one holding a comma,
// white space or a control character would be read as several, or end the
// line early; such network words are not offered.
bool fitsOnAnswerLine(std::string_view word) {
  return !word.empty() && std::none_of(word.begin(), word.end(), [](char c) {
    return c == ',' || static_cast<unsigned char>(c) <= ' ' || c == '\x7f';
  });
}

bool isHyphen(std::string_view text, std::size_t at, std::size_t& length) {
  if (text[at] == '-') {
    length = 1;
    return true;
  }
  // U+2010 and U+2011, the hyphens the word rule joins with.
  if (text.substr(at, 2) == "\xE2\x80" && at + 2 < text.size() && (text[at + 2] == '\x90' || text[at + 2] == '\x91')) {
    length = 3;
    return true;
  }
  return false;
}

// The parts of a hyphenated word ("well-known": "well", "known"); the word
// itself when it holds no hyphen.
std::vector<std::string_view> hyphenParts(std::string_view word) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = 0; at < word.size();) {
    std::size_t length = 0;
    if (isHyphen(word, at, length)) {
      parts.push_back(word.substr(start, at - start));
      at += length;
      start = at;
    } else {
      ++at;
    }
  }
  parts.push_back(word.substr(start));
  return parts;
}

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string IspellProtocol::banner() {
  return std::string(msg::kIspellBanner) + PAIRNET_VERSION + std::string(msg::kIspellBannerEnd) + "\n";
}

bool IspellProtocol::known(std::string_view word) const {
  const auto knownOne = [this](std::string_view part) {
    if (dictionary_.knows(part)) return true;
    switch (caseOf(part)) {
      case Case::kCapitalised:
        return dictionary_.knows(lowered(part));
      case Case::kCapitals:
        return dictionary_.knows(lowered(part)) || dictionary_.knows(capitalised(part));
      case Case::kAsTyped:
        return false;
    }
    return false;
  };
  if (knownOne(word)) return true;
  const std::vector<std::string_view> parts = hyphenParts(word);
  return parts.size() > 1 && std::all_of(parts.begin(), parts.end(), knownOne);
}

std::string IspellProtocol::answerText(std::string_view text, std::size_t offsetBase) {
  std::string out;
  for (const WordSpan& span : wordSpansOf(text)) {
    const std::string_view word = text.substr(span.start, span.length);
    if (known(word)) {
      if (!terse_) out += "*\n";
      continue;
    }
    std::vector<std::string> suggestions;
    if (word.size() <= kLongestWordForSuggestions) {
      // A capitalised or upper-case word is also looked up in lower case
      // (the start of a sentence, a heading), its suggestions written the
      // way the word was; the two lists take turns.
      const Case how = caseOf(word);
      std::vector<std::string> asTyped = dictionary_.suggest(word, kSuggestions);
      std::vector<std::string> recased;
      if (how != Case::kAsTyped) {
        for (std::string& s : dictionary_.suggest(lowered(word), kSuggestions)) {
          recased.push_back(writtenAs(std::move(s), how));
        }
      }
      const auto offer = [&](const std::string& s) {
        if (suggestions.size() < kSuggestions && fitsOnAnswerLine(s) && s != word &&
            std::find(suggestions.begin(), suggestions.end(), s) == suggestions.end()) {
          suggestions.push_back(s);
        }
      };
      for (std::size_t i = 0; i < std::max(asTyped.size(), recased.size()); ++i) {
        if (i < recased.size()) offer(recased[i]);
        if (i < asTyped.size()) offer(asTyped[i]);
      }
    }
    const std::string offset = std::to_string(offsetBase + span.characterOffset);
    if (suggestions.empty()) {
      out.append("# ").append(word).append(" ").append(offset).append("\n");
      continue;
    }
    out.append("& ").append(word).append(" ").append(std::to_string(suggestions.size()));
    out.append(" ").append(offset).append(":");
    for (std::size_t i = 0; i < suggestions.size(); ++i) out.append(i == 0 ? " " : ", ").append(suggestions[i]);
    out += "\n";
  }
  out += "\n";
  return out;
}

std::string IspellProtocol::answer(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty()) return "\n";
  const std::string_view rest = line.substr(1);
  switch (line.front()) {
    case '^':
      return answerText(rest, 1);
    case '*':
      if (!trimmed(rest).empty()) dictionary_.add(trimmed(rest), true);
      return {};
    case '&':
      if (!trimmed(rest).empty()) dictionary_.add(lowered(trimmed(rest)), true);
      return {};
    case '@':
      if (!trimmed(rest).empty()) dictionary_.add(trimmed(rest), false);
      return {};
    case '#':
      dictionary_.save();
      return {};
    case '!':
      terse_ = true;
      return {};
    case '%':
      terse_ = false;
      return {};
    case '+':
    case '-':
    case '~':
      // Formatter and character-set modes: the words of TeX or nroff
      // source are checked like any text.
      return {};
    default:
      return answerText(line, 0);
  }
}

void IspellProtocol::run(std::istream& in, std::ostream& out) {
  out << banner();
  out.flush();
  for (std::string line; out && std::getline(in, line);) {
    out << answer(line);
    out.flush();
  }
}

}  // namespace pairnet::cli
