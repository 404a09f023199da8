#include "suggestion/sound_key_search.h"

namespace pairnet {

bool wantsSoundKeySearch(const std::vector<NearWord>& near) {
  return near.empty() || near.front().cost > kSoundKeySearchFrom;
}

void weighNearByEar(const LexiconIndex& index, CandidateScratch& scratch, std::vector<NearWord>& near,
                    Keyboard keyboard, SpellingLanguage language) {
  const LettersView typed = scratch.typed;
  if (near.empty()) return;
  // Words of another key keep their cost: the slip model adds nothing for
  // them.  A key is far cheaper than a pass of the slip model's table.
  soundKeyOf(typed, scratch.keyPlain, scratch.typedKey);
  const SlipOptions byEar{keyboard, true, language, true};
  bool weighed = false;
  for (NearWord& n : near) {
    // The key read from the word's bytes: only a word that shares it is
    // decoded for the slip model.
    const std::string_view text = index.word(n.id);
    soundKeyOfText(text, scratch.word, scratch.keyPlain, scratch.wordKey);
    if (scratch.wordKey != scratch.typedKey) continue;
    decodeLetters(text, scratch.word);
    n.cost = rankingCost(index, n.id, slipCost(scratch.word, typed, scratch.slip, byEar));
    weighed = true;
  }
  if (!weighed) return;
  distinctPairsOf(typed, scratch.typedPairs);
  const std::size_t typedPairs = scratch.typedPairs.size();
  sortNear(index, near, typed.size(), typedPairs);
}

void joinSoundKeyWords(const LexiconIndex& index, const SoundKeyIndex& keys, CandidateScratch& scratch,
                       std::vector<NearWord>& near, Keyboard keyboard, SpellingLanguage language) {
  const LettersView typed = scratch.typed;
  const std::size_t m = typed.size();
  if (m < kFewestSoundKeyLetters || m > kMostSoundKeyLetters) return;
  std::vector<WordId>& found = scratch.soundWords;
  keys.wordsWithKey(index, soundKeyOf(typed), scratch.word, found);
  if (found.empty() || found.size() > kMostSoundKeyWords) return;
  joinFoundWords(index, scratch, found, near, SlipOptions{keyboard, true, language, true});
}

}  // namespace pairnet
