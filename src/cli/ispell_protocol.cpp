#include "cli/ispell_protocol.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "cli/errors.h"
#include "text/training_words.h"
#include "network/messages.h"
#include "suggestion/letter_case.h"

namespace pairnet::cli {
namespace {

// An "&" line lists suggestions separated by ", ": one holding a comma,
// white space or a control character would be read as several, or end the
// line early; such network words are not offered.
bool fitsOnAnswerLine(std::string_view word) {
  return !word.empty() && std::none_of(word.begin(), word.end(), [](char c) {
    return c == ',' || static_cast<unsigned char>(c) <= ' ' || c == '\x7f';
  });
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

IspellProtocol::IspellProtocol(SpellingDictionary& dictionary, std::ostream* err)
    : checker_(dictionary, fitsOnAnswerLine), err_(err) {}

std::string IspellProtocol::answerText(std::string_view text, std::size_t offsetBase) {
  std::string out;
  for (const WordSpan& span : wordSpansOf(text)) {
    const std::string_view word = text.substr(span.start, span.length);
    if (checker_.knows(word)) {
      if (!terse_) out += "*\n";
      continue;
    }
    const std::vector<Suggestion>& suggestions = checker_.suggest(word, kSuggestions);
    const std::string offset = std::to_string(offsetBase + span.characterOffset);
    if (suggestions.empty()) {
      out.append("# ").append(word).append(" ").append(offset).append("\n");
      continue;
    }
    out.append("& ").append(word).append(" ").append(std::to_string(suggestions.size()));
    out.append(" ").append(offset).append(":");
    for (std::size_t i = 0; i < suggestions.size(); ++i) out.append(i == 0 ? " " : ", ").append(suggestions[i].word);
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
      if (!trimmed(rest).empty()) checker_.add(trimmed(rest), true);
      return {};
    case '&':
      if (!trimmed(rest).empty()) checker_.add(lowered(trimmed(rest)), true);
      return {};
    case '@':
      if (!trimmed(rest).empty()) checker_.add(trimmed(rest), false);
      return {};
    case '#':
      // The protocol has no answer to "#": a failure is told on standard
      // error, and the words are tried again at the next save.
      if (const Status saved = checker_.save(); !saved && err_) cli::complain(*err_, saved);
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
