#include "suggestion/slip_likelihood.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>
#include <string_view>
#include <type_traits>

#include "suggestion/keyboard_layout.h"
#include "suggestion/letter_case.h"
#include "suggestion/slip_letters.h"
#include "suggestion/sound_keys.h"
#include "suggestion/sound_spellings.h"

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
// An accent's slips, against a substitution slip.
constexpr double kSubAccent = 0.9;
constexpr double kAccentDropped = 0.7;
constexpr double kAccentAdded = 0.1;
constexpr Letter kSharpS = 0xDF;  // ß
// A spelling by sound, against a slip of the hand (whose kinds above share
// 1): about one misspelling in ten is a writer spelling by ear (Mitton's
// studies of English spelling errors), the rest slips of the hand.
constexpr double kBySound = 0.1;
// A word written wholly by ear: its writer spells by sound in several
// places at once ("nolij" for "knowledge"), which slips independent of each
// other make far too unlikely.  So when the two words sound alike (their
// sound keys, sound_keys.h, are the same; English only) the typed word is
// also taken as written by ear, a few misspellings in a hundred (Mitton's
// studies find English misspellings three or more edits from the word a
// few in a hundred, mostly spelt by ear).  Such a writer makes each further
// spelling by sound as readily as the first: the class weighs twice a slip
// of the hand, which cancels the half each slip on a path weighs.
constexpr double kWholeByEar = 0.03;
constexpr double kByEarSound = 2.0;

// A letter of a word as the slip classes see it: any cased letter, any
// letter of the Latin alphabet with or without accents.
bool isWordLetter(Letter c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return plainLetter(c) < 0x80 || isUpperLetter(c) || isLowerLetter(c);
}

// isPlainVowel without a search of the vowels: this runs for every cell.
constexpr bool isPlainVowelLetter(Letter c) {
  switch (c) {
    case 'a': case 'e': case 'i': case 'o': case 'u':
    case 'A': case 'E': case 'I': case 'O': case 'U':
      return true;
    default:
      return false;
  }
}

std::string_view alikeOf(Letter lower) { return lower < 0x80 ? soundsAlike(static_cast<char>(lower)) : ""; }

