// The slip model's likelihood as first written: every fact of a letter
// looked up again in every cell of the table, every rule of the sound
// spellings tried at every place, fresh tables each call.
#include "support/plain_slip_cost.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "suggestion/keyboard_layout.h"
#include "suggestion/letter_case.h"
#include "suggestion/slip_letters.h"
#include "suggestion/sound_keys.h"
#include "suggestion/sound_spellings.h"

namespace pairnet::plain {
namespace {

// A set of ASCII bytes, one bit each.
struct AsciiBytes {
  std::uint64_t low = 0;   // bytes 0 to 63
  std::uint64_t high = 0;  // bytes 64 to 127
};

// The tables the model fills for one call, made afresh each time.
struct PlainScratch {
  std::vector<double> cells;
  std::vector<std::uint32_t> rulesEnding;
  std::vector<std::uint32_t> rulesBegin;
  std::vector<double> placeAccent;
  std::vector<std::string_view> around;
  std::vector<double> aroundCount;
  std::vector<AsciiBytes> aroundAscii;
  Letters folded;
  Letters foldedTyped;
  std::vector<double> drops;
  std::vector<double> placeLetter;
  std::vector<double> placeVowel;
  std::vector<double> placeDouble;
  std::vector<double> placeAlike;
  std::vector<double> placeSwap;
};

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
// An accent's slips, against a substitution slip.
constexpr double kSubAccent = 0.9;
constexpr double kAccentDropped = 0.7;
constexpr double kAccentAdded = 0.1;
constexpr Letter kSharpS = 0xDF;  // ß
// A spelling by sound, against a slip of the hand (whose kinds above share
// 1): about one misspelling in ten is a writer spelling by ear (Mitton's
// studies of English spelling errors), the rest slips of the hand.
constexpr double kBySound = 0.1;
// A word written wholly by ear, when both words have one sound key.
constexpr double kWholeByEar = 0.03;
constexpr double kByEarSound = 2.0;

// A letter of a word as the slip classes see it: any cased letter, any
// letter of the Latin alphabet with or without accents.
bool isWordLetter(Letter c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return plainLetter(c) < 0x80 || isUpperLetter(c) || isLowerLetter(c);
}

// isPlainVowel without a search of the vowels: this runs for every cell.
bool isPlainVowelLetter(Letter c) {
  switch (c) {
    case 'a': case 'e': case 'i': case 'o': case 'u':
    case 'A': case 'E': case 'I': case 'O': case 'U':
      return true;
    default:
      return false;
  }
}

std::string_view alikeOf(Letter lower) { return lower < 0x80 ? soundsAlike(static_cast<char>(lower)) : ""; }

bool holds(std::string_view set, Letter lower) {
  if (lower >= 0x80) return false;
  for (const char c : set) {
    if (c == static_cast<char>(lower)) return true;
  }
  return false;
}

AsciiBytes asciiOf(std::string_view text) {
  AsciiBytes set;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 64) {
      set.low |= std::uint64_t{1} << byte;
    } else if (byte < 128) {
      set.high |= std::uint64_t{1} << (byte - 64);
    }
  }
  return set;
}

// Whether the UTF-8 letters `around` (whose ASCII bytes are `ascii`) hold
// `lower`.  A byte of a longer letter is never ASCII, so the set answers
// for every ASCII letter; this runs once per cell of the table.
bool holdsLetter(std::string_view around, const AsciiBytes& ascii, Letter lower) {
  if (lower < 64) return (ascii.low >> lower & 1) != 0;
  if (lower < 0x80) return (ascii.high >> (lower - 64) & 1) != 0;
  std::string letter;
  appendLetter(lower, letter);
  return around.find(letter) != std::string_view::npos;
}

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

