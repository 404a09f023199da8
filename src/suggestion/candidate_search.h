// Finding the known words nearest to a typed word.
//
// Letters are code points (letters.h), and a letter written as two (ss for
// ß) is one edit.  Candidates are the words that share enough letter pairs with the typed
// word to be within two edits of it: an edit spoils at most three of the
// typed word's pairs (a swap of neighbours does) and shifts the rest by at
// most one place, so a word two edits away still holds all but six of them,
// each at most two places from where the typed word has it.  The typed
// word's pairs that the words of a length in reach hold least often near
// their place find every such word through the pair index; words whose
// letters rule them out by their kinds alone (letter_signature.h) are
// passed over there, before their letters are read; those
// that hold enough pairs are checked to be within two edits, those within
// the typing distance's limit are in reach, and the slip model
// (slip_likelihood.h) ranks them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "suggestion/lexicon_index.h"
#include "suggestion/near_pairs.h"
#include "suggestion/place_bounds.h"
#include "suggestion/slip_likelihood.h"
#include "suggestion/typing_cost.h"

namespace pairnet {

// The greatest typing distance a suggestion may have: any two edits, one of
// them of the first letter.
inline constexpr EditCost kSuggestionLimit = 2 * (TypingCosts().insert + TypingCosts().perEdit) +
                                            TypingCosts().firstLetter;

struct NearWord {
  WordId id = 0;
  EditCost cost = 0;    // rankingCost: how unlikely the typed word is as a slip of this one
  EditCost typing = 0;  // typingDistance
  std::uint16_t sharedPairs = 0;  // distinct pairs shared with the typed word
  std::uint16_t pairs = 0;        // distinct pairs of the word
  bool far = false;               // found beyond two edits (far_search.h)
};

// The cost a candidate ranks by, from the slip cost of the typed word from
// it: the one place where anything known of the word itself (how common it
// is) would join the slip model.
inline EditCost rankingCost(const LexiconIndex& /*index*/, WordId /*id*/, EditCost slip) { return slip; }

// The far words of a typed word, as the far search took them before
// measuring: the word and the distinct pairs it shares with the typed word.
struct FarWord {
  WordId id;
  std::uint16_t shared;
};

// Which words of an index are candidates for a typed word depends on its
// letters without case alone: "Teh" and "teh" have the same ones, and only
// the slip and typing costs, measured as typed, tell the two apart.  A
// scratch that remembers (CandidateScratch::remember) keeps the last typed
// word's candidates, so that the search of a capitalised word followed by
// that of its lower case finds them once.
struct RememberedCandidates {
  const LexiconIndex* index = nullptr;  // null: nothing remembered
  Letters folded;                       // the typed word without case
  std::vector<WordId> nearIds;          // within two edits, case aside
  bool farDone = false;
  std::vector<FarWord> far;             // the far search's words, when farDone
};

// Per-caller scratch: one per thread.
struct CandidateScratch {
  // Whether the last search's candidates are kept for the next typed word
  // with the same letters without case.  Only for a scratch used with one
  // index for as long as that index lives (a Suggester's own): the index is
  // known by its address.
  bool remember = false;
  RememberedCandidates last;
  Letters typed;
  Letters word;
  Letters foldedTyped;  // without case (foldLetter)
  Letters foldedWord;
  std::vector<std::uint8_t> seen;  // per word of the index
  std::vector<WordId> touched;
  std::vector<WordId> wordsTouched;  // room for every word of the index once (far search)
  std::vector<std::uint8_t> inReach;  // per place read: whether its word's letter kinds are in reach
  std::vector<std::uint32_t> marked;  // the places of allPlaces whose words' letter kinds are in reach
  NearPairs nearPairs;                // the typed word's pairs, numbered
  std::vector<PairKey> typedKeys;  // the typed word's pair at each place
  std::vector<std::uint32_t> order;
  std::vector<std::span<const PairPlace>> placeLists;  // per place of the typed word and length in reach
  // Those of placeLists the near search reads, each with the number of its
  // length (0 for the shortest in reach).
  std::vector<std::pair<std::span<const PairPlace>, std::size_t>> rangesRead;
  PlaceBounds placeBounds;        // kept only by a scratch that remembers (its index's)
  std::vector<std::uint64_t> commonBits;  // per distinct pair of the typed word: its common-pair bit (far search)
  // Per distinct pair of the typed word: whether words are found through
  // its list (far search).
  std::vector<std::uint8_t> findingPairs;
  std::vector<PairKey> typedPairs;
  std::vector<PairKey> wordPairs;
  std::vector<PairKey> wordKeys;
  std::vector<WordId> soundWords;  // the sound search's words (sound_search.h)
  Letters soundSpelling;
  Letters plainSpelling;  // the sound search's spelling without accents
  Letters plainWord;
  std::string keyPlain;  // the sound keys of the typed word and a word (sound_key_search.h)
  std::string typedKey;
  std::string wordKey;
  TypingScratch typing;
  SlipScratch slip;
  std::vector<std::uint16_t> sharedWith;  // per word of the index: distinct pairs shared, the last counted (far search)
};

// Every word of `index` within two edits and kSuggestionLimit of `typed`,
// likeliest first: by slip cost, then by typing distance, then by the share of both words' pairs they have in common, then
// by length closest to the typed word's, then by index order.  Appends to
// `out` (cleared first).
void nearestWords(const LexiconIndex& index, std::string_view typed, CandidateScratch& scratch,
                  std::vector<NearWord>& out, Keyboard keyboard = Keyboard::kQwerty,
                  SpellingLanguage language = SpellingLanguage::kEnglish);

// How two near words of one index rank for a typed word of `typedLength`
// letters and `typedPairs` distinct pairs: below 0 when `a` comes first, above
// when `b` does, 0 when nothing but their ids tells them apart.
int compareNear(const NearWord& a, std::size_t aLength, const NearWord& b, std::size_t bLength,
                std::size_t typedLength, std::size_t typedPairs);

// Whether `a` ranks before `b`: compareNear, then the lower id.
bool ranksBefore(const NearWord& a, std::size_t aLength, const NearWord& b, std::size_t bLength,
                 std::size_t typedLength, std::size_t typedPairs);

// Sorts `near`, words of `index`, by ranksBefore.
void sortNear(const LexiconIndex& index, std::vector<NearWord>& near, std::size_t typedLength,
              std::size_t typedPairs);

// The words `found` (scratch.soundWords or the like, emptied of `near`'s
// words here) join `near` for the typed word in `scratch.typed`, measured
// with `options` and marked `far`, and all are ranked again: how the
// searches beyond two edits by spellings (sound_search.h, sound_key_search.h)
// hand their words to the rest.
void joinFoundWords(const LexiconIndex& index, CandidateScratch& scratch, std::vector<WordId>& found,
                    std::vector<NearWord>& near, const SlipOptions& options);

}  // namespace pairnet
