// How likely a typed word is as a slip of an intended word.
//
// The typing distance (typing_cost.h) says which words are within reach; it
// takes the cheapest way from one word to the other and prices each edit the
// same in every word.  Ranking the words within reach asks a finer question:
// of all the ways a person meaning `intended` ends up typing `typed`, how
// likely are they together?  This unit answers it with an explicit model of
// slips, summed over every alignment of the two words (the forward
// algorithm), so that two ways to the same typed word ("ll" losing either
// "l") both count.
//
// The model: a misspelt word holds one slip (80%) or two (20%).  A slip is
// an omission (35%), a substitution (28%), an insertion (25%) or a swap of
// two neighbouring letters (12%), and within each kind:
//   omission      one letter of a double letter 30%, a vowel 35%, any letter 35%
//   substitution  a vowel for a vowel 45%, a neighbouring key 40%, a letter
//                 that sounds alike (c/k/s, s/z, g/j, f/v, m/n, d/t, b/p)
//                 10%, any other letter 5%
//   insertion     a letter typed twice 45%, a key beside a letter typed next
//                 to it 35%, a vowel after a letter 20%
// These follow the shape that studies of typed misspellings report (omissions
// first, swaps last; slips cluster on double letters, vowels and neighbouring
// keys); bench/make_dev_set draws its misspellings from the same figures.
// A slip of one class falls on each place of the word that the class can
// touch alike, except the first letter, which people seldom get wrong: so a
// given slip is less likely in a word that offers it more places.  Slips the
// model does not name (an apostrophe dropped, a letter in the wrong case, a
// stray key far from its neighbours) keep a small probability, so that every
// typed word has some likelihood from every word.
//
// Letters are code points (letters.h).  An accent dropped, added or changed
// is a class of its own, priced apart from the classes above so that a word
// without accents costs what it did: dropping the accent of one of the
// intended word's accented letters is 90% as likely as a substitution
// slip itself (70% of those drop it, the rest write another accent; typists
// leave accents out more than any other letter), and so is writing an
// accented letter as the two letters used without its key (ss for ß, ue
// for ü), and so is ß written for ss, as the old German spelling has it
// ("daß", "muß").  An accent added to a plain letter is rarer (a tenth as
// likely).
// Neighbouring keys are those of the typist's layout.  With `bySound`, a
// spelling by sound (sound_spellings.h, the rules of `language`) is one
// more class of slip, a tenth as likely as the slips of the hand together
// (about one misspelling in ten is spelt by ear, in Mitton's studies of
// English spelling errors), spread over the rules and places the intended
// word offers by each rule's chance, the first letter seldom, as for any
// slip, unless the rule is one of a word's start (a silent h).  A rule of a
// word's start or end holds only where both words start or end.  Spread, not added per place: a
// word is not made likelier by offering many ("ss" offers four rules), and
// a typing slip that happens to read like a rule ("untill") keeps its own
// likelihood nearly alone.
// In English, with byEar, when both words have one sound key
// (sound_keys.h), the typed word may also have been written wholly by ear
// (3 misspellings in a hundred), a spelling by sound then as likely as each
// slip of the hand and each further one as likely as the first: the two
// ways are added.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pairnet/keyboard.h"
#include "pairnet/spelling_language.h"
#include "suggestion/letters.h"

#include "suggestion/typing_cost.h"

