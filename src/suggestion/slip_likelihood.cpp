#include "suggestion/slip_likelihood.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string_view>

#include "suggestion/ascii_case.h"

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

bool isLetter(char c) { return isLowerAscii(c) || isUpperAscii(c); }
bool isPlainVowel(char c) {
  switch (lowerAscii(c)) {
    case 'a': case 'e': case 'i': case 'o': case 'u':
      return true;
    default:
      return false;
  }
}

// The keys around each letter on a QWERTY keyboard, 'a' to 'z'.
constexpr std::array<std::string_view, 26> kKeysAround{
    "qwszx", "vghn", "xdfv", "serfcx", "wrsdf", "drtgcv", "ftyhbv", "gyujbn", "ujklo",
    "huikmn", "jiolm", "kop", "njk", "bhjm", "iklp", "ol", "wa", "edfgt",
    "awedxz", "rfgyh", "yhjki", "cfgb", "qeasd", "zsdc", "tghju", "asx"};

std::string_view soundsAlike(char lower) {
  switch (lower) {
    case 'c': return "ks";
    case 'k': return "c";
    case 's': return "cz";
    case 'z': return "s";
    case 'g': return "j";
    case 'j': return "g";
    case 'f': return "v";
    case 'v': return "f";
    case 'm': return "n";
    case 'n': return "m";
    case 'd': return "t";
    case 't': return "d";
    case 'b': return "p";
    case 'p': return "b";
    default: return "";
  }
}

std::string_view keysAround(char c) {
  const char lower = lowerAscii(c);
  return lower >= 'a' && lower <= 'z' ? kKeysAround[static_cast<std::size_t>(lower - 'a')] : std::string_view();
}

bool holds(std::string_view set, char lower) { return set.find(lower) != std::string_view::npos; }

// The chance that a slip of a class with `places` places lands on each: the
// first letter, when it is one of them, only when kept or drawn again.
void spreadOver(const std::vector<bool>& inClass, std::vector<double>& out) {
  out.assign(inClass.size(), 0);
  const auto places = static_cast<double>(std::count(inClass.begin(), inClass.end(), true));
  if (places == 0) return;
  const bool firstIn = inClass[0] && places > 1;
  const double redrawn = firstIn ? (1 - kFirstLetterKept) / places / places : 0;
  for (std::size_t k = 0; k < inClass.size(); ++k) {
    if (!inClass[k]) continue;
    out[k] = (k == 0 && firstIn ? kFirstLetterKept / places : 1 / places) + redrawn;
  }
}

struct Shape {
  std::size_t letters = 0;
  bool vowels = false;
  bool doubles = false;
  bool alike = false;
};

Shape placesOf(std::string_view word, SlipScratch& s) {
  const std::size_t n = word.size();
  std::vector<bool> letter(n), vowel(n), twice(n), alike(n), swap(n);
  Shape shape;
  for (std::size_t k = 0; k < n; ++k) {
    const char c = word[k];
    if (!isLetter(c)) continue;
    letter[k] = true;
    ++shape.letters;
    vowel[k] = isPlainVowel(c);
    twice[k] = k > 0 && lowerAscii(word[k - 1]) == lowerAscii(c);
    alike[k] = !soundsAlike(lowerAscii(c)).empty();
    swap[k] = k + 1 < n && isLetter(word[k + 1]) && lowerAscii(word[k + 1]) != lowerAscii(c);
    shape.vowels = shape.vowels || vowel[k];
    shape.doubles = shape.doubles || twice[k];
    shape.alike = shape.alike || alike[k];
  }
  spreadOver(letter, s.placeLetter);
  spreadOver(vowel, s.placeVowel);
  spreadOver(twice, s.placeDouble);
  spreadOver(alike, s.placeAlike);
  spreadOver(swap, s.placeSwap);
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
    if (isLetter(intended[k])) {
      p += kOmitDouble * s.placeDouble[k] + omitVowel * s.placeVowel[k] + omitAny * s.placeLetter[k];
    }
    s.drops[k] = kPerSlip * kOmission * p;
  }

  auto substitution = [&](std::size_t k, char a, char b) {
    const char la = lowerAscii(a);
    const char lb = lowerAscii(b);
    if (la == lb) return kPerSlip * kWrongCase * anyPlace;
    double p = unnamed;
    if (isLetter(a) && isLetter(b)) {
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
    if (isLetter(t)) {
      if (i > 0 && isLetter(intended[i - 1])) {
        const char before = lowerAscii(intended[i - 1]);
        const double place = s.placeLetter[i - 1];
        if (lt == before) p += kInsertTwice * place;
        const std::string_view around = keysAround(before);
        if (holds(around, lt)) p += kInsertNeighbour * 0.5 * place / static_cast<double>(around.size());
        if (isPlainVowel(lt)) p += kInsertVowel * place / 5;
      }
      if (i < n && isLetter(intended[i])) {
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
          isLetter(a) && isLetter(b)) {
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
