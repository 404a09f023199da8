// Words three or more edits from the typed word: long words with several
// slips, and words spelt by sound ("acomodashun").
//
// The near search (candidate_search.h) reaches two edits.  When it finds
// nothing likely, the words that share the most distinct letter pairs with
// the typed word (the idea the network's own rating rests on), counted
// through the pair index (found through all but the longest lists the
// share a far word needs allows to pass over, whose pairs the words found
// count from their bits, for the lexicon's commonest pairs, or from the
// list, read for those words alone) and taken by the share of both
// words' pairs they have in common, are measured by the slip model with the
// spellings by sound (sound_spellings.h), as the near words are, and join
// the near words.  Only when the near search finds nothing likely: most
// typed words are near a word, and the far search costs a walk over the
// postings of most pairs of the typed word.
#pragma once

#include <string_view>
#include <vector>

#include "suggestion/candidate_search.h"

namespace pairnet {

// Whether the near words (likeliest first) leave the typed word without a
// likely one: none, or the likeliest costs more than kFarSearchFrom.
inline constexpr EditCost kFarSearchFrom = static_cast<EditCost>(9 * kSlipCostPerNat);
bool wantsFarSearch(const std::vector<NearWord>& near);

// The candidates for `typed` (held in letters in `scratch.typed` by
// nearestWords): `near` as nearestWords left it, and, when wantsFarSearch,
// the far words joined to them, measured with the spellings by sound, all
// ranked again.  Far words are marked `far`.  A scratch that remembers
// (candidate_search.h) keeps the far words found for the letters without
// case, and measures them again for the same word in another case.
void joinFarWords(const LexiconIndex& index, CandidateScratch& scratch, std::vector<NearWord>& near,
                  Keyboard keyboard, SpellingLanguage language = SpellingLanguage::kEnglish);

}  // namespace pairnet
