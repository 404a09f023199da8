#include "suggestion/sound_key_search.h"

#include <algorithm>
#include <climits>

namespace pairnet {

void joinSoundKeyWords(const LexiconIndex& index, const SoundKeyIndex& keys, CandidateScratch& scratch,
                       std::vector<NearWord>& near, Keyboard keyboard, SpellingLanguage language) {
  const LettersView typed = scratch.typed;
  const std::size_t m = typed.size();
  if (m < kFewestSoundKeyLetters || m > kMostSoundKeyLetters) return;
  std::vector<WordId>& found = scratch.soundWords;
  keys.wordsWithKey(index, soundKeyOf(typed), scratch.word, found);
  if (found.empty() || found.size() > kMostSoundKeyWords) return;
  std::erase_if(found, [&](WordId id) {
    return std::any_of(near.begin(), near.end(), [&](const NearWord& n) { return n.id == id; });
  });
  if (found.empty()) return;
  distinctPairsOf(typed, scratch.typedPairs);
  const std::size_t typedPairs = scratch.typedPairs.size();
  const SlipOptions bySound{keyboard, true, language};
  for (const WordId id : found) {
    decodeLetters(index.word(id), scratch.word);
    distinctPairsOf(scratch.word, scratch.wordPairs);
    const std::size_t shared = sharedPairsOf(scratch.wordPairs, scratch.typedPairs);
    const EditCost cost = rankingCost(index, id, slipCost(scratch.word, typed, scratch.slip, bySound));
    near.push_back(NearWord{id, cost, INT_MAX / 2, static_cast<std::uint16_t>(shared),
                            static_cast<std::uint16_t>(scratch.wordPairs.size()), true});
  }
  std::sort(near.begin(), near.end(), [&](const NearWord& a, const NearWord& b) {
    return ranksBefore(a, index.letterCount(a.id), b, index.letterCount(b.id), m, typedPairs);
  });
}

}  // namespace pairnet