AsciiSet asciiOf(std::string_view text) {
  AsciiSet set;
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
bool holdsLetter(std::string_view around, const AsciiSet& ascii, Letter lower) {
  if (lower < 64) return (ascii.low >> lower & 1) != 0;
  if (lower < 0x80) return (ascii.high >> (lower - 64) & 1) != 0;
  std::string letter;
  appendLetter(lower, letter);
  return around.find(letter) != std::string_view::npos;
}

// `places` holds 1 at each place a slip of one class can touch and 0
// elsewhere, `count` of them at 1; it becomes the chance that the slip lands
// on each: the first letter, when it is one of them, only when kept or
// drawn again.  Returns `count`.
std::size_t spreadOver(std::vector<double>& places, std::size_t count) {
  if (count == 0) return 0;
  const auto n = static_cast<double>(count);
  const bool firstIn = places[0] == 1.0 && count > 1;
  const double redrawn = firstIn ? (1 - kFirstLetterKept) / n / n : 0;
  // The same sums for every place, worked out once, and multiplied in
  // rather than chosen by a branch on each place (which no guess foresees):
  // one times a sum is the sum and zero times it zero, to the bit.
  const double each = 1 / n + redrawn;
  const double first = (firstIn ? kFirstLetterKept / n : 1 / n) + redrawn;
  places[0] *= first;
  for (std::size_t k = 1; k < places.size(); ++k) places[k] *= each;
  return count;
}

// slipLetterOf of each ASCII letter, worked out when compiled: it runs for
// every letter of every candidate.  As isWordLetter, foldLetter and
// isUpperLetter have it below 0x80.
constexpr std::array<SlipLetter, 0x80> kAsciiSlipLetters = [] {
  std::array<SlipLetter, 0x80> out{};
  for (Letter c = 0; c < out.size(); ++c) {
    const bool upper = c >= 'A' && c <= 'Z';
    const Letter folded = upper ? c + ('a' - 'A') : c;
    out[c] = SlipLetter{c, folded, upper || (c >= 'a' && c <= 'z'), isPlainVowelLetter(folded), upper};
  }
  return out;
}();

SlipLetter slipLetterOf(Letter c) {
  if (c < kAsciiSlipLetters.size()) return kAsciiSlipLetters[c];
  SlipLetter letter;
  letter.letter = c;
  letter.folded = foldLetter(c);
  letter.wordLetter = isWordLetter(c);
  letter.vowel = isPlainVowelLetter(letter.folded);
  letter.upper = isUpperLetter(c);
  return letter;
}

void slipLettersOf(LettersView word, std::vector<SlipLetter>& out) {
  out.resize(word.size());
  for (std::size_t k = 0; k < word.size(); ++k) out[k] = slipLetterOf(word[k]);
}

// The keys around `lower` on the scratch's layout (keysAround, with the set
// of their ASCII bytes and their count).
SlipKeys keysOf(Keyboard keyboard, Letter lower) {
  SlipKeys keys;
  keys.around = keysAround(keyboard, lower);
  keys.ascii = asciiOf(keys.around);
  keys.count = static_cast<double>(letterCount(keys.around));
  const std::string_view alike = alikeOf(lower);
  keys.alike = asciiOf(alike);
  keys.alikeCount = static_cast<double>(alike.size());
  return keys;
}

const SlipKeys& asciiKeysOf(Keyboard keyboard, Letter lower, SlipScratch& s) {
  if (!s.keysKnown || s.keysOn != keyboard) {
    for (Letter c = 0; c < s.keys.size(); ++c) s.keys[c] = keysOf(keyboard, c);
    s.keysOn = keyboard;
    s.keysKnown = true;
  }
  return s.keys[lower];
}

// How many places of the word each class of slip can touch.
struct Shape {
  std::size_t letters = 0;
  std::size_t vowels = 0;
  std::size_t doubles = 0;
  std::size_t alike = 0;
};

Shape placesOf(std::span<const SlipLetter> word, Keyboard keyboard, SlipScratch& s) {
  const std::size_t n = word.size();
  // Every place is written below: a word's few places are not worth a
  // call to clear them first.
  for (std::vector<double>* places :
       {&s.placeLetter, &s.placeVowel, &s.placeDouble, &s.placeAlike, &s.placeSwap, &s.placeAccent}) {
    places->resize(n);
  }
  std::size_t accents = 0;
  Shape shape;
  std::size_t swaps = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const SlipLetter& c = word[k];
    if (!c.wordLetter) {
      s.placeLetter[k] = s.placeVowel[k] = s.placeDouble[k] = s.placeAlike[k] = s.placeSwap[k] = 0;
      s.placeAccent[k] = 0;
      continue;
    }
    const Letter lower = c.folded;
    s.placeLetter[k] = 1;
    s.placeVowel[k] = c.vowel ? 1 : 0;
    s.placeDouble[k] = k > 0 && word[k - 1].folded == lower ? 1 : 0;
    s.placeAlike[k] = lower < 0x80 && asciiKeysOf(keyboard, lower, s).alikeCount > 0 ? 1 : 0;
    s.placeSwap[k] = k + 1 < n && word[k + 1].wordLetter && word[k + 1].folded != lower ? 1 : 0;
    ++shape.letters;
    shape.vowels += c.vowel ? 1 : 0;
    shape.doubles += s.placeDouble[k] == 1 ? 1 : 0;
    shape.alike += s.placeAlike[k] == 1 ? 1 : 0;
    swaps += s.placeSwap[k] == 1 ? 1 : 0;
    s.placeAccent[k] = 0;
    if (isAccented(c.letter)) {
      s.placeAccent[k] = 1;
      ++accents;
    }
  }
  // An accent is left off a capital as readily as off any letter: no place
  // is kept from the accent's slips.
  // (A share divided by one is itself: most words have one accent or none.)
  if (accents > 1) {
    for (double& place : s.placeAccent) place /= static_cast<double>(accents);
  }
  spreadOver(s.placeLetter, shape.letters);
  spreadOver(s.placeVowel, shape.vowels);
  spreadOver(s.placeDouble, shape.doubles);
  spreadOver(s.placeAlike, shape.alike);
  spreadOver(s.placeSwap, swaps);
  return shape;
}