Shape placesOf(LettersView word, PlainScratch& s) {
  const std::size_t n = word.size();
  for (std::vector<double>* places : {&s.placeLetter, &s.placeVowel, &s.placeDouble, &s.placeAlike, &s.placeSwap}) {
    places->assign(n, 0.0);
  }
  s.placeAccent.assign(n, 0.0);
  std::size_t accents = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const Letter c = word[k];
    if (!isWordLetter(c)) continue;
    const Letter lower = foldLetter(c);
    s.placeLetter[k] = 1;
    s.placeVowel[k] = isPlainVowelLetter(lower) ? 1 : 0;
    s.placeDouble[k] = k > 0 && foldLetter(word[k - 1]) == lower ? 1 : 0;
    s.placeAlike[k] = alikeOf(lower).empty() ? 0 : 1;
    s.placeSwap[k] = k + 1 < n && isWordLetter(word[k + 1]) && foldLetter(word[k + 1]) != lower ? 1 : 0;
    if (isAccented(c)) {
      s.placeAccent[k] = 1;
      ++accents;
    }
  }
  // An accent is left off a capital as readily as off any letter: no place
  // is kept from the accent's slips.
  for (double& place : s.placeAccent) place /= static_cast<double>(std::max<std::size_t>(accents, 1));
  Shape shape;
  shape.letters = spreadOver(s.placeLetter);
  shape.vowels = spreadOver(s.placeVowel);
  shape.doubles = spreadOver(s.placeDouble);
  shape.alike = spreadOver(s.placeAlike);
  spreadOver(s.placeSwap);
  return shape;
}

double firstLetterKept(const SoundSpelling& rule, std::size_t end) {
  return end == rule.intended.size() && rule.place != SoundPlace::kStart ? kFirstLetterKept : 1.0;
}

// The chance of a slip that picks any place of the word alike.
double perPlace(const Shape& shape) { return 1 / static_cast<double>(std::max<std::size_t>(shape.letters, 1)); }

}  // namespace

