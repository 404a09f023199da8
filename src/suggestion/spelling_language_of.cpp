/*
 * Counts the sampled words that hold a letter of the French set and those that hold one of the
 * German set, then weighs the two counts against each other and the sample's size.
 */
#include "suggestion/spelling_language_of.h"

#include <algorithm>
#include <string_view>

#include "suggestion/letter_case.h"
#include "suggestion/letters.h"

namespace pairnet {
namespace {

constexpr std::size_t kSampled = 4096;
// A language is the lexicon's when at least 1 word in kShareOf holds its letters.
constexpr std::size_t kShareOf = 20;

// Letters only French writes among the three (ë and ï aside, rare anywhere).
bool isFrenchLetter(Letter c) {
  constexpr std::u32string_view kFrenchLetters = U"éèêàâçîôûùœ";
  return kFrenchLetters.find(c) != std::u32string_view::npos;
}

bool isGermanLetter(Letter c) {
  constexpr std::u32string_view kGermanLetters = U"äöüß";
  return kGermanLetters.find(c) != std::u32string_view::npos;
}

}  // namespace

SpellingLanguage spellingLanguageOf(const LexiconIndex& index) {
  const std::size_t size = index.size();
  if (size == 0) return SpellingLanguage::kEnglish;
  // Rounded down, so nearly twice kSampled words may be read: 8191 words give a step of 1. The
  // floor of 1 keeps a smaller lexicon from a step of 0, which would never end the loop.
  const std::size_t step = std::max<std::size_t>(1, size / kSampled);
  std::size_t sampled = 0, french = 0, german = 0;
  Letters letters;
  for (std::size_t id = 0; id < size; id += step) {
    ++sampled;
    decodeLetters(index.word(static_cast<WordId>(id)), letters);
    bool frenchWord = false, germanWord = false;
    for (const Letter c : letters) {
      const Letter lower = foldLetter(c);
      frenchWord = frenchWord || isFrenchLetter(lower);
      germanWord = germanWord || isGermanLetter(lower);
    }
    french += frenchWord;
    german += germanWord;
  }
  // Of 5000 sampled words, 250 are enough, as 250 * 20 = 5000. Equal counts fall through to
  // English.
  if (french * kShareOf >= sampled && french > german) return SpellingLanguage::kFrench;
  if (german * kShareOf >= sampled && german > french) return SpellingLanguage::kGerman;
  return SpellingLanguage::kEnglish;
}

}  // namespace pairnet
