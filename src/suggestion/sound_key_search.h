// English words spelt wholly by sound: those whose sound key
// (sound_keys.h) is the typed word's, however many edits away ("nolij" for
// "knowledge", "fizishun" for "physician").
//
// The words of the key that are not among the near words join them,
// measured with the spellings by sound like them and marked `far` (found
// beyond two edits), and all are ranked again, as the search one rule away
// does (sound_search.h).  The search is bounded: one key and one lookup a
// typed word, nothing for a typed word longer than 60 letters or shorter
// than 3, and nothing when more than kMostSoundKeyWords words share the
// key: a key that common (a short word's "NT") says little of which word
// was meant, and each word joined costs a slip measure.
#pragma once

#include <cstddef>
#include <vector>

#include "suggestion/candidate_search.h"
#include "suggestion/sound_keys.h"

namespace pairnet {

inline constexpr std::size_t kMostSoundKeyWords = 40;
inline constexpr std::size_t kFewestSoundKeyLetters = 3;
inline constexpr std::size_t kMostSoundKeyLetters = 60;

// The candidates for `typed` (held in letters in `scratch.typed` by
// nearestWords): `near` as it was left, and the words of `keys` sharing
// the typed word's key that are not among them, all ranked again.
void joinSoundKeyWords(const LexiconIndex& index, const SoundKeyIndex& keys, CandidateScratch& scratch,
                       std::vector<NearWord>& near, Keyboard keyboard, SpellingLanguage language);

}  // namespace pairnet