double plainSlipLikelihood(LettersView intended, LettersView typed, const SlipOptions& options) {
  PlainScratch s;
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
  // A slip no class names, on any letter: a hundredth of a named one.
  const double unnamed = kUnnamed * anyPlace;
  // Each slip on a path weighs kPerSlip, and the sum is scaled at the end so
  // that one slip weighs kOneSlip: two slips then weigh kOneSlip * kPerSlip,
  // which is kTwoSlips once for each order they can come in.
  constexpr double kPerSlip = 0.5;
  // The keys around each letter of the intended word, looked up once.
  s.around.resize(n);
  s.aroundCount.resize(n);
  s.aroundAscii.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    s.around[k] = isWordLetter(intended[k]) ? keysAround(options.keyboard, foldLetter(intended[k])) : std::string_view();
    s.aroundCount[k] = static_cast<double>(letterCount(s.around[k]));
    s.aroundAscii[k] = asciiOf(s.around[k]);
  }

  s.drops.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    double p = unnamed;
    if (isWordLetter(intended[k])) {
      p += kOmitDouble * s.placeDouble[k] + omitVowel * s.placeVowel[k] + omitAny * s.placeLetter[k];
    }
    s.drops[k] = kPerSlip * kOmission * p;
  }

  auto substitution = [&](std::size_t k, Letter a, Letter b) {
    const Letter la = foldLetter(a);
    const Letter lb = foldLetter(b);
    if (la == lb) return kPerSlip * kWrongCase * anyPlace;
    double p = unnamed;
    if (isWordLetter(a) && isWordLetter(b)) {
      if (isPlainVowelLetter(la) && isPlainVowelLetter(lb)) p += kSubVowel * s.placeVowel[k] / 4;
      if (s.aroundCount[k] > 0 && holdsLetter(s.around[k], s.aroundAscii[k], lb)) p += subNeighbour * s.placeLetter[k] / s.aroundCount[k];
      const std::string_view alike = alikeOf(la);
      if (holds(alike, lb)) p += kSubSoundAlike * s.placeAlike[k] / static_cast<double>(alike.size());
      p += kSubAny * s.placeLetter[k] / 25;
      if (differByAccentOnly(la, lb)) {
        if (s.placeAccent[k] > 0) {
          p += kSubAccent * s.placeAccent[k] * (plainLetter(la) == lb ? kAccentDropped : (1 - kAccentDropped) / 3);
        } else {
          p += kSubAccent * kAccentAdded * s.placeLetter[k] / 4;
        }
      }
      if (isUpperLetter(a) != isUpperLetter(b)) p *= kWrongCase;
    }
    return kPerSlip * kSubstitution * p;
  };

  // `t` typed with `i` letters of the intended word behind it.
  auto insertion = [&](std::size_t i, Letter t) {
    const Letter lt = foldLetter(t);
    double p = unnamed;
    if (isWordLetter(t)) {
      if (i > 0 && isWordLetter(intended[i - 1])) {
        const Letter before = foldLetter(intended[i - 1]);
        const double place = s.placeLetter[i - 1];
        if (lt == before) p += kInsertTwice * place;
        if (s.aroundCount[i - 1] > 0 && lt != before && holdsLetter(s.around[i - 1], s.aroundAscii[i - 1], lt)) {
          p += kInsertNeighbour * 0.5 * place / s.aroundCount[i - 1];
        }
        if (isPlainVowelLetter(lt)) p += kInsertVowel * place / 5;
      }
      if (i < n && isWordLetter(intended[i])) {
        if (s.aroundCount[i] > 0 && lt != foldLetter(intended[i]) && holdsLetter(s.around[i], s.aroundAscii[i], lt)) {
          p += kInsertNeighbour * 0.5 * s.placeLetter[i] / s.aroundCount[i];
        }
      }
    }
    return kPerSlip * kInsertion * p;
  };

  // The sound rules whose intended spelling ends at each place, and how
  // much of them the word offers in all: a spelling by sound is one class of
  // slip, spread over the rules and places the word offers by their
  // chances, so that a word offering many (an "ss" holds four) is not made
  // likelier for it.  One that rewrites the first letter is as seldom kept
  // as any slip of it.
  const std::span<const SoundSpelling> rules = soundSpellings(options.language);
  s.rulesBegin.assign(n + 2, 0);
  s.rulesEnding.clear();
  s.folded.resize(n);
  for (std::size_t k = 0; k < n; ++k) s.folded[k] = foldLetter(intended[k]);
  if (options.bySound) {
    s.foldedTyped.resize(m);
    for (std::size_t k = 0; k < m; ++k) s.foldedTyped[k] = foldLetter(typed[k]);
  }
  const std::u32string_view typedText(s.foldedTyped.data(), options.bySound ? m : 0);
  double offered = 0;
  for (std::size_t i = 0; i <= n; ++i) {
    s.rulesBegin[i] = static_cast<std::uint32_t>(s.rulesEnding.size());
    if (!options.bySound || i == 0) continue;
    const Letter last = s.folded[i - 1];
    for (std::uint32_t r = 0; r < rules.size(); ++r) {
      const std::u32string_view from = rules[r].intended;
      if (from.size() > i || from.back() != last) continue;
      bool matches = true;
      for (std::size_t k = 0; k + 1 < from.size() && matches; ++k) matches = s.folded[i - from.size() + k] == from[k];
      if (!matches || !placeFits(rules[r].place, i - from.size(), i, n)) continue;
      offered += rules[r].chance * firstLetterKept(rules[r], i);
      // A rule whose spelling the typed word lacks adds no way to it: the
      // table need not try it.
      if (typedText.find(rules[r].typed) != std::u32string_view::npos) s.rulesEnding.push_back(r);
    }
  }
  s.rulesBegin[n + 1] = static_cast<std::uint32_t>(s.rulesEnding.size());
  double perSoundChance = offered > 0 ? kPerSlip * kBySound / offered : 0;

  // The places where the intended word has ss, which the old German
  // spelling (and a typist who learnt it) writes as ß: "daß", "muß", "Fluß".
  // That is the letter written as two the other way round, and as likely.
  double sharpSPlaces = 0;
  for (std::size_t k = 1; k < n; ++k) sharpSPlaces += foldLetter(intended[k - 1]) == 's' && foldLetter(intended[k]) == 's';
  const double asSharpS = sharpSPlaces > 0 ? kPerSlip * kSubstitution * kSubAccent / sharpSPlaces : 0;

  // The forward algorithm over the whole table: a rule reaches several
  // letters back.
  const std::size_t width = m + 1;
  s.cells.assign((n + 1) * width, 0.0);
  auto cell = [&](std::size_t i, std::size_t j) -> double& { return s.cells[i * width + j]; };
  auto bySound = [&](std::size_t i, std::size_t j, double& sum) {
    for (std::uint32_t k = s.rulesBegin[i]; k < s.rulesBegin[i + 1]; ++k) {
      const SoundSpelling& rule = rules[s.rulesEnding[k]];
      const std::size_t length = rule.typed.size();
      if (length > j || !placeFits(rule.place, j - length, j, m)) continue;
      bool matches = true;
      for (std::size_t q = 0; q < length && matches; ++q) matches = foldLetter(typed[j - length + q]) == rule.typed[q];
      if (matches) sum += cell(i - rule.intended.size(), j - length) * perSoundChance * rule.chance * firstLetterKept(rule, i);
    }
  };
  auto forward = [&] {
    cell(0, 0) = 1;
    for (std::size_t j = 1; j <= m; ++j) cell(0, j) = cell(0, j - 1) * insertion(0, typed[j - 1]);
    for (std::size_t i = 1; i <= n; ++i) {
      const Letter a = intended[i - 1];
      cell(i, 0) = cell(i - 1, 0) * s.drops[i - 1];
      bySound(i, 0, cell(i, 0));
      const std::u32string_view two = isAccented(a) ? writtenWithoutItsKey(a) : std::u32string_view();
      for (std::size_t j = 1; j <= m; ++j) {
        Letter b = typed[j - 1];
        // A capital at the start is how a sentence begins, not a slip, and an
        // accent left off it is the accent's slip alone.
        if (i == 1 && j == 1 && isUpperLetter(b) && !isUpperLetter(a) &&
            (lowerLetter(b) == a || differByAccentOnly(a, b))) {
          b = lowerLetter(b);
        }
        double sum = cell(i - 1, j - 1) * (a == b ? 1.0 : substitution(i - 1, a, b));
        sum += cell(i - 1, j) * s.drops[i - 1];
        sum += cell(i, j - 1) * insertion(i, typed[j - 1]);
        if (i > 1 && j > 1) {
          const Letter la = foldLetter(a);
          const Letter lb = foldLetter(b);
          if (la == foldLetter(typed[j - 2]) && foldLetter(intended[i - 2]) == lb && la != lb && isWordLetter(a) &&
              isWordLetter(b)) {
            sum += cell(i - 2, j - 2) * kPerSlip * kSwap * s.placeSwap[i - 2];
          }
        }
        if (!two.empty() && j > 1 && foldLetter(typed[j - 2]) == two[0] && foldLetter(typed[j - 1]) == two[1]) {
          sum += cell(i - 1, j - 2) * kPerSlip * kSubstitution * kSubAccent * s.placeAccent[i - 1];
        }
        if (asSharpS > 0 && i > 1 && foldLetter(b) == kSharpS && foldLetter(a) == 's' &&
            foldLetter(intended[i - 2]) == 's') {
          sum += cell(i - 2, j - 1) * asSharpS;
        }
        bySound(i, j, sum);
        cell(i, j) = sum;
      }
    }
    return cell(n, m);
  };
  static_assert(kOneSlip * kPerSlip == 2 * kTwoSlips, "two slips, in either order");
  const double slips = forward();
  if (!options.bySound || !options.byEar || options.language != SpellingLanguage::kEnglish || soundKeyOf(intended) != soundKeyOf(typed)) {
    return slips * (kOneSlip / kPerSlip);
  }
  if (offered > 0) perSoundChance = kPerSlip * kByEarSound / offered;
  return (slips + kWholeByEar * forward()) * (kOneSlip / kPerSlip);
}

EditCost plainSlipCost(LettersView intended, LettersView typed, const SlipOptions& options) {
  const double likelihood = plainSlipLikelihood(intended, typed, options);
  if (!(likelihood > 0)) return INT_MAX / 2;
  const double cost = std::round(-std::log(likelihood) * kSlipCostPerNat);
  return static_cast<EditCost>(std::clamp(cost, 0.0, static_cast<double>(INT_MAX / 2)));
}

}  // namespace pairnet::plain
