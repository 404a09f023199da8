#include "suggestion/slip_likelihood.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

#include "suggestion/ascii_case.h"
#include "suggestion/slip_letters.h"

namespace pairnet {
namespace {

// How a misspelling's slips are spread over kinds and classes.
constexpr double kOneSlip = 0.8;
constexpr double kTwoSlips = 0.2;
constexpr double kOmission = 0.35, kSubstitution = 0.28, kInsertion = 0.25, kSwap = 0.12;
constexpr double kOmitDouble = 0.30, kOmitVowel = 0.35, kOmitAny = 0.35;
constexpr double kSubVowel = 0.45, kSubNeighbour = 0.40, kSubSoundAlike = 0.10, kSubAny = 0.05;
constexpr double kInsertTwice = 0.45, kInsertNeighbour = 0.35, kInsertVowel = 0.20;
// Slips the model does not name: a letter in the other case, an edit of a
// byte that is no ASCII letter (an apostrophe, a letter past ASCII), a stray
// key that is no neighbour.
constexpr double kWrongCase = 0.05;
constexpr double kUnnamed = 0.01;
// A slip that lands on the first letter is kept this often; otherwise the
// place is drawn again.
constexpr double kFirstLetterKept = 0.15;

bool holds(std::string_view set, char lower) { return set.find(lower) != std::string_view::npos; }

// `places` holds 1 at each place a slip of one class can touch and 0
// elsewhere; it becomes the chance that the slip lands on each: the first
// letter, when it is one of them, only when kept or drawn again.  Returns
// how many places there are.
std::size_t spreadOver(std::vector<double>& places) {
  const auto count = static_cast<std::size_t>(std::count(places.begin(), places.end(), 1.0));
  if (count == 0) return 0;
  const auto n = static_cast<double>(count);
  const bool firstIn = places[0] == 1.0 && count > 1;
  const double redrawn = firstIn ? (1 - kFirstLetterKept) / n / n : 0;
  for (std::size_t k = 0; k < places.size(); ++k) {
    if (places[k] == 0.0) continue;
    places[k] = (k == 0 && firstIn ? kFirstLetterKept / n : 1 / n) + redrawn;
  }
  return count;
}

// How many places of the word each class of slip can touch.
struct Shape {
  std::size_t letters = 0;
  std::size_t vowels = 0;
  std::size_t doubles = 0;
  std::size_t alike = 0;
};

Shape placesOf(std::string_view word, SlipScratch& s) {
  const std::size_t n = word.size();
  for (std::vector<double>* places : {&s.placeLetter, &s.placeVowel, &s.placeDouble, &s.placeAlike, &s.placeSwap}) {
    places->assign(n, 0.0);
  }
  for (std::size_t k = 0; k < n; ++k) {
    const char c = word[k];
    if (!isAsciiLetter(c)) continue;
    s.placeLetter[k] = 1;
    s.placeVowel[k] = isPlainVowel(c) ? 1 : 0;
    s.placeDouble[k] = k > 0 && lowerAscii(word[k - 1]) == lowerAscii(c) ? 1 : 0;
    s.placeAlike[k] = soundsAlike(c).empty() ? 0 : 1;
    s.placeSwap[k] = k + 1 < n && isAsciiLetter(word[k + 1]) && lowerAscii(word[k + 1]) != lowerAscii(c) ? 1 : 0;
  }
  Shape shape;
  shape.letters = spreadOver(s.placeLetter);
  shape.vowels = spreadOver(s.placeVowel);
  shape.doubles = spreadOver(s.placeDouble);
  shape.alike = spreadOver(s.placeAlike);
  spreadOver(s.placeSwap);
  return shape;
}

// The chance of a slip that picks any place of the word alike.
double perPlace(const Shape& shape) { return 1 / static_cast<double>(std::max<std::size_t>(shape.letters, 1)); }

}  // namespace

EditCost slipCost(std::string_view intended, std::string_view typed, SlipScratch& s) {
  const std::size_t n = intended.size();
  const std::size_t m = typed.size();
  const Shape shape = placesOf(intended, s);
  // A class the word offers no place for hands its share to the next.
  double omitVowel = kOmitVowel, omitAny = kOmitAny;
  if (!shape.doubles) omitVowel += kOmitDouble;
  if (!shape.vowels) omitAny += omitVowel;
  double subNeighbour = kSubNeighbour;
  if (!shape.vowels) subNeighbour += kSubVowel;
  if (!shape.alike) subNeighbour += kSubSoundAlike;
  const double anyPlace = perPlace(shape);
  // A slip no class names, on any byte: a hundredth of a named one.
  const double unnamed = kUnnamed * anyPlace;
  // Each slip on a path weighs kPerSlip, and the sum is scaled at the end so
  // that one slip weighs kOneSlip: two slips then weigh kOneSlip * kPerSlip,
  // which is kTwoSlips once for each order they can come in.
  constexpr double kPerSlip = 0.5;

  s.drops.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    double p = unnamed;
    if (isAsciiLetter(intended[k])) {
      p += kOmitDouble * s.placeDouble[k] + omitVowel * s.placeVowel[k] + omitAny * s.placeLetter[k];
    }
    s.drops[k] = kPerSlip * kOmission * p;
  }