// A rule that rewrites the first letter is as seldom kept as any slip of
// it, unless the rule is one of the word's start: its chance says how often.
double firstLetterKept(const SoundSpelling& rule, std::size_t end) {
  return end == rule.intended.size() && rule.place != SoundPlace::kStart ? kFirstLetterKept : 1.0;
}

// The chance of a slip that picks any place of the word alike.
double perPlace(const Shape& shape) { return 1 / static_cast<double>(std::max<std::size_t>(shape.letters, 1)); }

__attribute__((noinline)) bool holdsLetterPastAscii(const SlipPlace& place, Letter lower) {
  return holdsLetter(place.around, place.aroundAscii, lower);
}

// The cells add a class's share only where the letters call for it, and
// which do no guess foresees: the share is added times 1 or 0 instead of
// by a branch.  Times 1 a share is itself, times 0 it is +0, and adding +0
// leaves a sum above 0 as it was, to the bit.
__attribute__((always_inline)) inline double oneIf(bool holds) { return static_cast<double>(holds); }

// inSet as 1 or 0, without a branch for an ASCII letter.
__attribute__((always_inline)) inline double inSetOne(const AsciiSet& set, Letter lower) {
  if (lower >= 0x80) return 0;
  const std::uint64_t bits = lower < 64 ? set.low : set.high;
  return oneIf((bits >> (lower & 63) & 1) != 0);
}

// Whether `lower` is on a key around the place's letter, as 1 or 0:
// holdsLetter, the ASCII letters (nearly all) tested in the cell that asks,
// without a call or a branch.
__attribute__((always_inline)) inline double nearKeyOne(const SlipPlace& place, Letter lower) {
  if (lower >= 0x80) return oneIf(place.aroundCount > 0 && holdsLetterPastAscii(place, lower));
  return inSetOne(place.aroundAscii, lower);
}

// The sound rules by the last letter of their intended spelling, in the
// table's order within each letter: a place of the intended word tries only
// the rules that can end there.
class RulesByLastLetter {
 public:
  explicit RulesByLastLetter(std::span<const SoundSpelling> rules) {
    for (std::uint32_t r = 0; r < rules.size(); ++r) {
      const Letter last = rules[r].intended.back();
      if (last < ascii_.size()) {
        ascii_[last].push_back(r);
      } else {
        others_.push_back(r);
      }
    }
    indexPairs(rules);
  }
  // The rules that may end with `last` (those of a letter past ASCII are
  // all given together: the caller compares).
  std::span<const std::uint32_t> endingWith(Letter last) const {
    return last < ascii_.size() ? std::span<const std::uint32_t>(ascii_[last]) : std::span<const std::uint32_t>(others_);
  }
  // Of endingWith(last), in the same order, those that may end with
  // `before` and `last`: the rules of one letter and those whose letter
  // before the last is `before`.  Most rules a letter ends are of other
  // pairs, and a place of the intended word tries them all.
  std::span<const std::uint32_t> endingWith(Letter before, Letter last) const {
    if (before >= ascii_.size() || last >= ascii_.size()) return endingWith(last);
    const std::size_t pair = last * ascii_.size() + before;
    return {pairRules_.data() + pairBegin_[pair], pairRules_.data() + pairBegin_[pair + 1]};
  }

 private:
  void indexPairs(std::span<const SoundSpelling> rules) {
    pairBegin_.assign(ascii_.size() * ascii_.size() + 1, 0);
    for (Letter last = 0; last < ascii_.size(); ++last) {
      for (Letter before = 0; before < ascii_.size(); ++before) {
        pairBegin_[last * ascii_.size() + before] = static_cast<std::uint32_t>(pairRules_.size());
        for (const std::uint32_t r : ascii_[last]) {
          const std::u32string_view from = rules[r].intended;
          if (from.size() == 1 || from[from.size() - 2] == before) pairRules_.push_back(r);
        }
      }
    }
    pairBegin_.back() = static_cast<std::uint32_t>(pairRules_.size());
  }

  std::array<std::vector<std::uint32_t>, 128> ascii_;
  std::vector<std::uint32_t> others_;
  std::vector<std::uint32_t> pairRules_;  // per ASCII last letter, then per ASCII letter before it
  std::vector<std::uint32_t> pairBegin_;
};

