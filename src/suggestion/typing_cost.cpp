#include "suggestion/typing_cost.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "suggestion/ascii_case.h"

namespace pairnet {
namespace {

// The rows of a QWERTY keyboard, each offset by about half a key from the
// one above: keys are neighbours in the same row side by side, and across
// rows when their columns differ by at most one in the offset layout.
constexpr std::array<std::string_view, 3> kRows{"qwertyuiop", "asdfghjkl", "zxcvbnm"};

struct KeyPlace {
  int row = -1;
  int column = 0;
};

KeyPlace placeOf(char c) {
  const char key = lowerAscii(c);
  for (int row = 0; row < 3; ++row) {
    const std::size_t column = kRows[static_cast<std::size_t>(row)].find(key);
    if (column != std::string_view::npos) return {row, static_cast<int>(column)};
  }
  return {};
}

bool neighbourKeysOnKeyboard(char a, char b) {
  const KeyPlace p = placeOf(a);
  const KeyPlace q = placeOf(b);
  if (p.row < 0 || q.row < 0 || lowerAscii(a) == lowerAscii(b)) return false;
  if (p.row == q.row) return p.column - q.column == 1 || q.column - p.column == 1;
  if (p.row - q.row != 1 && q.row - p.row != 1) return false;
  // A key touches the key below it and the one below and to its left.
  const KeyPlace& upper = p.row < q.row ? p : q;
  const KeyPlace& below = p.row < q.row ? q : p;
  return below.column == upper.column || below.column == upper.column - 1;
}


// Letters that often stand for the same sound, so that one is written for
// the other.
bool soundAlike(char a, char b) {
  static constexpr std::string_view kPairs[] = {"ck", "cs", "ks", "sz", "gj", "fv", "mn", "dt", "bp"};
  for (const std::string_view pair : kPairs) {
    if ((a == pair[0] && b == pair[1]) || (a == pair[1] && b == pair[0])) return true;
  }
  return false;
}

EditCost substitutionOf(char intended, char typed, const TypingCosts& costs) {
  if (intended == typed) return 0;
  const char a = lowerAscii(intended);
  const char b = lowerAscii(typed);
  if (a == b) return costs.substituteCase + costs.perEdit;
  EditCost cost = costs.substitute;
  if (isVowel(a) && isVowel(b)) cost = std::min(cost, costs.substituteVowel);
  if (soundAlike(a, b)) cost = std::min(cost, costs.substituteSoundAlike);
  if (neighbourKeysOnKeyboard(a, b)) cost = std::min(cost, costs.substituteNeighbour);
  return cost + costs.perEdit;
}

// What substituting any byte for any other costs, worked out once: the
// keyboard lookups are too slow for the inner loop.
class SubstitutionTable {
 public:
  SubstitutionTable() {
    const TypingCosts costs;
    for (int a = 0; a < 256; ++a) {
      for (int b = 0; b < 256; ++b) {
        costs_[a * 256 + b] = substitutionOf(static_cast<char>(a), static_cast<char>(b), costs);
        neighbours_[a * 256 + b] = neighbourKeysOnKeyboard(static_cast<char>(a), static_cast<char>(b));
      }
    }
  }
  EditCost operator()(char intended, char typed) const {
    return costs_[static_cast<unsigned char>(intended) * 256u + static_cast<unsigned char>(typed)];
  }
  bool neighbours(char a, char b) const {
    return neighbours_[static_cast<unsigned char>(a) * 256u + static_cast<unsigned char>(b)];
  }

