/*
 * Decides whether a word is known and gathers suggestions for one that is not. knows() tries the
 * whole word, then its hyphen parts, asking for each as typed and in the other spellings its case
 * allows. suggest() answers from remembered_ or runs search(), which filters the dictionary's
 * list; add() empties that memory, since older answers may no longer hold.
 */
#include "spelling/spell_checker.h"

#include <algorithm>

#include "suggestion/letter_case.h"
#include "suggestion/letters.h"

namespace pairnet {
namespace {

enum class Case { kAsTyped, kCapitalised, kCapitals };

// How a word is written, told by its letters that have case: "The" is
// capitalised, "THE" in capitals; "the", "McDonald" and "é" stand as typed.
Case caseOf(std::string_view word) {
  const Letters letters = lettersOf(word);
  if (letters.empty()) return Case::kAsTyped;
  const auto uppers = std::count_if(letters.begin(), letters.end(), isUpperLetter);
  const bool anyLower = std::any_of(letters.begin(), letters.end(), isLowerLetter);
  // "A" is capitalised, not in capitals, as it has one capital and that in front; "iPhone" has its
  // one capital further in and stays as typed.
  if (uppers == 1 && isUpperLetter(letters.front())) return Case::kCapitalised;
  if (uppers >= 2 && !anyLower) return Case::kCapitals;
  return Case::kAsTyped;
}

std::string capitalised(std::string_view word) { return withCapital(lowered(word)); }

std::string writtenAs(std::string word, Case how) {
  if (how == Case::kCapitals) return uppered(word);
  if (how == Case::kCapitalised) return withCapital(word);
  return word;
}

// Needs at < text.size(). length is set only when a hyphen is found, to its size in bytes.
bool isHyphenAt(std::string_view text, std::size_t at, std::size_t& length) {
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

}  // namespace

std::string inCaseOf(std::string_view typed, std::string suggestion) {
  return writtenAs(std::move(suggestion), caseOf(typed));
}

// The parts are views into the bytes of word, which must outlive them. A hyphen at an end or
// beside another gives an empty part: "a-" gives "a" and "".
std::vector<std::string_view> hyphenParts(std::string_view word) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = 0; at < word.size();) {
    std::size_t length = 0;
    if (isHyphenAt(word, at, length)) {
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

SpellChecker::SpellChecker(SpellingDictionary& dictionary, SuggestionFilter showable)
    : dictionary_(&dictionary), showable_(showable) {}

// owned_ is declared before dictionary_ and so is set first, which get() here relies on.
SpellChecker::SpellChecker(std::unique_ptr<SpellingDictionary> dictionary, SuggestionFilter showable)
    : owned_(std::move(dictionary)), dictionary_(owned_.get()), showable_(showable) {}

bool SpellChecker::knows(std::string_view word) const {
  const auto knownOne = [this](std::string_view part) {
    // An empty part is never known, so "well--known" passes only if the dictionary knows it whole.
    if (part.empty()) return false;
    if (dictionary_->knows(part)) return true;
    switch (caseOf(part)) {
      case Case::kCapitalised:
        return dictionary_->knows(lowered(part));
      case Case::kCapitals:
        return dictionary_->knows(lowered(part)) || dictionary_->knows(capitalised(part));
      case Case::kAsTyped:
        return false;
    }
    return false;
  };
  if (knownOne(word)) return true;
  const std::vector<std::string_view> parts = hyphenParts(word);
  return parts.size() > 1 && std::all_of(parts.begin(), parts.end(), knownOne);
}

const std::vector<Suggestion>& SpellChecker::suggest(std::string_view word, std::size_t top) {
  auto [place, fresh] = remembered_.try_emplace(std::string(word));
  // Asking again with another top replaces the list in place: a reference kept from an earlier
  // call for this word then shows the new one.
  if (fresh || place->second.top != top) place->second = {top, search(word, top)};
  return place->second.suggestions;
}

std::vector<Suggestion> SpellChecker::search(std::string_view word, std::size_t top) {
  std::vector<Suggestion> suggestions;
  if (word.empty() || word.size() > kLongestWordForSuggestions) return suggestions;
  // Some may not be shown: ask for more, so that `top` are left when a few go.
  for (Suggestion& s : dictionary_->suggest(word, 2 * top + 1)) {
    // With top 5 the dictionary is asked for 11, so six may be dropped. Of equal words the first,
    // ranked best, stays.
    if (suggestions.size() < top && !s.word.empty() && s.word != word && (!showable_ || showable_(s.word)) &&
        std::none_of(suggestions.begin(), suggestions.end(),
                     [&](const Suggestion& taken) { return taken.word == s.word; })) {
      suggestions.push_back(std::move(s));
    }
  }
  return suggestions;
}

// Ends the life of every list that suggest() has returned a reference to.
void SpellChecker::add(std::string_view word, bool personal) {
  dictionary_->add(word, personal);
  // The word may now be a suggestion for others.
  remembered_.clear();
}

Status SpellChecker::save() { return dictionary_->save(); }

}  // namespace pairnet
