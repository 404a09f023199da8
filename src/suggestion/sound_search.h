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
//
// A writer who spells by sound often leaves the accents off too
// ("telefone" for téléphone), and then the spelling undone holds none of
// the word's pairs with an accent.  Given the words by their plain letters
// (plain_forms.h), each spelling undone, and the typed word itself, is
// also looked up by its plain letters.  That is asked only where no near
// word is likely, as for the sound key (wantsPlainFormSearch, the same 4
// nats): a word one likely slip away leaves the plain forms unbuilt.
#pragma once

#include <vector>

#include "suggestion/candidate_search.h"
#include "suggestion/plain_forms.h"

namespace pairnet {

inline constexpr EditCost kPlainFormSearchFrom = static_cast<EditCost>(4 * kSlipCostPerNat);

// Whether `near` (likeliest first) leaves the typed word without a likely
// word: none, or the likeliest costs more than kPlainFormSearchFrom.
bool wantsPlainFormSearch(const std::vector<NearWord>& near);

// The candidates for `typed` (held in letters in `scratch.typed` by
// nearestWords): `near` as nearestWords left it, and the words one rule
// away that are not among them, by their letters or, given `plain` (built
// from `index`), by their plain letters, all ranked again.
void joinSoundWords(const LexiconIndex& index, CandidateScratch& scratch, std::vector<NearWord>& near,
                    Keyboard keyboard, SpellingLanguage language, const PlainFormIndex* plain = nullptr);

}  // namespace pairnet
