// Words one spelling by sound from the typed word: "bato" for "bateau".
//
// The near search (candidate_search.h) reaches two edits, and the far search
// (far_search.h) runs only when no near word is likely; a word spelt by
// sound with one rule can be three edits away ("eau" written "o") while a
// plain word one edit away ("bat") keeps the far search from running.  So
// each rule of the language (sound_spellings.h) is undone at each place of
// the typed word where the rule's typed spelling stands (at the start or
// the end only, for a rule of the start or the end), and the words that
// then read as the typed word does, case aside, join the near words,
// measured with the spellings by sound like them and marked `far` (found
// beyond two edits).  A spelling undone is looked up through the places of
// one pair of it, in words of its length: the search costs a few lookups a
// rule the typed word offers.  The Suggester runs it for French and German
// only; English words spelt by sound are found by their sound key
// (sound_key_search.h), which reaches those rewritten in several places.
#pragma once

#include <vector>

#include "suggestion/candidate_search.h"

namespace pairnet {

// The candidates for `typed` (held in letters in `scratch.typed` by
// nearestWords): `near` as nearestWords left it, and the words one rule
// away that are not among them, all ranked again.
void joinSoundWords(const LexiconIndex& index, CandidateScratch& scratch, std::vector<NearWord>& near,
                    Keyboard keyboard, SpellingLanguage language);

}  // namespace pairnet
