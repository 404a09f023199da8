// Turning a proposal into a new word.  Kept apart from the search so that it
// depends on nothing but the token list and the triple.
#include <string>

#include "frontends/correction_search.h"

namespace pairnet {
namespace {

char charAt(const std::string& text, std::size_t position) {
  return position < text.size() ? text[position] : '\0';
}

std::string oneCharacter(const std::string& text, std::size_t position) {
  return std::string(1, charAt(text, position));
}

// Where in `tokens` the anchor is directly followed by the target, walked the
// way the triples are laid out: a token right after an anchor is only ever
// compared with the target, never taken as an anchor itself.  The position of
// the target, or the size of the list when the walk runs off its end.
std::size_t findTargetAfterAnchor(const TokenList& tokens, const std::string& anchor,
                                  const std::string& target) {
  std::size_t i = 0;
  while (i < tokens.size()) {
    if (tokens[i] == anchor) {
      ++i;
      if (i < tokens.size() && tokens[i] == target) return i;
    }
    ++i;
  }
  return tokens.size();
}

}  // namespace

TokenList keepSingleLetters(const TokenList& tokens) {
  TokenList letters;
  for (const std::string& token : tokens) {
    if (token.size() == 1) letters.push_back(token);
  }
  return letters;
}

TokenList applyPrediction(TokenList recognised, const NodeList& predictions) {
  if (predictions.size() < 3) return recognised;
  const std::string& p = predictions[2].text();
  const std::size_t t = findTargetAfterAnchor(recognised, predictions[0].text(),
                                              predictions[1].text());
  const std::size_t size = recognised.size();
  if (t == size) return recognised;

  const std::string target = recognised[t];
  // The position of the token that the rule replaces; none when it changes
  // nothing.  A rule that needs a token past the end leaves the list alone.
  std::size_t replaced = size;
  bool changed = false;
  if (target.size() == 1) {
    if (t + 1 >= size) return recognised;
    const std::size_t nextLength = recognised[t + 1].size();
    if (nextLength == 1) {
      recognised[t + 1] = oneCharacter(p, 1);
      recognised.insert(recognised.begin() + static_cast<std::ptrdiff_t>(t), p);
      replaced = t + 2;
      changed = true;
    } else if (nextLength > 1) {
      if (t + 2 >= size) return recognised;
      recognised[t + 2] = oneCharacter(p, 1);
      replaced = t + 2;
      changed = true;
    }
  } else if (target.size() > 1) {
    if (charAt(target, 1) == charAt(p, 1)) {
      if (t + 1 >= size) return recognised;
      recognised[t + 1] = oneCharacter(p, 0);
      replaced = t + 1;
      changed = true;
    } else if (charAt(target, 0) == charAt(p, 0)) {
      if (t + 2 >= size) return recognised;
      const std::size_t m = t + 2;
      replaced = recognised[m].size() == 2 ? m + 1 : m;
      if (replaced >= size) return recognised;
      recognised[replaced] = oneCharacter(p, 1);
      changed = true;
    }
  }

  const bool lastTouched =
      changed ? replaced + 1 == recognised.size() : t + 1 == recognised.size();
  if (lastTouched) recognised.emplace_back(1, kMarker);
  return recognised;
}

}  // namespace pairnet
