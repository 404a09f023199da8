#include "suggestion/sound_search.h"

#include "suggestion/sound_spellings.h"

namespace pairnet {
namespace {

// Longer typed words are no word spelt by sound (as for the far search).
constexpr std::size_t kLongestTyped = 60;
// Fewer places of a pair than this are read as they are.
constexpr std::size_t kFewPlaces = 128;

// The words reading `spelling` (folded letters) case aside, into `found`
// unless there already: those holding, where it has it and in words of its
// length, the rarest of its pairs.  The pairs that touch the letters the
// rule put back (from `changed`, `length` of them) are the ones the typed
// word lacks: most spellings undone read no word, and one of them is then
// in none.  Only when they are common ("s" put back at a French word's end)
// are the other pairs looked up too.
void findWordsSpelt(const LexiconIndex& index, LettersView spelling, std::size_t changed, std::size_t length,
                    CandidateScratch& scratch, std::vector<WordId>& found) {
  std::span<const PairPlace> rarest;
  auto narrow = [&](std::size_t place) {
    const std::span<const PairPlace> places =
        placesWithin(index.placesOf(pairAt(spelling, place)), spelling.size(), place, place);
    if (rarest.data() == nullptr || places.size() < rarest.size()) rarest = places;
    return !places.empty();
  };
  for (std::size_t place = changed; place <= changed + length; ++place) {
    if (!narrow(place)) return;
  }
  for (std::size_t place = 0; place <= spelling.size() && rarest.size() > kFewPlaces; ++place) {
    if ((place < changed || place > changed + length) && !narrow(place)) return;
  }
  // Words alike case aside hold the same kinds of letter: most words of
  // the span are passed over without reading them.
  const LetterKinds kinds = letterKindsOf(spelling);
  for (const PairPlace& at : rarest) {
    if (index.letterKinds(at.word) != kinds) continue;
    if (std::find(found.begin(), found.end(), at.word) != found.end()) continue;
    decodeLetters(index.word(at.word), scratch.word);
    if (scratch.word.size() != spelling.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < spelling.size() && same; ++k) same = foldLetter(scratch.word[k]) == spelling[k];
    if (same) found.push_back(at.word);
  }
}

}  // namespace

bool wantsPlainFormSearch(const std::vector<NearWord>& near) {
  return near.empty() || near.front().cost > kPlainFormSearchFrom;
}

void joinSoundWords(const LexiconIndex& index, CandidateScratch& scratch, std::vector<NearWord>& near,
                    Keyboard keyboard, SpellingLanguage language, const PlainFormIndex* plain) {
  const LettersView typed = scratch.typed;
  const std::size_t m = typed.size();
  if (m == 0 || m > kLongestTyped) return;
  Letters& folded = scratch.foldedTyped;
  folded.resize(m);
  for (std::size_t k = 0; k < m; ++k) folded[k] = foldLetter(typed[k]);
  std::vector<WordId>& found = scratch.soundWords;
  found.clear();
  const auto findByPlainLetters = [&](LettersView spelling) {
    if (!plain) return;
    plainLettersOf(spelling, scratch.plainSpelling);
    plain->wordsReading(index, scratch.plainSpelling, scratch.word, scratch.plainWord, found);
  };
  findByPlainLetters(folded);
  Letters& spelling = scratch.soundSpelling;
  for (const SoundSpelling& rule : soundSpellings(language)) {
    const std::size_t length = rule.typed.size();
    if (rule.intended.empty() || length > m) continue;
    for (std::size_t p = 0; p + length <= m; ++p) {
      if (length == 0 && rule.place == SoundPlace::kAnywhere) break;
      if (!placeFits(rule.place, p, p + length, m)) continue;
      if (LettersView(folded).substr(p, length) != rule.typed) continue;
      spelling.assign(folded, 0, p);
      spelling.append(rule.intended);
      spelling.append(folded, p + length);
      findWordsSpelt(index, spelling, p, rule.intended.size(), scratch, found);
      findByPlainLetters(spelling);
    }
  }
  joinFoundWords(index, scratch, found, near, SlipOptions{keyboard, true, language});
}

}  // namespace pairnet
