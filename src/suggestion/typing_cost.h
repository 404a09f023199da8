// The cost of the edits that turn a word as intended into a word as typed,
// weighted by how people mistype.
//
// An edit that people make often costs less than one they rarely make:
// dropping one letter of a double letter, doubling a letter, swapping two
// neighbours, a vowel for another vowel, a key for a neighbouring key on a
// QWERTY keyboard, and a letter in the wrong case.  An edit of the first
// letter costs more, because the first letter is the one people get right
// most.  The distance is the least total cost of substitutions, insertions,
// deletions and swaps of neighbours, each letter touched by at most one swap
// (optimal string alignment).
//
// Costs are integers, so that equal alignments cost exactly the same and
// rankings never depend on rounding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pairnet {

using EditCost = std::int32_t;

// The cost of one edit, by kind, in quarters of a natural logarithm: an
// edit of cost c is taken for about e^(-c/4) times as likely as none.  The
// values follow how often each kind of slip happens at one place of a word
// (dropping a letter of a double letter or a vowel is common, typing a
// stray letter that is no neighbour of its neighbours is rare).
struct TypingCosts {
  EditCost substitute = 38;
  EditCost substituteVowel = 18;      // a vowel for a vowel
  EditCost substituteSoundAlike = 21; // c/k/s, s/z, g/j, f/v, m/n, d/t, b/p
  EditCost substituteNeighbour = 24;  // a neighbouring key
  EditCost substituteCase = 4;        // the same letter in the other case
  EditCost drop = 17;                 // a letter of the intended word missing
  EditCost dropDouble = 12;           // one letter of a double letter missing
  EditCost dropVowel = 12;
  EditCost insert = 40;               // a letter typed that is not intended
  EditCost insertDouble = 17;         // a letter typed twice
  EditCost insertNeighbour = 28;      // a neighbouring key of a letter beside it
  EditCost insertVowel = 27;
  EditCost swap = 16;                 // two neighbours swapped
  EditCost firstLetter = 8;           // added to an edit of the first letter
  EditCost perEdit = 6;               // added to every edit: one slip is likelier than two
};

// Scratch rows for typingDistance, reused from call to call.
struct TypingScratch {
  std::vector<EditCost> rows;
  std::vector<EditCost> drops;    // per letter of the intended word
  std::vector<EditCost> inserts;  // per letter of the typed word
  std::string insertsOf;          // the typed word `inserts` is for
};

// The least cost of editing `intended` into `typed`, or a value above
// `limit` once every alignment is known to cost more than `limit`.
EditCost typingDistance(std::string_view intended, std::string_view typed, EditCost limit, TypingScratch& scratch);

// Whether `typed` is at most two edits (substitutions, insertions,
// deletions, swaps of neighbours, letter case ignored) from `intended`.
// Much cheaper than typingDistance: it decides which words are measured.
bool withinTwoEdits(std::string_view intended, std::string_view typed);

// Whether two keys are neighbours on a QWERTY keyboard (ASCII letters, any case).
bool neighbourKeys(char a, char b);
bool isVowel(char c);

}  // namespace pairnet