 private:
  std::array<EditCost, 256 * 256> costs_{};
  std::array<bool, 256 * 256> neighbours_{};
};

const SubstitutionTable& substitution() {
  static const SubstitutionTable table;
  return table;
}

// Drops and inserts cost what their neighbourhood makes them; computed once
// per word instead of once per cell.
void dropCosts(std::string_view word, const TypingCosts& costs, std::vector<EditCost>& out) {
  out.resize(word.size());
  for (std::size_t k = 0; k < word.size(); ++k) {
    const char c = lowerAscii(word[k]);
    const bool doubled = (k > 0 && lowerAscii(word[k - 1]) == c) || (k + 1 < word.size() && lowerAscii(word[k + 1]) == c);
    EditCost cost = (doubled ? costs.dropDouble : isVowel(c) ? costs.dropVowel : costs.drop) + costs.perEdit;
    if (k == 0) cost += costs.firstLetter;
    out[k] = cost;
  }
}

void insertCosts(std::string_view word, const TypingCosts& costs, std::vector<EditCost>& out) {
  out.resize(word.size());
  for (std::size_t k = 0; k < word.size(); ++k) {
    const char c = lowerAscii(word[k]);
    const bool hasBefore = k > 0;
    const bool hasAfter = k + 1 < word.size();
    const bool doubled = (hasBefore && lowerAscii(word[k - 1]) == c) || (hasAfter && lowerAscii(word[k + 1]) == c);
    const bool slipped =
        (hasBefore && neighbourKeys(word[k - 1], c)) || (hasAfter && neighbourKeys(word[k + 1], c));
    EditCost cost = doubled   ? costs.insertDouble
                    : slipped ? costs.insertNeighbour
                    : isVowel(c) ? costs.insertVowel
                                 : costs.insert;
    cost += costs.perEdit;
    if (k == 0) cost += costs.firstLetter;
    out[k] = cost;
  }
}

}  // namespace

bool isVowel(char c) {
  switch (lowerAscii(c)) {
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'y':
      return true;
    default:
      return false;
  }
}

bool neighbourKeys(char a, char b) { return substitution().neighbours(a, b); }

EditCost typingDistance(std::string_view intended, std::string_view typed, EditCost limit, TypingScratch& scratch) {
  const TypingCosts costs;
  const SubstitutionTable& substitute = substitution();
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
  if (scratch.insertsOf != typed) {
    insertCosts(typed, costs, inserts);
    scratch.insertsOf.assign(typed);
  }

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
    const char a = intended[i - 1];
    for (std::size_t j = 1; j <= m; ++j) {
      const char b = typed[j - 1];
      EditCost sub = substitute(a, b);
      if (i == 1 && j == 1 && sub > 0) {
        // A capital at the start is how a sentence begins, not a mistake.
        const bool capitalised = isUpperAscii(b) && a == lowerAscii(b);
        sub = capitalised ? 0 : sub + costs.firstLetter;
      }
      EditCost best = previous[j - 1] + sub;
      best = std::min(best, previous[j] + drops[i - 1]);
      best = std::min(best, current[j - 1] + inserts[j - 1]);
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

bool withinTwoEdits(std::string_view intended, std::string_view typed) {
  constexpr int kMost = 2;
  const int n = static_cast<int>(intended.size());
  const int m = static_cast<int>(typed.size());
  if (n - m > kMost || m - n > kMost) return false;
  // Only the cells within two of the diagonal can hold 2 or less; the rest
  // count as 3.  Three rows of seven cells: j - i + 3 is the column.
  constexpr int kWidth = 2 * kMost + 3;
  constexpr std::uint8_t kOver = kMost + 1;
  std::uint8_t rows[3][kWidth];
  auto cell = [&](std::uint8_t* row, int i, int j) -> std::uint8_t& { return row[j - i + kMost + 1]; };
  auto at = [&](const std::uint8_t* row, int i, int j) -> std::uint8_t {
    const int column = j - i + kMost + 1;
    if (j < 0 || column < 1 || column > kWidth - 2) return kOver;
    return row[column];
  };
  std::uint8_t* twoBack = rows[0];
  std::uint8_t* previous = rows[1];
  std::uint8_t* current = rows[2];
  for (int column = 0; column < kWidth; ++column) current[column] = kOver;
  for (int j = 0; j <= std::min(m, kMost); ++j) cell(current, 0, j) = static_cast<std::uint8_t>(j);
  std::uint8_t previousLeast = 0;
  for (int i = 1; i <= n; ++i) {
    std::swap(twoBack, previous);
    std::swap(previous, current);
    for (int column = 0; column < kWidth; ++column) current[column] = kOver;
    std::uint8_t least = kOver;
    const char a = lowerAscii(intended[static_cast<std::size_t>(i - 1)]);
    for (int j = std::max(0, i - kMost); j <= std::min(m, i + kMost); ++j) {
      int best = kOver;
      if (j == 0) {
        best = i;
      } else {
        const char b = lowerAscii(typed[static_cast<std::size_t>(j - 1)]);
        best = at(previous, i - 1, j - 1) + (a == b ? 0 : 1);
        best = std::min(best, at(previous, i - 1, j) + 1);
        best = std::min(best, at(current, i, j - 1) + 1);
        if (i > 1 && j > 1 && a == lowerAscii(typed[static_cast<std::size_t>(j - 2)]) &&
            lowerAscii(intended[static_cast<std::size_t>(i - 2)]) == b && a != b) {
          best = std::min(best, at(twoBack, i - 2, j - 2) + 1);
        }
      }
      const auto value = static_cast<std::uint8_t>(std::min<int>(best, kOver));
      cell(current, i, j) = value;
      least = std::min(least, value);
    }
    // A swap reaches back two rows: only two rows past the limit end it.
    if (least > kMost && previousLeast > kMost) return false;
    previousLeast = least;
  }
  return at(current, n, m) <= kMost;
}

}  // namespace pairnet