  auto substitution = [&](std::size_t k, char a, char b) {
    const char la = lowerAscii(a);
    const char lb = lowerAscii(b);
    if (la == lb) return kPerSlip * kWrongCase * anyPlace;
    double p = unnamed;
    if (isAsciiLetter(a) && isAsciiLetter(b)) {
      if (isPlainVowel(la) && isPlainVowel(lb)) p += kSubVowel * s.placeVowel[k] / 4;
      const std::string_view around = keysAround(la);
      if (holds(around, lb)) p += subNeighbour * s.placeLetter[k] / static_cast<double>(around.size());
      const std::string_view alike = soundsAlike(la);
      if (holds(alike, lb)) p += kSubSoundAlike * s.placeAlike[k] / static_cast<double>(alike.size());
      p += kSubAny * s.placeLetter[k] / 25;
      if (isUpperAscii(a) != isUpperAscii(b)) p *= kWrongCase;
    }
    return kPerSlip * kSubstitution * p;
  };

  // `t` typed with `i` letters of the intended word behind it.
  auto insertion = [&](std::size_t i, char t) {
    const char lt = lowerAscii(t);
    double p = unnamed;
    if (isAsciiLetter(t)) {
      if (i > 0 && isAsciiLetter(intended[i - 1])) {
        const char before = lowerAscii(intended[i - 1]);
        const double place = s.placeLetter[i - 1];
        if (lt == before) p += kInsertTwice * place;
        const std::string_view around = keysAround(before);
        if (holds(around, lt)) p += kInsertNeighbour * 0.5 * place / static_cast<double>(around.size());
        if (isPlainVowel(lt)) p += kInsertVowel * place / 5;
      }
      if (i < n && isAsciiLetter(intended[i])) {
        const std::string_view around = keysAround(intended[i]);
        if (holds(around, lt)) p += kInsertNeighbour * 0.5 * s.placeLetter[i] / static_cast<double>(around.size());
      }
    }
    return kPerSlip * kInsertion * p;
  };

  // The forward algorithm over three rows (a swap reaches two back).
  const std::size_t width = m + 1;
  s.cells.assign(3 * width, 0.0);
  double* twoBack = s.cells.data();
  double* previous = s.cells.data() + width;
  double* current = s.cells.data() + 2 * width;
  current[0] = 1;
  for (std::size_t j = 1; j <= m; ++j) current[j] = current[j - 1] * insertion(0, typed[j - 1]);
  for (std::size_t i = 1; i <= n; ++i) {
    std::swap(twoBack, previous);
    std::swap(previous, current);
    const char a = intended[i - 1];
    current[0] = previous[0] * s.drops[i - 1];
    for (std::size_t j = 1; j <= m; ++j) {
      const char b = typed[j - 1];
      // A capital at the start is how a sentence begins, not a slip.
      const bool same = a == b || (i == 1 && j == 1 && isUpperAscii(b) && a == lowerAscii(b));
      double sum = previous[j - 1] * (same ? 1.0 : substitution(i - 1, a, b));
      sum += previous[j] * s.drops[i - 1];
      sum += current[j - 1] * insertion(i, b);
      if (i > 1 && j > 1 && lowerAscii(a) == lowerAscii(typed[j - 2]) &&
          lowerAscii(intended[i - 2]) == lowerAscii(b) && lowerAscii(a) != lowerAscii(b) &&
          isAsciiLetter(a) && isAsciiLetter(b)) {
        sum += twoBack[j - 2] * kPerSlip * kSwap * s.placeSwap[i - 2];
      }
      current[j] = sum;
    }
  }
  const double likelihood = current[m] * (kOneSlip / kPerSlip);
  static_assert(kOneSlip * kPerSlip == 2 * kTwoSlips, "two slips, in either order");
  if (!(likelihood > 0)) return INT_MAX / 2;
  const double cost = std::round(-std::log(likelihood) * kSlipCostPerNat);
  return static_cast<EditCost>(std::clamp(cost, 0.0, static_cast<double>(INT_MAX / 2)));
}

}  // namespace pairnet
