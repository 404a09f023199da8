// The cost of the edits that turn a word as intended into a word as typed,
// weighted by how people mistype.
//
// An edit that people make often costs less than one they rarely make:
// dropping one letter of a double letter, doubling a letter, swapping two
// neighbours, a vowel for another vowel, a key for a neighbouring key on
// the typist's keyboard, a letter with its accent dropped, added or
// changed, a letter written as the two a typist without its key writes (ß
// as ss, ü as ue), and a letter in the wrong case.  An edit of the first
// letter costs more, because the first letter is the one people get right
// most (except an accent: a capital's accent is often left out).  The
// distance is the least total cost of substitutions, insertions, deletions,
// letters written as two and swaps of neighbours, each letter touched by at
// most one edit (optimal string alignment).  Letters are code points
// (letters.h).
//
// Costs are integers, so that equal alignments cost exactly the same and
// rankings never depend on rounding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pairnet/keyboard.h"
#include "suggestion/letters.h"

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
  EditCost substituteAccent = 10;     // é for e, e for é, è for é
  EditCost writtenAsTwo = 10;         // ss for ß, ue for ü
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
  Letters insertsOf;              // the typed word `inserts` is for
  Keyboard insertsOn = Keyboard::kQwerty;
  Letters intended;
  Letters typed;
};

// The least cost of editing `intended` into `typed`, or a value above
// `limit` once every alignment is known to cost more than `limit`.
EditCost typingDistance(LettersView intended, LettersView typed, EditCost limit, TypingScratch& scratch,
                        Keyboard keyboard = Keyboard::kQwerty);
// The same for UTF-8 text.
EditCost typingDistance(std::string_view intended, std::string_view typed, EditCost limit, TypingScratch& scratch,
                        Keyboard keyboard = Keyboard::kQwerty);

// Whether `typed` is at most two edits (substitutions, insertions,
// deletions, swaps of neighbours, a letter written as two; case ignored)
// from `intended`.  Much cheaper than typingDistance: it decides which
// words are measured.
bool withinTwoEdits(LettersView intended, LettersView typed);
// The same for words whose letters are folded already (foldLetter).
bool withinTwoEditsFolded(LettersView intended, LettersView typed);

bool isVowel(Letter c);

// What typing `typed` for `intended` costs as one edit (0 for the same
// letter), as typingDistance prices a substitution: from a table for the
// letters of Latin-1 and Latin Extended-A, built once per layout.
EditCost substitutionCost(Letter intended, Letter typed, Keyboard keyboard);

}  // namespace pairnet
