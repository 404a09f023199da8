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
// Costs are integers in tenths of a plain edit, so that equal alignments
// cost exactly the same and rankings never depend on rounding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pairnet {

using EditCost = std::int32_t;

inline constexpr EditCost kPlainEdit = 10;

// The cost of one edit, by kind.
struct TypingCosts {
  EditCost substitute = kPlainEdit;
  EditCost substituteVowel = 6;     // a vowel for a vowel
  EditCost substituteNeighbour = 6; // a neighbouring key
  EditCost substituteCase = 1;      // the same letter in the other case
  EditCost drop = kPlainEdit;       // a letter of the intended word missing
  EditCost dropDouble = 4;          // one letter of a double letter missing
  EditCost dropVowel = 8;
  EditCost insert = kPlainEdit;     // a letter typed that is not intended
  EditCost insertDouble = 4;        // a letter typed twice
  EditCost insertNeighbour = 7;     // a neighbouring key of a letter beside it
  EditCost swap = 6;                // two neighbours swapped
  EditCost firstLetter = 4;         // added to an edit of the first letter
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
