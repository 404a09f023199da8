/*
 * Prices one letter replaced by another. The checks run from equal letters through case and accent
 * to a general price, which shared traits can only lower; every unequal pair also pays perEdit.
 */
#include "plain_substitution.h"

#include <algorithm>
#include <string_view>

#include "suggestion/keyboard_layout.h"
#include "suggestion/letter_case.h"

namespace pairnet::plain {
namespace {

bool soundAlike(Letter a, Letter b) {
  static constexpr std::u32string_view kPairs[] = {U"ck", U"cs", U"ks", U"sz", U"gj",
                                                   U"fv", U"mn", U"dt", U"bp"};
  return std::any_of(std::begin(kPairs), std::end(kPairs), [&](std::u32string_view pair) {
    return (a == pair[0] && b == pair[1]) || (a == pair[1] && b == pair[0]);
  });
}

}  // namespace

EditCost plainSubstitutionCost(Letter intended, Letter typed, Keyboard keyboard) {
  const TypingCosts costs;
  if (intended == typed) return 0;
  const Letter a = foldLetter(intended);
  const Letter b = foldLetter(typed);
  if (a == b) return costs.substituteCase + costs.perEdit;
  if (differByAccentOnly(a, b)) return costs.substituteAccent + costs.perEdit;
  // The three tests below do not exclude each other, so the lowest price wins: m and n sound alike
  // and, where their keys are neighbours, cost whichever of the prices is smallest.
  EditCost cost = costs.substitute;
  if (isVowel(a) && isVowel(b)) cost = std::min(cost, costs.substituteVowel);
  if (soundAlike(a, b)) cost = std::min(cost, costs.substituteSoundAlike);
  if (neighbourKeys(keyboard, a, b)) cost = std::min(cost, costs.substituteNeighbour);
  return cost + costs.perEdit;
}

}  // namespace pairnet::plain