// Each language's rules, indexed once: the tables never change.
const RulesByLastLetter& rulesByLastLetter(SpellingLanguage language) {
  static const RulesByLastLetter english(soundSpellings(SpellingLanguage::kEnglish));
  static const RulesByLastLetter french(soundSpellings(SpellingLanguage::kFrench));
  static const RulesByLastLetter german(soundSpellings(SpellingLanguage::kGerman));
  switch (language) {
    case SpellingLanguage::kFrench: return french;
    case SpellingLanguage::kGerman: return german;
    default: return english;
  }
}

}  // namespace

EditCost slipCost(std::string_view intended, std::string_view typed, SlipScratch& s, const SlipOptions& options) {
  decodeLetters(intended, s.intended);
  decodeLetters(typed, s.typed);
  return slipCost(s.intended, s.typed, s, options);
}

double slipLikelihood(LettersView intended, LettersView typed, SlipScratch& s, const SlipOptions& options) {
  const std::size_t n = intended.size();
  const std::size_t m = typed.size();
  slipLettersOf(intended, s.intendedLetters);
  if (s.typedLettersOf != typed) {
    slipLettersOf(typed, s.typedLetters);
    s.typedLettersOf.assign(typed);
    s.typedHoldsKnown = false;
    s.typedKeyKnown = false;
  }
  const std::span<const SlipLetter> a = s.intendedLetters;
  const std::span<const SlipLetter> b = s.typedLetters;
  const Shape shape = placesOf(a, options.keyboard, s);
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
  // What each place offers each class, worked out once; every value is the
  // same expression the cells would evaluate, so the sums come out the same
  // to the bit.
  s.places.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    SlipPlace& place = s.places[k];
    place = SlipPlace();
    const Letter folded = a[k].folded;
    if (folded < 0x80) {
      const SlipKeys& keys = asciiKeysOf(options.keyboard, folded, s);
      if (a[k].wordLetter) {
        place.around = keys.around;
        place.aroundAscii = keys.ascii;
        place.aroundCount = keys.count;
      }
      place.alike = keys.alike;
      place.alikeCount = keys.alikeCount;
    } else if (a[k].wordLetter) {
      // Nothing past ASCII sounds alike (alikeOf): the place keeps none.
      const SlipKeys keys = keysOf(options.keyboard, folded);
      place.around = keys.around;
      place.aroundAscii = keys.ascii;
      place.aroundCount = keys.count;
    }
    double p = unnamed;
    if (a[k].wordLetter) {
      p += kOmitDouble * s.placeDouble[k] + omitVowel * s.placeVowel[k] + omitAny * s.placeLetter[k];
    }
    place.drop = kPerSlip * kOmission * p;
    place.subVowel = kSubVowel * s.placeVowel[k] / 4;
    if (place.aroundCount > 0) place.subNeighbour = subNeighbour * s.placeLetter[k] / place.aroundCount;
    if (place.alikeCount > 0) place.subAlike = kSubSoundAlike * s.placeAlike[k] / place.alikeCount;
    place.subAny = kSubAny * s.placeLetter[k] / 25;
    place.insertTwice = kInsertTwice * s.placeLetter[k];
    if (place.aroundCount > 0) place.insertBeside = kInsertNeighbour * 0.5 * s.placeLetter[k] / place.aroundCount;
    place.insertVowel = kInsertVowel * s.placeLetter[k] / 5;
  }
  const double sameLetter = kPerSlip * kWrongCase * anyPlace;

  // The three lambdas below run in every cell: they are inlined by force,
  // since the compiler otherwise calls them and every cell reloads what
  // they capture (a sixth more instructions per candidate).
  // `y` typed for `x`, the letter at place k of the intended word.
  auto substitution = [&](std::size_t k, const SlipLetter& x, const SlipLetter& y) __attribute__((always_inline)) {
    const Letter la = x.folded;
    const Letter lb = y.folded;
    if (la == lb) return sameLetter;
    const SlipPlace& place = s.places[k];
    double p = unnamed;
    if (x.wordLetter && y.wordLetter) {
      // No place offers a key around it without a count of them, nor a
      // share for keys it does not offer.
      p += oneIf(x.vowel && y.vowel) * place.subVowel;
      p += nearKeyOne(place, lb) * place.subNeighbour;
      p += inSetOne(place.alike, lb) * place.subAlike;
      p += place.subAny;
      if ((la >= 0x80 || lb >= 0x80) && differByAccentOnly(la, lb)) {
        if (s.placeAccent[k] > 0) {
          p += kSubAccent * s.placeAccent[k] * (plainLetter(la) == lb ? kAccentDropped : (1 - kAccentDropped) / 3);
        } else {
          p += kSubAccent * kAccentAdded * s.placeLetter[k] / 4;
        }
      }
      if (x.upper != y.upper) p *= kWrongCase;
    }
    return kPerSlip * kSubstitution * p;
  };

  // `t` typed with `i` letters of the intended word behind it.
  auto insertion = [&](std::size_t i, const SlipLetter& t) __attribute__((always_inline)) {
    const Letter lt = t.folded;
    double p = unnamed;
    if (t.wordLetter) {
      if (i > 0 && a[i - 1].wordLetter) {
        const Letter before = a[i - 1].folded;
        const SlipPlace& place = s.places[i - 1];
        p += oneIf(lt == before) * place.insertTwice;
        p += oneIf(lt != before) * nearKeyOne(place, lt) * place.insertBeside;
        p += oneIf(t.vowel) * place.insertVowel;
      }
      if (i < n && a[i].wordLetter) {
        const SlipPlace& place = s.places[i];
        p += oneIf(lt != a[i].folded) * nearKeyOne(place, lt) * place.insertBeside;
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
  const RulesByLastLetter& byLast = rulesByLastLetter(options.language);
  s.rulesBegin.resize(n + 2);  // each written below
  s.rulesEnding.clear();
  s.rulesEndingAt.clear();
  s.folded.resize(n);
  for (std::size_t k = 0; k < n; ++k) s.folded[k] = a[k].folded;
  if (options.bySound && (!s.typedHoldsKnown || s.typedHoldsFor != options.language)) {
    s.foldedTyped.resize(m);
    for (std::size_t k = 0; k < m; ++k) s.foldedTyped[k] = b[k].folded;
    const std::u32string_view typedText(s.foldedTyped.data(), m);
    s.typedHolds.resize(rules.size());
    s.typedEnds.resize(rules.size());
    for (std::size_t r = 0; r < rules.size(); ++r) {
      const std::u32string_view to = rules[r].typed;
      std::size_t at = typedText.find(to);
      if (m >= kSlipEndBits) {
        s.typedHolds[r] = at != std::u32string_view::npos ? 1 : 0;
        s.typedEnds[r] = ~std::uint64_t{0};
        continue;
      }
      std::uint64_t ends = 0;
      for (; at != std::u32string_view::npos; at = typedText.find(to, at + 1)) {
        if (placeFits(rules[r].place, at, at + to.size(), m)) ends |= std::uint64_t{1} << (at + to.size());
        if (at == m) break;
      }
      s.typedEnds[r] = ends;
      s.typedHolds[r] = ends != 0 ? 1 : 0;
    }
    s.typedHoldsKnown = true;
    s.typedHoldsFor = options.language;
  }
  double offered = 0;
  for (std::size_t i = 0; i <= n; ++i) {
    s.rulesBegin[i] = static_cast<std::uint32_t>(s.rulesEnding.size());
    if (!options.bySound || i == 0) continue;
    const Letter last = s.folded[i - 1];
    // A rule of two letters or more that does not end with the two before
    // place i would fail the comparison below: those are left out first.
    const std::span<const std::uint32_t> ending =
        i > 1 ? byLast.endingWith(s.folded[i - 2], last) : byLast.endingWith(last);
    for (const std::uint32_t r : ending) {
      const std::u32string_view from = rules[r].intended;
      if (from.size() > i || from.back() != last) continue;
      bool matches = true;
      for (std::size_t k = 0; k + 1 < from.size() && matches; ++k) matches = s.folded[i - from.size() + k] == from[k];
      if (!matches || !placeFits(rules[r].place, i - from.size(), i, n)) continue;
      offered += rules[r].chance * firstLetterKept(rules[r], i);
      // A rule whose spelling the typed word lacks adds no way to it: the
      // table need not try it.
      if (s.typedHolds[r]) {
        s.rulesEnding.push_back(r);
        s.rulesEndingAt.push_back(s.typedEnds[r]);
      }
    }
  }
  s.rulesBegin[n + 1] = static_cast<std::uint32_t>(s.rulesEnding.size());
  const double perSoundChance = offered > 0 ? kPerSlip * kBySound / offered : 0;
  bool byEar = false;
  if (options.bySound && options.byEar && options.language == SpellingLanguage::kEnglish) {
    if (!s.typedKeyKnown) {
      soundKeyOf(typed, s.keyLetters, s.typedKey);
      s.typedKeyKnown = true;
    }
    soundKeyOf(intended, s.keyLetters, s.intendedKey);
    byEar = s.intendedKey == s.typedKey;
  }

  // The places where the intended word has ss, which the old German
  // spelling (and a typist who learnt it) writes as ß: "daß", "muß", "Fluß".
  // That is the letter written as two the other way round, and as likely.
  double sharpSPlaces = 0;
  for (std::size_t k = 1; k < n; ++k) sharpSPlaces += a[k - 1].folded == 's' && a[k].folded == 's';
  const double asSharpS = sharpSPlaces > 0 ? kPerSlip * kSubstitution * kSubAccent / sharpSPlaces : 0;

  // The forward algorithm over the whole table: a rule reaches several
  // letters back.  Every cell is written before it is read.  With byEar a
  // second table, whose spellings by sound weigh as a writer by ear's, is
  // filled in the same walk: the slips of the hand are worked out once for
  // both, and each table's cells are summed in the same steps and order as
  // if it were filled alone.
  const std::size_t width = m + 1;
  const std::size_t tableSize = (n + 1) * width;
  // Below kSlipEndBits typed letters the places where each rule may end are
  // known exactly (typedEnds): a cell no rule ends at tries none.
  const bool exactEnds = m < kSlipEndBits;
  const bool twoTables = byEar && !s.rulesEnding.empty();
  const double perEarChance = twoTables ? kPerSlip * kByEarSound / offered : 0;
  s.cells.resize((twoTables ? 2 : 1) * tableSize);
  double* const cells = s.cells.data();
  double* const ears = cells + (twoTables ? tableSize : 0);
  auto forward = [&](auto withEars) __attribute__((always_inline)) {
    constexpr bool kEars = decltype(withEars)::value;
    cells[0] = 1;
    if constexpr (kEars) ears[0] = 1;
    for (std::size_t j = 1; j <= m; ++j) {
      const double inserted = insertion(0, b[j - 1]);
      cells[j] = cells[j - 1] * inserted;
      if constexpr (kEars) ears[j] = ears[j - 1] * inserted;
    }
    for (std::size_t i = 1; i <= n; ++i) {
      const SlipLetter& x = a[i - 1];
      double* const row = cells + i * width;
      const double* const up = row - width;
      const double* const twoUp = i > 1 ? up - width : nullptr;
      double* const earRow = ears + i * width;
      const double* const earUp = earRow - width;
      const double* const earTwoUp = i > 1 ? earUp - width : nullptr;
      const double drop = s.places[i - 1].drop;
      row[0] = up[0] * drop;
      if constexpr (kEars) earRow[0] = earUp[0] * drop;
      const std::u32string_view two = isAccented(x.letter) ? writtenWithoutItsKey(x.letter) : std::u32string_view();
      const bool mayBeSharpS = asSharpS > 0 && i > 1 && x.folded == 's' && a[i - 2].folded == 's';
      const std::uint32_t rulesFrom = s.rulesBegin[i];
      const std::uint32_t rulesTo = s.rulesBegin[i + 1];
      std::uint64_t rowEnds = 0;
      for (std::uint32_t k = rulesFrom; k < rulesTo; ++k) rowEnds |= s.rulesEndingAt[k];
      // Most places end no rule the typed word holds: their cells try none.
      const bool rowRules = rowEnds != 0;
      // The ways the rules ending at place i of the intended word reach place
      // j of the typed one, added to `sum` (and `earSum`).
      auto bySound = [&](std::size_t j, double& sum, double& earSum) {
        if (exactEnds && (rowEnds >> j & 1) == 0) return;
        for (std::uint32_t k = rulesFrom; k < rulesTo; ++k) {
          const SoundSpelling& rule = rules[s.rulesEnding[k]];
          const std::size_t length = rule.typed.size();
          if (exactEnds) {
            if ((s.rulesEndingAt[k] >> j & 1) == 0) continue;
          } else {
            if (length > j || !placeFits(rule.place, j - length, j, m)) continue;
            bool matches = true;
            for (std::size_t q = 0; q < length && matches; ++q) matches = b[j - length + q].folded == rule.typed[q];
            if (!matches) continue;
          }
          const std::size_t from = (i - rule.intended.size()) * width + j - length;
          sum += cells[from] * perSoundChance * rule.chance * firstLetterKept(rule, i);
          if constexpr (kEars) earSum += ears[from] * perEarChance * rule.chance * firstLetterKept(rule, i);
        }
      };
      if (rowRules) bySound(0, row[0], earRow[0]);
      for (std::size_t j = 1; j <= m; ++j) {
        const SlipLetter& y = b[j - 1];
        double slip;
        // A capital at the start is how a sentence begins, not a slip, and an
        // accent left off it is the accent's slip alone.
        if (i == 1 && j == 1 && y.upper && !x.upper && (lowerLetter(y.letter) == x.letter || differByAccentOnly(x.letter, y.letter))) {
          const SlipLetter lowered = slipLetterOf(lowerLetter(y.letter));
          slip = x.letter == lowered.letter ? 1.0 : substitution(i - 1, x, lowered);
        } else {
          slip = x.letter == y.letter ? 1.0 : substitution(i - 1, x, y);
        }
        const double inserted = insertion(i, y);
        double sum = up[j - 1] * slip;
        sum += up[j] * drop;
        sum += row[j - 1] * inserted;
        double earSum = 0;
        if constexpr (kEars) {
          earSum = earUp[j - 1] * slip;
          earSum += earUp[j] * drop;
          earSum += earRow[j - 1] * inserted;
        }
        if (i > 1 && j > 1) {
          const Letter la = x.folded;
          const Letter lb = y.folded;
          if (la == b[j - 2].folded && a[i - 2].folded == lb && la != lb && x.wordLetter && y.wordLetter) {
            sum += twoUp[j - 2] * kPerSlip * kSwap * s.placeSwap[i - 2];
            if constexpr (kEars) earSum += earTwoUp[j - 2] * kPerSlip * kSwap * s.placeSwap[i - 2];
          }
        }
        if (!two.empty() && j > 1 && b[j - 2].folded == two[0] && y.folded == two[1]) {
          sum += up[j - 2] * kPerSlip * kSubstitution * kSubAccent * s.placeAccent[i - 1];
          if constexpr (kEars) earSum += earUp[j - 2] * kPerSlip * kSubstitution * kSubAccent * s.placeAccent[i - 1];
        }
        if (mayBeSharpS && y.folded == kSharpS) {
          sum += twoUp[j - 1] * asSharpS;
          if constexpr (kEars) earSum += earTwoUp[j - 1] * asSharpS;
        }
        if (rowRules) bySound(j, sum, earSum);
        row[j] = sum;
        if constexpr (kEars) earRow[j] = earSum;
      }
    }
  };
  static_assert(kOneSlip * kPerSlip == 2 * kTwoSlips, "two slips, in either order");
  if (!twoTables) {
    forward(std::false_type());
    const double slips = cells[n * width + m];
    if (!byEar) return slips * (kOneSlip / kPerSlip);
    // Without a rule the typed word holds, by ear is by hand: the table
    // would come out the same.
    return (slips + kWholeByEar * slips) * (kOneSlip / kPerSlip);
  }
  forward(std::true_type());
  return (cells[n * width + m] + kWholeByEar * ears[n * width + m]) * (kOneSlip / kPerSlip);
}

EditCost slipCost(LettersView intended, LettersView typed, SlipScratch& s, const SlipOptions& options) {
  const double likelihood = slipLikelihood(intended, typed, s, options);
  if (!(likelihood > 0)) return INT_MAX / 2;
  const double cost = std::round(-std::log(likelihood) * kSlipCostPerNat);
  return static_cast<EditCost>(std::clamp(cost, 0.0, static_cast<double>(INT_MAX / 2)));
}

}  // namespace pairnet
