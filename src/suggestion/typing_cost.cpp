#include "suggestion/typing_cost.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "suggestion/keyboard_layout.h"
#include "suggestion/letter_case.h"

namespace pairnet {
namespace {

// Letters that often stand for the same sound, so that one is written for
// the other.
bool soundAlike(Letter a, Letter b) {
  static constexpr std::u32string_view kPairs[] = {U"ck", U"cs", U"ks", U"sz", U"gj", U"fv", U"mn", U"dt", U"bp"};
  for (const std::u32string_view pair : kPairs) {
    if ((a == pair[0] && b == pair[1]) || (a == pair[1] && b == pair[0])) return true;
  }
  return false;
}

// What a substitution's price asks of one letter.
struct LetterFacts {
  Letter folded = 0;
  Letter lower = 0;
  bool vowel = false;
  Letters around;  // the letters on the keys around it
};

LetterFacts factsOf(Letter c, Keyboard keyboard) {
  LetterFacts facts;
  facts.folded = foldLetter(c);
  facts.lower = lowerLetter(facts.folded);
  facts.vowel = isVowel(facts.folded);
  decodeLetters(keysAround(keyboard, facts.folded), facts.around);
  return facts;
}

// A letter is on a key around another's exactly when it is one of the
// letters keysAround gives (whole UTF-8 letters, each a match that starts a
// letter), but for the same letter.
EditCost substitutionOf(Letter intended, const LetterFacts& a, Letter typed, const LetterFacts& b,
                        const TypingCosts& costs) {
  if (intended == typed) return 0;
  if (a.folded == b.folded) return costs.substituteCase + costs.perEdit;
  if (differByAccentOnly(a.folded, b.folded)) return costs.substituteAccent + costs.perEdit;
  EditCost cost = costs.substitute;
  if (a.vowel && b.vowel) cost = std::min(cost, costs.substituteVowel);
  if (soundAlike(a.folded, b.folded)) cost = std::min(cost, costs.substituteSoundAlike);
  if (a.lower != b.lower && a.around.find(b.lower) != Letters::npos) cost = std::min(cost, costs.substituteNeighbour);
  return cost + costs.perEdit;
}

// What substituting any letter of Latin-1 and Latin Extended-A for any
// other costs, worked out once per layout: the keyboard lookups are too
// slow for the inner loop.
constexpr Letter kTabled = 0x180;

class SubstitutionTable {
 public:
  // substitutionOf for every cell, with the facts of each letter worked out
  // once: the table has 147,456 cells, and a search of the layout's keys
  // for each took more than the whole table takes now.
  explicit SubstitutionTable(Keyboard keyboard) : keyboard_(keyboard), costs_(kTabled * kTabled) {
    const TypingCosts costs;
    std::vector<LetterFacts> facts(kTabled);
    for (Letter c = 0; c < kTabled; ++c) facts[c] = factsOf(c, keyboard);
    for (Letter a = 0; a < kTabled; ++a) {
      for (Letter b = 0; b < kTabled; ++b) costs_[a * kTabled + b] = substitutionOf(a, facts[a], b, facts[b], costs);
    }
  }
  EditCost operator()(Letter intended, Letter typed) const {
    if (intended < kTabled && typed < kTabled) return costs_[intended * kTabled + typed];
    return substitutionOf(intended, factsOf(intended, keyboard_), typed, factsOf(typed, keyboard_), TypingCosts());
  }

