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
//
// Only where no near word is likely: the likeliest near word, measured as
// a slip of the hand, costs more than kSoundKeySearchFrom (4 nats, a
// likelihood of 1.8%).  A word written by ear weighs at most 4.8% before
// its spellings by sound (slip_likelihood.h: 3% for writing by ear, times
// the model's 1.6 for one misspelling), so it beats a near word likelier
// than that only when its spellings together weigh more than about 0.4,
// one or two of the commonest rules; on our generated sets the words spelt
// by sound or far keep every first place they had without the bound.  Most typed words have such a near word, and those then pay
// neither for the key index (built on the first word that asks) nor for a
// second pass of the slip model per near word.  Where the search runs, the
// near words sharing the typed word's key are weighed again as possibly
// written by ear (slip_likelihood.h, byEar) before the far words are
// sought, so that the far search asks whether a near word is likely of the
// costs it ranks by.
#pragma once

#include <cstddef>
#include <vector>

#include "suggestion/candidate_search.h"
#include "suggestion/sound_keys.h"

namespace pairnet {

inline constexpr std::size_t kMostSoundKeyWords = 40;
inline constexpr std::size_t kFewestSoundKeyLetters = 3;
inline constexpr std::size_t kMostSoundKeyLetters = 60;
inline constexpr EditCost kSoundKeySearchFrom = static_cast<EditCost>(4 * kSlipCostPerNat);

// Whether the near words (likeliest first, measured without byEar) leave
// the typed word without a likely one: none, or the likeliest costs more
// than kSoundKeySearchFrom.
bool wantsSoundKeySearch(const std::vector<NearWord>& near);

// `near` for `typed` (held in letters in `scratch.typed` by nearestWords)
// with the words sharing its key measured again with byEar, all ranked
// again.
void weighNearByEar(const LexiconIndex& index, CandidateScratch& scratch, std::vector<NearWord>& near,
                    Keyboard keyboard, SpellingLanguage language);

// The candidates for `typed` (held in letters in `scratch.typed` by
// nearestWords): `near` as it was left, and the words of `keys` sharing
// the typed word's key that are not among them, all ranked again.
void joinSoundKeyWords(const LexiconIndex& index, const SoundKeyIndex& keys, CandidateScratch& scratch,
                       std::vector<NearWord>& near, Keyboard keyboard, SpellingLanguage language);

}  // namespace pairnet
