/*
 * Tells from the best suggestion alone whether an identifier is one misspelt name.
 */
#include "spelling/whole_words.h"

namespace pairnet {

bool hasCapitalInside(std::string_view word) {
  // Starts at 1 to look back: "McDonald" matches at "cD", "PARIS" nowhere.
  for (std::size_t k = 1; k < word.size(); ++k) {
    if (word[k] >= 'A' && word[k] <= 'Z' && word[k - 1] >= 'a' && word[k - 1] <= 'z') return true;
  }
  return false;
}

bool reportedWhole(const std::vector<Suggestion>& wholeSuggestions) {
  return !wholeSuggestions.empty() && wholeSuggestions.front().confidence >= kWholeWordConfidence &&
         hasCapitalInside(wholeSuggestions.front().word);
}

}  // namespace pairnet