 private:
  Keyboard keyboard_;
  std::vector<EditCost> costs_;
};

// Each table is built when its layout is first used, not all three: a
// table takes milliseconds, a start that suggests one word not much more.
const SubstitutionTable& substitution(Keyboard keyboard) {
  switch (keyboard) {
    case Keyboard::kQwertz: {
      static const SubstitutionTable qwertz(Keyboard::kQwertz);
      return qwertz;
    }
    case Keyboard::kAzerty: {
      static const SubstitutionTable azerty(Keyboard::kAzerty);
      return azerty;
    }
    case Keyboard::kQwerty: break;
  }
  static const SubstitutionTable qwerty(Keyboard::kQwerty);
  return qwerty;
}

// Drops and inserts cost what their neighbourhood makes them; computed once
// per word instead of once per cell.
void dropCosts(LettersView word, const TypingCosts& costs, std::vector<EditCost>& out) {
  out.resize(word.size());
  for (std::size_t k = 0; k < word.size(); ++k) {
    const Letter c = foldLetter(word[k]);
    const bool doubled =
        (k > 0 && foldLetter(word[k - 1]) == c) || (k + 1 < word.size() && foldLetter(word[k + 1]) == c);
    EditCost cost = (doubled ? costs.dropDouble : isVowel(c) ? costs.dropVowel : costs.drop) + costs.perEdit;
    if (k == 0) cost += costs.firstLetter;
    out[k] = cost;
  }
}

void insertCosts(LettersView word, Keyboard keyboard, const TypingCosts& costs, std::vector<EditCost>& out) {
  out.resize(word.size());
  for (std::size_t k = 0; k < word.size(); ++k) {
    const Letter c = foldLetter(word[k]);
    const bool hasBefore = k > 0;
    const bool hasAfter = k + 1 < word.size();
    const bool doubled = (hasBefore && foldLetter(word[k - 1]) == c) || (hasAfter && foldLetter(word[k + 1]) == c);
    const bool slipped = (hasBefore && neighbourKeys(keyboard, word[k - 1], c)) ||
                         (hasAfter && neighbourKeys(keyboard, word[k + 1], c));
    EditCost cost = doubled   ? costs.insertDouble
                    : slipped ? costs.insertNeighbour
                    : isVowel(c) ? costs.insertVowel
                                 : costs.insert;
    cost += costs.perEdit;
    if (k == 0) cost += costs.firstLetter;
    out[k] = cost;
  }
}

// Whether `first` and `second`, typed, are the two letters written for
// `intended` without its key.
bool writesAsTwo(Letter intended, Letter first, Letter second) {
  if (intended < 0x80) return false;
  const std::u32string_view two = writtenWithoutItsKey(intended);
  return !two.empty() && foldLetter(first) == two[0] && foldLetter(second) == two[1];
}

}  // namespace

bool isVowel(Letter c) {
  switch (plainLetter(c)) {
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'y':
      return true;
    default:
      return false;
  }
}

EditCost substitutionCost(Letter intended, Letter typed, Keyboard keyboard) {
  return substitution(keyboard)(intended, typed);
}

EditCost typingDistance(std::string_view intended, std::string_view typed, EditCost limit, TypingScratch& scratch,
                        Keyboard keyboard) {
  decodeLetters(intended, scratch.intended);
  decodeLetters(typed, scratch.typed);
  return typingDistance(scratch.intended, scratch.typed, limit, scratch, keyboard);
}

EditCost typingDistance(LettersView intended, LettersView typed, EditCost limit, TypingScratch& scratch,
                        Keyboard keyboard) {
  const TypingCosts costs;
  const SubstitutionTable& substitute = substitution(keyboard);
  const std::size_t n = intended.size();
  const std::size_t m = typed.size();
  const std::size_t width = m + 1;
  std::vector<EditCost>& cells = scratch.rows;
  // Three rows: two back for a swap, the one before, the current one.
  cells.resize(3 * width);
  EditCost* rows[3] = {cells.data(), cells.data() + width, cells.data() + 2 * width};
  std::vector<EditCost>& drops = scratch.drops;
  std::vector<EditCost>& inserts = scratch.inserts;
  dropCosts(intended, costs, drops);
  // Every candidate is measured against the same typed word.
  if (scratch.insertsOf != typed || scratch.insertsOn != keyboard) {
    insertCosts(typed, keyboard, costs, inserts);
    scratch.insertsOf.assign(typed);
    scratch.insertsOn = keyboard;
  }
  const EditCost asTwo = costs.writtenAsTwo + costs.perEdit;

  EditCost* current = rows[0];
  current[0] = 0;
  for (std::size_t j = 1; j <= m; ++j) current[j] = current[j - 1] + inserts[j - 1];
  EditCost* previous = rows[2];
  EditCost* twoBack = rows[1];
  EditCost previousLeast = 0;
  for (std::size_t i = 1; i <= n; ++i) {
    std::swap(twoBack, previous);
    std::swap(previous, current);
    // Now previous holds row i - 1 and twoBack row i - 2.
    current[0] = previous[0] + drops[i - 1];
    EditCost rowLeast = current[0];
    const Letter a = intended[i - 1];
    for (std::size_t j = 1; j <= m; ++j) {
      const Letter b = typed[j - 1];
      EditCost sub = substitute(a, b);
      if (i == 1 && j == 1 && sub > 0) {
        // A capital at the start is how a sentence begins, not a mistake;
        // an accent is left off a capital as often as off any letter.
        const Letter lower = lowerLetter(b);
        sub = lower == a ? 0 : substitute(a, lower) + (differByAccentOnly(a, lower) ? 0 : costs.firstLetter);
      }
      EditCost best = previous[j - 1] + sub;
      best = std::min(best, previous[j] + drops[i - 1]);
      best = std::min(best, current[j - 1] + inserts[j - 1]);
      if (j > 1 && writesAsTwo(a, typed[j - 2], b)) best = std::min(best, previous[j - 2] + asTwo);
      if (i > 1 && j > 1 && a == typed[j - 2] && intended[i - 2] == b && a != b) {
        const EditCost swap = costs.swap + costs.perEdit + (i == 2 ? costs.firstLetter / 2 : 0);
        best = std::min(best, twoBack[j - 2] + swap);
      }
      current[j] = best;
      rowLeast = std::min(rowLeast, best);
    }
    // A swap reaches back two rows: only two rows past the limit end it.
    if (rowLeast > limit && previousLeast > limit) return limit + 1;
    previousLeast = rowLeast;
  }
  return current[m];
}

bool withinTwoEdits(LettersView intended, LettersView typed) {
  Letters a(intended);
  Letters b(typed);
  for (Letter& c : a) c = foldLetter(c);
  for (Letter& c : b) c = foldLetter(c);
  return withinTwoEditsFolded(a, b);
}

namespace {

// Whether `typed` is at most `edits` edits from `intended`, both folded.
// Letters the two words begin or end with alike are never worth an edit
// (matching them costs nothing, and no edit that uses one of them does
// better), so they are passed over and only the first letter that differs
// branches, into each edit that can begin there.  With two edits that is at
// most 31 small steps, against a table for every pair of words measured.
bool withinEdits(LettersView intended, LettersView typed, int edits) {
  std::size_t n = intended.size();
  std::size_t m = typed.size();
  // Passing over letters alike leaves the lengths' gap as it is: a branch
  // that cannot close it ends before it reads a letter.
  const std::size_t gap = n > m ? n - m : m - n;
  if (gap > static_cast<std::size_t>(edits)) return false;
  std::size_t from = 0;
  while (from < n && from < m && intended[from] == typed[from]) ++from;
  while (n > from && m > from && intended[n - 1] == typed[m - 1]) --n, --m;
  const LettersView a = intended.substr(from, n - from);
  const LettersView b = typed.substr(from, m - from);
  if (a.empty() || b.empty()) return true;
  if (edits == 0) return false;
  if (edits == 1) {
    // Both words now differ in their first and in their last letters, so
    // one edit is enough only when it spans what is left: a letter for a
    // letter, two neighbours swapped, or a letter written as two.  (The
    // branches below would find the same, each after another pass.)
    if (a.size() == 1) return b.size() == 1 || (b.size() == 2 && writesAsTwo(a[0], b[0], b[1]));
    return a.size() == 2 && b.size() == 2 && a[0] == b[1] && a[1] == b[0];
  }
  const int left = edits - 1;
  if (withinEdits(a.substr(1), b.substr(1), left)) return true;  // a letter for another
  if (withinEdits(a.substr(1), b, left)) return true;            // a letter left out
  if (withinEdits(a, b.substr(1), left)) return true;            // a letter typed
  if (a.size() > 1 && b.size() > 1 && a[0] == b[1] && a[1] == b[0] && withinEdits(a.substr(2), b.substr(2), left)) {
    return true;  // neighbours swapped
  }
  return b.size() > 1 && writesAsTwo(a[0], b[0], b[1]) && withinEdits(a.substr(1), b.substr(2), left);
}

}  // namespace

bool withinTwoEditsFolded(LettersView intended, LettersView typed) { return withinEdits(intended, typed, 2); }

}  // namespace pairnet