namespace pairnet {

// A set of ASCII bytes, one bit each.
struct AsciiSet {
  std::uint64_t low = 0;   // bytes 0 to 63
  std::uint64_t high = 0;  // bytes 64 to 127
};

// What the slip classes ask of one letter, looked up once per letter of a
// word instead of once per cell of the table.
struct SlipLetter {
  Letter letter = 0;    // as written
  Letter folded = 0;    // foldLetter
  bool wordLetter = false;
  bool vowel = false;   // a plain vowel, case aside
  bool upper = false;   // isUpperLetter
};

// What a place of the intended word offers each slip that touches it: the
// keys around its letter and the share of each class's chance that falls
// on it, each worked out as the table would in every cell.
struct SlipPlace {
  std::string_view around;  // the keys around the letter
  AsciiSet aroundAscii;     // their ASCII bytes
  double aroundCount = 0;
  AsciiSet alike;           // the letters that sound alike
  double alikeCount = 0;
  double drop = 0;          // the letter left out
  double subVowel = 0;      // a vowel for this vowel
  double subNeighbour = 0;  // a key around it for it
  double subAlike = 0;      // a letter that sounds alike for it
  double subAny = 0;        // any letter for it
  double insertTwice = 0;   // it typed twice
  double insertBeside = 0;  // a key around it typed next to it
  double insertVowel = 0;   // a vowel typed after it
};

// The keys around each ASCII letter on one layout, with what the table asks
// of them, and the letters that sound alike: looked up once per scratch and
// layout.
struct SlipKeys {
  std::string_view around;
  AsciiSet ascii;
  double count = 0;
  AsciiSet alike;
  double alikeCount = 0;
};

// A typed word shorter than this has the places where each sound rule may
// end in one word of bits (SlipScratch::typedEnds).
inline constexpr std::size_t kSlipEndBits = 64;

// Scratch for slipCost, reused from call to call (one per thread).
struct SlipScratch {
  std::vector<double> cells;
  std::vector<std::uint32_t> rulesEnding;  // per place of the intended word: the sound rules that end there
  std::vector<std::uint64_t> rulesEndingAt;  // per rule of rulesEnding: its typedEnds
  std::vector<std::uint32_t> rulesBegin;
  std::vector<double> placeAccent;
  std::vector<SlipLetter> intendedLetters;
  std::vector<SlipLetter> typedLetters;
  Letters typedLettersOf;  // the typed word typedLetters hold: every candidate is measured against the same one
  // Per sound rule of `typedHoldsFor`: whether the typed word (typedLettersOf,
  // without case) holds the rule's typed spelling where the rule applies.
  // Asked of every rule an intended word offers, which is the same answer
  // for every candidate.
  std::vector<std::uint8_t> typedHolds;
  // Per sound rule, for a typed word of fewer than kSlipEndBits letters: bit
  // j set where the rule's typed spelling ends at place j, where the rule
  // applies.  For a longer one every bit is set and the table compares.
  std::vector<std::uint64_t> typedEnds;
  bool typedHoldsKnown = false;
  SpellingLanguage typedHoldsFor = SpellingLanguage::kEnglish;
  std::string typedKey;  // the sound key of typedLettersOf (sound_keys.h), once asked
  std::string intendedKey;
  std::string keyLetters;
  bool typedKeyKnown = false;
  std::vector<SlipPlace> places;
  bool keysKnown = false;  // keys holds the layout keysOn
  Keyboard keysOn = Keyboard::kQwerty;
  std::array<SlipKeys, 128> keys;
  Letters intended;
  Letters typed;
  Letters folded;       // the intended word without case (foldLetter)
  Letters foldedTyped;  // the typed word without case
  std::vector<double> placeLetter; // the chance a letter-wide slip picks each place
  std::vector<double> placeVowel;
  std::vector<double> placeDouble;
  std::vector<double> placeAlike;
  std::vector<double> placeSwap;
};

// The unit of slipCost: 1/64 of a natural logarithm.
inline constexpr double kSlipCostPerNat = 64;

// -ln P(typed | intended) in 1/64 nats, rounded to the nearest integer: the
// lower, the likelier `typed` is as a misspelling of `intended`.  Letter case
// is compared as typed, except that a capital first letter costs nothing (a
// sentence's start).
struct SlipOptions {
  Keyboard keyboard = Keyboard::kQwerty;
  bool bySound = false;
  SpellingLanguage language = SpellingLanguage::kEnglish;  // whose spellings by sound
  // With bySound, in English: whether the typed word may also have been
  // written wholly by ear (above).  Asked only where the by-ear words are
  // sought (sound_key_search.h): elsewhere a likely near word is already
  // there, and the second pass would be paid for nothing.
  bool byEar = false;
};

EditCost slipCost(LettersView intended, LettersView typed, SlipScratch& scratch, const SlipOptions& options = {});
// P(typed | intended) itself, the value slipCost rounds.
double slipLikelihood(LettersView intended, LettersView typed, SlipScratch& scratch, const SlipOptions& options = {});
// The same for UTF-8 text.
EditCost slipCost(std::string_view intended, std::string_view typed, SlipScratch& scratch,
                  const SlipOptions& options = {});

}  // namespace pairnet
