// Suggestions: the typing distance, the two-edit check, the indexed search
// against a plain walk over every word, and the Suggester's promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "pairnet/network.h"
#include "pairnet/suggester.h"
#include "pairnet/word_counts.h"
#include "api/suggester_probe.h"
#include "suggestion/candidate_search.h"
#include "suggestion/confidence.h"
#include "suggestion/far_search.h"
#include "suggestion/keyboard_layout.h"
#include "suggestion/letter_case.h"
#include "suggestion/letter_signature.h"
#include "suggestion/letters.h"
#include "suggestion/lexicon_index.h"
#include "suggestion/near_pairs.h"
#include "suggestion/place_bounds.h"
#include "suggestion/shown_candidates.h"
#include "suggestion/slip_likelihood.h"
#include "suggestion/sound_keys.h"
#include "suggestion/sound_spellings.h"
#include "suggestion/typing_cost.h"
#include "support/plain_slip_cost.h"
#include "support/plain_substitution.h"
#include "support/same_near_words.h"

namespace pairnet {
namespace {

// --- The plain forms the fast ones must equal.

// Optimal string alignment distance with unit costs over letters, case
// ignored, a letter written as the two typed without its key (ss for ß) one
// edit, over the whole table.
int plainEditDistance(const std::string& aText, const std::string& bText) {
  const Letters a = lettersOf(aText);
  const Letters b = lettersOf(bText);
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const Letter x = foldLetter(a[i - 1]);
      const Letter y = foldLetter(b[j - 1]);
      d[i][j] = std::min({d[i - 1][j - 1] + (x == y ? 0 : 1), d[i - 1][j] + 1, d[i][j - 1] + 1});
      const std::u32string_view two = writtenWithoutItsKey(x);
      if (j > 1 && !two.empty() && two[0] == foldLetter(b[j - 2]) && two[1] == y) {
        d[i][j] = std::min(d[i][j], d[i - 1][j - 2] + 1);
      }
      if (i > 1 && j > 1 && x == foldLetter(b[j - 2]) && foldLetter(a[i - 2]) == y && x != y) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[n][m];
}

// Every word of the index in index order that is within two edits and the
// limit, ranked as the search ranks.
std::vector<NearWord> plainNearestWords(const LexiconIndex& index, const std::string& typed, Keyboard keyboard) {
  std::vector<NearWord> out;
  if (letterCount(typed) > 100) return out;
  std::vector<PairKey> typedPairs;
  std::vector<PairKey> wordPairs;
  distinctPairsOf(lettersOf(typed), typedPairs);
  TypingScratch scratch;
  for (WordId id = 0; id < index.size(); ++id) {
    const std::string word(index.word(id));
    if (plainEditDistance(word, typed) > 2) continue;
    const EditCost cost = typingDistance(word, typed, kSuggestionLimit, scratch, keyboard);
    if (cost > kSuggestionLimit) continue;
    distinctPairsOf(lettersOf(word), wordPairs);
    std::uint16_t shared = 0;
    for (const PairKey pair : wordPairs) {
      shared += std::count(typedPairs.begin(), typedPairs.end(), pair) > 0;
    }
    out.push_back(NearWord{id, plain::plainSlipCost(lettersOf(word), lettersOf(typed), SlipOptions{keyboard, true}), cost, shared,
                           static_cast<std::uint16_t>(wordPairs.size())});
  }
  std::stable_sort(out.begin(), out.end(), [&](const NearWord& a, const NearWord& b) {
    return ranksBefore(a, letterCount(index.word(a.id)), b, letterCount(index.word(b.id)), letterCount(typed),
                       typedPairs.size());
  });
  return out;
}

// `near` (as plainNearestWords gives it) with the far words joined when the
// far search is wanted: every word of a length in reach counted against the
// typed word's pairs, the most alike measured with the spellings by sound.
std::vector<NearWord> plainWithFarWords(const LexiconIndex& index, const std::string& typedText,
                                        std::vector<NearWord> near, Keyboard keyboard) {
  const Letters typed = lettersOf(typedText);
  if (!wantsFarSearch(near) || typed.size() < 4 || typed.size() > 60) return near;
  std::vector<PairKey> typedPairs;
  std::vector<PairKey> wordPairs;
  distinctPairsOf(typed, typedPairs);
  const std::size_t slack = 3 + typed.size() / 4;
  struct Far {
    WordId id;
    std::size_t shared;
    std::size_t pairs;
  };
  std::vector<Far> far;
  for (WordId id = 0; id < index.size(); ++id) {
    const Letters word = lettersOf(index.word(id));
    const std::size_t gap = word.size() > typed.size() ? word.size() - typed.size() : typed.size() - word.size();
    if (gap > slack) continue;
    distinctPairsOf(word, wordPairs);
    std::size_t shared = 0;
    for (const PairKey pair : wordPairs) shared += std::count(typedPairs.begin(), typedPairs.end(), pair) > 0;
    if (shared > 0 && 3 * shared >= typedPairs.size()) far.push_back({id, shared, wordPairs.size()});
  }
  std::stable_sort(far.begin(), far.end(), [&](const Far& a, const Far& b) {
    // 2 shared / (pairs + pairs), the larger first.
    return a.shared * (b.pairs + typedPairs.size()) > b.shared * (a.pairs + typedPairs.size());
  });
  if (far.size() > 100) far.resize(100);
  const std::vector<NearWord> found = near;
  for (const Far& f : far) {
    if (std::any_of(found.begin(), found.end(), [&](const NearWord& n) { return n.id == f.id; })) continue;
    const EditCost cost =
        plain::plainSlipCost(lettersOf(index.word(f.id)), typed, SlipOptions{keyboard, true, SpellingLanguage::kEnglish, true});
    near.push_back(NearWord{f.id, cost, INT_MAX / 2, static_cast<std::uint16_t>(f.shared),
                            static_cast<std::uint16_t>(f.pairs), true});
  }
  std::stable_sort(near.begin(), near.end(), [&](const NearWord& a, const NearWord& b) {
    return ranksBefore(a, letterCount(index.word(a.id)), b, letterCount(index.word(b.id)), typed.size(),
                       typedPairs.size());
  });
  return near;
}

// --- Letters.

TEST(Letters, AreCodePointsAndBrokenUtf8StaysByteForByte) {
  struct Case {
    std::string text;
    Letters letters;
  };
  const Letter stray = kStrayByte;
  const std::vector<Case> cases = {
      {"ab", U"ab"},
      {"caf\xc3\xa9", U"caf\u00e9"},
      {"\xce\xb1\xd0\x96\xe2\x82\xac\xf0\x9f\x98\x80", U"\u03b1\u0416\u20ac\U0001F600"},
      {"\xc3", {stray + 0xc3}},                            // cut short
      {"\xc3x", {stray + 0xc3, U'x'}},
      {"\xc0\xaf", {stray + 0xc0, stray + 0xaf}},          // overlong
      {"\xed\xa0\x80", {stray + 0xed, stray + 0xa0, stray + 0x80}},  // a surrogate
      {"\xf4\x90\x80\x80", {stray + 0xf4, stray + 0x90, stray + 0x80, stray + 0x80}},  // past U+10FFFF
      {"\x80\xff", {stray + 0x80, stray + 0xff}},
      {std::string("a\0b", 3), {U'a', 0, U'b'}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lettersOf(c.text), c.letters) << c.text;
    EXPECT_EQ(textOf(c.letters), c.text);
    EXPECT_EQ(letterCount(c.text), c.letters.size());
  }
}

TEST(LetterCase, FoldsLatinGreekAndCyrillicAndLeavesTheRest) {
  struct Case {
    Letter upper;
    Letter lower;
  };
  const std::vector<Case> pairs = {
      {U'A', U'a'}, {U'\u00c0', U'\u00e0'}, {U'\u00d6', U'\u00f6'}, {U'\u00de', U'\u00fe'},
      {U'\u0178', U'\u00ff'}, {U'\u0100', U'\u0101'}, {U'\u0141', U'\u0142'}, {U'\u017d', U'\u017e'},
      {U'\u0152', U'\u0153'}, {U'\u0391', U'\u03b1'}, {U'\u03a9', U'\u03c9'}, {U'\u0386', U'\u03ac'},
      {U'\u038f', U'\u03ce'}, {U'\u0410', U'\u0430'}, {U'\u042f', U'\u044f'}, {U'\u0401', U'\u0451'},
      {U'\u0490', U'\u0491'}, {U'\u04d8', U'\u04d9'},
  };
  for (const Case& c : pairs) {
    EXPECT_EQ(lowerLetter(c.upper), c.lower) << static_cast<std::uint32_t>(c.upper);
    EXPECT_EQ(upperLetter(c.lower), c.upper) << static_cast<std::uint32_t>(c.lower);
    EXPECT_TRUE(isUpperLetter(c.upper));
    EXPECT_TRUE(isLowerLetter(c.lower));
  }
  // No case: digits, signs, ß, the multiplication sign, a stray byte, CJK.
  for (const Letter c : {Letter{U'1'}, Letter{U'\''}, Letter{U'\u00df'}, Letter{U'\u00d7'},
                         Letter{kStrayByte + 0xc3}, Letter{U'\u4e2d'}}) {
    EXPECT_EQ(lowerLetter(c), c);
    EXPECT_EQ(upperLetter(c), c);
  }
  EXPECT_EQ(upperLetter(U'\u03c2'), U'\u03a3');  // final sigma
  EXPECT_EQ(foldLetter(U'\u03c2'), U'\u03c3');
  struct Plain {
    Letter letter;
    Letter plain;
  };
  for (const Plain& p : {Plain{U'\u00e9', U'e'}, Plain{U'\u00c7', U'c'}, Plain{U'\u00f8', U'o'}, Plain{U'\u00df', U's'},
                         Plain{U'\u0142', U'l'}, Plain{U'\u0160', U's'}, Plain{U'\u017f', U's'}, Plain{U'E', U'e'},
                         Plain{U'\u03b1', U'\u03b1'}}) {
    EXPECT_EQ(plainLetter(p.letter), p.plain) << static_cast<std::uint32_t>(p.letter);
  }
  EXPECT_EQ(withCapital("\xc3\xbc" "ber"), "\xc3\x9c" "ber");
  EXPECT_EQ(withCapital("\xd0\xbc\xd0\xb8\xd1\x80"), "\xd0\x9c\xd0\xb8\xd1\x80");
  EXPECT_EQ(uppered("stra\xc3\x9f" "e"), "STRA\xc3\x9f" "E");
  EXPECT_EQ(withCapital("\xc3x"), "\xc3x");
}

// --- The typing distance.

TEST(TypingDistance, CostsWhatPeopleMistypeLess) {
  struct Case {
    const char* intended;
    const char* typed;
    EditCost cost;
  };
  const TypingCosts k;
  const EditCost e = k.perEdit;
  const std::vector<Case> cases = {
      {"cat", "cat", 0},
      {"letter", "leter", k.dropDouble + e},           // one of a double letter dropped
      {"cat", "catt", k.insertDouble + e},             // a letter typed twice
      {"form", "from", k.swap + e},                    // neighbours swapped
      {"receive", "recieve", k.swap + e},              // "ie" for "ei"
      {"cat", "cot", k.substituteVowel + e},           // a vowel for a vowel
      {"cat", "cst", k.substituteNeighbour + e},       // a neighbouring key
      {"cat", "cqt", k.substituteNeighbour + e},       // a key below and beside
      {"cats", "catz", k.substituteSoundAlike + e},    // letters that sound alike
      {"cat", "cmt", k.substitute + e},                // any other letter
      {"cat", "ct", k.dropVowel + e},                  // a vowel dropped
      {"cart", "cat", k.drop + e},                     // any other letter dropped
      {"cat", "cart", k.insertNeighbour + e},          // a neighbouring key of the letter beside it
      {"cat", "caet", k.insertVowel + e},              // a stray vowel
      {"cat", "capt", k.insert + e},                   // any other letter typed
      {"cat", "bat", k.substitute + e + k.firstLetter},  // the first letter costs more
      {"cat", "at", k.drop + e + k.firstLetter},
      {"cat", "act", k.swap + e + k.firstLetter / 2},  // a swap at the start costs a little more
      {"Boston", "boston", k.substituteCase + e + k.firstLetter},  // a capital left out at the start
      {"the", "The", 0},                               // a capital at the start is a sentence's
      {"cat", "cAt", k.substituteCase + e},            // other letters in the other case
      {"letter", "lettre", k.swap + e},
      {"letter", "lettter", k.insertDouble + e},
      {"cat", "cot'", k.substituteVowel + k.insert + 2 * e},  // two edits add up
  };
  TypingScratch scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.intended) + " -> " + c.typed);
    EXPECT_EQ(typingDistance(c.intended, c.typed, 1000, scratch), c.cost);
    // A limit below the cost stops the measure early with a value above it.
    if (c.cost > 0) {
      EXPECT_GT(typingDistance(c.intended, c.typed, c.cost - 1, scratch), c.cost - 1);
    }
  }
}

// The distance reads substitutions from a table made once per layout: every
// cell must be what the pair costs worked out alone, on each layout, and a
// letter past the table must cost what it costs alone too.
TEST(TypingDistance, SubstitutionTableHoldsWhatEachPairCosts) {
  const Letter past[] = {0x180, 0x3A3, 0x3C2, 0x3C3, 0x416, 0x436, 0x2192, 0x1E9E, kWordBoundary};
  for (int keyboard = 0; keyboard < 3; ++keyboard) {
    const auto layout = static_cast<Keyboard>(keyboard);
    for (Letter a = 0; a < 0x180; ++a) {
      for (Letter b = 0; b < 0x180; ++b) {
        ASSERT_EQ(substitutionCost(a, b, layout), plain::plainSubstitutionCost(a, b, layout))
            << "letters " << static_cast<unsigned>(a) << " and " << static_cast<unsigned>(b)
            << " on layout " << keyboard;
      }
      for (const Letter b : past) {
        ASSERT_EQ(substitutionCost(a, b, layout), plain::plainSubstitutionCost(a, b, layout));
        ASSERT_EQ(substitutionCost(b, a, layout), plain::plainSubstitutionCost(b, a, layout));
      }
    }
  }
}

TEST(TypingDistance, NeverStopsEarlyBelowTheLimit) {
  // Stopping early must not change what is below the limit: the cost with a
  // limit equals the cost without one whenever it is within it.
  std::mt19937 random(7);
  const std::string letters = "aeiostlrnAE'";
  TypingScratch scratch;
  for (int round = 0; round < 3000; ++round) {
    std::string a;
    std::string b;
    for (std::size_t i = 0, n = random() % 9; i < n; ++i) a += letters[random() % letters.size()];
    for (std::size_t i = 0, n = random() % 9; i < n; ++i) b += letters[random() % letters.size()];
    const EditCost full = typingDistance(a, b, 1000, scratch);
    for (const EditCost limit : {0, 4, 12, 18, 24, 30, 45, 60, 90}) {
      const EditCost cost = typingDistance(a, b, limit, scratch);
      if (full <= limit) {
        EXPECT_EQ(cost, full) << a << " -> " << b << " limit " << limit;
      } else {
        EXPECT_GT(cost, limit) << a << " -> " << b << " limit " << limit;
      }
    }
  }
}

// A random word of letters from `alphabet`, each letter whole UTF-8 or a
// lone byte.
std::string randomWord(std::mt19937& random, const std::vector<std::string>& alphabet, std::size_t most) {
  std::string word;
  for (std::size_t i = 0, n = random() % (most + 1); i < n; ++i) word += alphabet[random() % alphabet.size()];
  return word;
}

TEST(TwoEdits, AgreesWithThePlainDistance) {
  std::mt19937 random(11);
  // ß, ü and their two-letter spellings, a capital Ü, a lone byte.
  const std::vector<std::vector<std::string>> alphabets = {
      {"a", "b", "c", "A", "B", "'"},
      {"s", "u", "e", "\xc3\x9f", "\xc3\xbc", "\xc3\x9c", "\xc3"}};
  for (int round = 0; round < 20000; ++round) {
    const auto& letters = alphabets[round % 2];
    const std::string a = randomWord(random, letters, 7);
    const std::string b = randomWord(random, letters, 7);
    EXPECT_EQ(withinTwoEdits(lettersOf(a), lettersOf(b)), plainEditDistance(a, b) <= 2) << a << " / " << b;
  }
}

// Every pair of short words over small alphabets: a pruning of the search
// that loses or adds a word shows up on some pair this short.
TEST(TwoEdits, AgreesWithThePlainDistanceOnEveryShortPair) {
  const std::vector<std::vector<std::string>> alphabets = {
      {"a", "b", "c", "B"}, {"s", "u", "\xc3\x9f", "\xc3\xbc"}, {"a", "e", "\xc3\xa6", "\xc3"}};
  for (const auto& letters : alphabets) {
    std::vector<std::string> words = {""};
    for (std::size_t begin = 0, length = 1; length <= 4; ++length) {
      const std::size_t end = words.size();
      for (std::size_t w = begin; w < end; ++w) {
        for (const std::string& letter : letters) words.push_back(words[w] + letter);
      }
      begin = end;
    }
    for (const std::string& a : words) {
      const Letters aLetters = lettersOf(a);
      for (const std::string& b : words) {
        ASSERT_EQ(withinTwoEdits(aLetters, lettersOf(b)), plainEditDistance(a, b) <= 2) << a << " / " << b;
      }
    }
  }
}

// --- The slip model.

EditCost slip(std::string_view intended, std::string_view typed) {
  SlipScratch scratch;
  return slipCost(intended, typed, scratch);
}

TEST(SlipCost, LikelierSlipsCostLess) {
  struct Case {
    const char* likelier[2];  // intended, typed
    const char* rarer[2];
    const char* why;
  };
  const std::vector<Case> cases = {
      {{"butter", "buter"}, {"butler", "buler"}, "a letter of a double letter goes missing more often"},
      {{"till", "til"}, {"tilt", "til"}, "both letters of a double letter can go, and either way reads alike"},
      {{"planet", "plnet"}, {"planet", "plaet"}, "a vowel goes missing more often than another letter"},
      {{"planet", "panet"}, {"planet", "lanet"}, "the first letter is seldom wrong"},
      {{"planet", "plabet"}, {"planet", "plaqet"}, "a neighbouring key more often than a far one"},
      {{"planet", "plenet"}, {"planet", "plbnet"}, "a vowel for a vowel more often than a far key"},
      {{"bat", "bt"}, {"banana", "bnana"}, "a slip that could fall on one vowel fell on it"},
      {{"planet", "plnet"}, {"planet", "plnt"}, "one slip more often than two"},
      {{"until", "untill"}, {"until", "untilk"}, "a letter typed twice more often than a neighbour"},
      {{"mcdonald", "mcDonald"}, {"mcdonald", "mcqonald"}, "the wrong case more often than a far key"},
  };
  for (const Case& c : cases) {
    EXPECT_LT(slip(c.likelier[0], c.likelier[1]), slip(c.rarer[0], c.rarer[1])) << c.why;
  }
}

TEST(SlipCost, IsMinusTheLogOfTheModelsLikelihood) {
  // "cat" typed "ct": one slip (0.8), an omission (0.35) of the vowel, which
  // the vowel class (0.35, with the double letters' 0.30 since "cat" has
  // none) picks for sure and the any-letter class (0.35) picks one time in
  // three, plus the redrawn first letter's share (0.85 / 9); two-slip ways
  // add less than a part in a thousand.
  const double p = 0.8 * 0.35 * (0.65 + 0.35 * (1.0 / 3 + 0.85 / 9) + 0.01 / 3);
  EXPECT_NEAR(slip("cat", "ct"), -std::log(p) * kSlipCostPerNat, 1.0);
  // A capital at the start is a sentence's start, not a slip.
  EXPECT_EQ(slip("the", "Teh"), slip("the", "teh"));
  EXPECT_EQ(slip("cat", "Ct"), slip("cat", "ct"));
}

TEST(SlipCost, EveryPairOfWordsHasAFiniteCost) {
  std::mt19937 random(5);
  const std::string bytes = std::string("abzAZ'-") + "\xc3\xa9\xff" + std::string(1, '\0');
  for (int round = 0; round < 5000; ++round) {
    std::string a;
    std::string b;
    for (std::size_t i = 0, n = random() % 9; i < n; ++i) a += bytes[random() % bytes.size()];
    for (std::size_t i = 0, n = random() % 9; i < n; ++i) b += bytes[random() % bytes.size()];
    const EditCost cost = slip(a, b);
    EXPECT_GE(cost, 0);
    EXPECT_LT(cost, INT_MAX / 2) << a << " / " << b;
  }
}

// What random words for the slip model are made of: plain, capital and
// accented letters, ß and the letters written as two without their keys,
// letters of other cased scripts (a final sigma among them), stray bytes,
// marks that are no letters, and spellings the sound rules rewrite.
const std::vector<Letters>& slipPieces() {
  static const std::vector<Letters> pieces = [] {
    const std::vector<std::string> texts = {
        "a", "e", "i", "o", "u", "y", "s", "t", "n", "r", "c", "k", "p", "h", "l", "m", "b", "d", "g", "j",
        "f", "v", "z", "x", "q", "w", "'", "-", "7", "A", "E", "S", "T", "C", "Q",
        "\xc3\x9c", "\xc3\x89", "\xc3\xa9", "\xc3\xa8", "\xc3\xaa", "\xc3\xbc", "\xc3\xb6", "\xc3\xa4", "\xc3\x9f",
        "\xc3\xa6", "\xc5\x93", "\xc3\xb8", "\xc3\xa5", "\xc3\xa7", "\xc3\xb1", "\xc4\xb0", "\xc4\xb1",
        "\xcf\x83", "\xcf\x82", "\xce\xa3", "\xce\xb1", "\xd0\x96", "\xd0\xb6", "\xe2\x86\x92",
        "\xc3", "\xff", "\x80",
        "ph", "ck", "qu", "ss", "tion", "sion", "ough", "able", "ible", "ance", "ence", "ture", "dge", "igh",
        "kn", "wr", "mb", "ea", "ee", "ie", "ey", "tch", "ous", "ary", "ery", "ae", "ue", "oe",
        "eau", "au", "ai", "ez", "er", "ent", "ain", "ein", "gn", "ill", "\xc3\xa4u", "eu", "dt", "tz", "ah", "ig"};
    std::vector<Letters> out;
    for (const std::string& text : texts) out.push_back(lettersOf(text));
    return out;
  }();
  return pieces;
}

Letters randomLetters(std::mt19937& random, std::size_t most) {
  const std::vector<Letters>& pieces = slipPieces();
  Letters word;
  const std::size_t length = random() % (most + 1);
  while (word.size() < length) word += pieces[random() % pieces.size()];
  return word;
}

// `word` after one random slip: a letter left out, typed, replaced or
// swapped with the next, its case changed or its accent dropped, a letter
// written as two or two as one, a spelling by sound of `language`.
Letters withRandomSlip(Letters word, std::mt19937& random, SpellingLanguage language) {
  const std::vector<Letters>& pieces = slipPieces();
  const std::size_t at = word.empty() ? 0 : random() % word.size();
  const Letters other = pieces[random() % pieces.size()].substr(0, 1);
  switch (random() % 8) {
    case 0:
      if (!word.empty()) word.erase(at, 1);
      break;
    case 1:
      word.insert(random() % (word.size() + 1), other);
      break;
    case 2:
      if (!word.empty()) word.replace(at, 1, other);
      break;
    case 3:
      if (at + 1 < word.size()) std::swap(word[at], word[at + 1]);
      break;
    case 4:
      if (!word.empty()) word[at] = isUpperLetter(word[at]) ? lowerLetter(word[at]) : upperLetter(word[at]);
      break;
    case 5:
      if (!word.empty()) word[at] = plainLetter(word[at]);
      break;
    case 6:
      for (std::size_t k = 0; k < word.size(); ++k) {
        if (const std::u32string_view two = writtenWithoutItsKey(word[k]); !two.empty()) {
          word.replace(k, 1, two);
          return word;
        }
      }
      if (const std::size_t ss = word.find(U"ss"); ss != Letters::npos) word.replace(ss, 2, 1, Letter{0xDF});
      break;
    default: {
      const std::span<const SoundSpelling> rules = soundSpellings(language);
      const SoundSpelling& rule = rules[random() % rules.size()];
      if (const std::size_t from = word.find(rule.intended); from != Letters::npos) {
        word.replace(from, rule.intended.size(), rule.typed);
      }
      break;
    }
  }
  return word;
}

std::uint64_t bitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

// The table's facts of each letter and place are worked out once per call,
// and the scratch is reused from call to call: the likelihood must come out
// as the plain table's, to the bit, for words of any length in any order.
TEST(SlipCost, EqualsThePlainTableBitForBit) {
  struct Case {
    const char* intended;
    const char* typed;
  };
  // Hand-made: each class of slip, the capital at the start, the accents,
  // ß and its two letters both ways, the sound rules, stray bytes, nothing.
  const std::vector<Case> cases = {
      {"", ""}, {"", "a"}, {"a", ""}, {"butter", "buter"}, {"until", "untill"}, {"the", "Teh"},
      {"\xc3\xa9t\xc3\xa9", "\xc3\x89te"}, {"\xc3\xa9t\xc3\xa9", "Ete"}, {"stra\xc3\x9f" "e", "Strasse"},
      {"strasse", "stra\xc3\x9f" "e"}, {"\xc3\xbc" "ber", "Ueber"}, {"phonetic", "fonetik"},
      {"nation", "nashun"}, {"accommodation", "acomodashun"}, {"\xc4\xb0stanbul", "istanbul"},
      {"\xcf\x83o\xcf\x86\xce\xb9\xce\xb1", "\xce\xa3o\xcf\x86\xce\xb9\xce\xb1"}, {"ab\xff" "c", "a\xff" "bc"},
      {"it's", "its"}, {"McDonald", "mcdonald"}, {"a\xe2\x86\x92" "b", "ab"}, {"ss", "\xc3\x9f"},
      {"bateau", "bato"}, {"chant\xc3\xa9", "chanter"}, {"homme", "omme"}, {"petit", "peti"}, {"Stadt", "Stat"},
      {"fahren", "faren"}, {"Tag", "Tak"}, {"knowledge", "nolij"}, {"enough", "enuf"},
      {"physician", "Fizishun"}, {"conscious", "konshus"}, {"thought", "thawt"}, {"knowledge", "knowledge"}};
  const SpellingLanguage languages[] = {SpellingLanguage::kEnglish, SpellingLanguage::kFrench,
                                        SpellingLanguage::kGerman};
  SlipScratch scratch;
  for (const Case& c : cases) {
    for (int keyboard = 0; keyboard < 3; ++keyboard) {
      for (const bool bySound : {false, true}) {
        const SlipOptions options{static_cast<Keyboard>(keyboard), bySound, languages[keyboard]};
        const Letters intended = lettersOf(c.intended);
        const Letters typed = lettersOf(c.typed);
        EXPECT_EQ(bitsOf(slipLikelihood(intended, typed, scratch, options)),
                  bitsOf(plain::plainSlipLikelihood(intended, typed, options)))
            << c.intended << " / " << c.typed;
        EXPECT_EQ(slipCost(c.intended, c.typed, scratch, options), plain::plainSlipCost(intended, typed, options));
      }
    }
  }
  std::mt19937 random(2029);
  for (int round = 0; round < 40000; ++round) {
    const Letters intended = randomLetters(random, 25);
    const SpellingLanguage language = languages[random() % 3];
    Letters typed = intended;
    if (round % 7 == 0) {
      typed = randomLetters(random, 25);
    } else {
      for (std::size_t slips = 1 + random() % 3; slips > 0; --slips) typed = withRandomSlip(typed, random, language);
    }
    const SlipOptions options{static_cast<Keyboard>(random() % 3), random() % 4 != 0, language};
    ASSERT_EQ(bitsOf(slipLikelihood(intended, typed, scratch, options)),
              bitsOf(plain::plainSlipLikelihood(intended, typed, options)))
        << textOf(intended) << " / " << textOf(typed) << " round " << round;
  }
  // Every ASCII byte, letter or not, around the borders of the letters and
  // the cases (@ A Z [ ` a z {), in the intended word and the typed one.
  for (Letter c = 1; c < 0x80; ++c) {
    const Letters intended = {U's', c, U'a', U'z'};
    const std::vector<Letters> typed = {
        {U's', U'a', c, U'z'}, {U'S', c, U'z'}, {c, U's', U'a', U'z'}, {U's', U'a', U'z'}};
    for (const Letters& t : typed) {
      for (int keyboard = 0; keyboard < 3; ++keyboard) {
        const SlipOptions options{static_cast<Keyboard>(keyboard), keyboard != 1, languages[keyboard]};
        ASSERT_EQ(bitsOf(slipLikelihood(intended, t, scratch, options)),
                  bitsOf(plain::plainSlipLikelihood(intended, t, options)))
            << "byte " << static_cast<unsigned>(c);
        ASSERT_EQ(bitsOf(slipLikelihood(t, intended, scratch, options)),
                  bitsOf(plain::plainSlipLikelihood(t, intended, options)))
            << "byte " << static_cast<unsigned>(c);
      }
    }
  }
  // English words rewritten by ear in several places, so that both words
  // mostly keep one sound key and the table is summed a second time.
  const std::vector<Letters> byEarPieces = {U"kn", U"ough", U"ph", U"tion", U"dge", U"ow", U"c", U"k", U"ea",
                                            U"ture", U"cious", U"igh", U"wr", U"a", U"e", U"i", U"l", U"r",
                                            U"t", U"n", U"s", U"Gh", U"Ph"};
  const std::span<const SoundSpelling> englishRules = soundSpellings(SpellingLanguage::kEnglish);
  std::size_t byEar = 0;
  for (int round = 0; round < 6000; ++round) {
    Letters intended;
    for (std::size_t k = 0, n = 1 + random() % 6; k < n; ++k) intended += byEarPieces[random() % byEarPieces.size()];
    Letters typed = intended;
    for (std::size_t rules = 1 + random() % 4; rules > 0; --rules) {
      const SoundSpelling& rule = englishRules[random() % englishRules.size()];
      if (const std::size_t at = typed.find(rule.intended); at != Letters::npos) {
        typed.replace(at, rule.intended.size(), rule.typed);
      }
    }
    if (round % 5 == 0) typed = withRandomSlip(typed, random, SpellingLanguage::kEnglish);
    const SlipOptions options{static_cast<Keyboard>(random() % 3), true, SpellingLanguage::kEnglish, round % 4 != 0};
    ASSERT_EQ(bitsOf(slipLikelihood(intended, typed, scratch, options)),
              bitsOf(plain::plainSlipLikelihood(intended, typed, options)))
        << textOf(intended) << " / " << textOf(typed) << " by ear, round " << round;
    byEar += typed != intended && soundKeyOf(intended) == soundKeyOf(typed);
  }
  EXPECT_GT(byEar, 600u);
  // One typed word against many intended words, as a search measures its
  // candidates, with the language and the spellings by sound changing
  // between them: what the scratch keeps of the typed word must follow.
  for (int round = 0; round < 2000; ++round) {
    const SpellingLanguage typedIn = languages[random() % 3];
    const Letters from = randomLetters(random, 14);
    Letters typed = from;
    for (std::size_t slips = 1 + random() % 3; slips > 0; --slips) typed = withRandomSlip(typed, random, typedIn);
    for (int word = 0; word < 12; ++word) {
      Letters intended = word % 4 == 0 ? randomLetters(random, 14) : from;
      for (std::size_t slips = word % 3; slips > 0; --slips) intended = withRandomSlip(intended, random, typedIn);
      const SlipOptions options{static_cast<Keyboard>(random() % 3), random() % 3 != 0, languages[random() % 3],
                                random() % 2 == 0};
      ASSERT_EQ(bitsOf(slipLikelihood(intended, typed, scratch, options)),
                bitsOf(plain::plainSlipLikelihood(intended, typed, options)))
          << textOf(intended) << " / " << textOf(typed) << " round " << round << " word " << word;
    }
  }
  // Typed words on both sides of the length whose rule ends fit a word of
  // bits, each rule's spelling at the very start and end among them: the
  // long ones are compared letter by letter in the table.
  for (int round = 0; round < 600; ++round) {
    Letters intended;
    const std::size_t length = kSlipEndBits - 8 + random() % 16;
    while (intended.size() < length) intended += byEarPieces[random() % byEarPieces.size()];
    Letters typed = intended;
    for (std::size_t rules = 1 + random() % 6; rules > 0; --rules) {
      const SoundSpelling& rule = englishRules[random() % englishRules.size()];
      const std::size_t at = random() % 2 == 0 ? typed.find(rule.intended) : typed.rfind(rule.intended);
      if (at != Letters::npos) typed.replace(at, rule.intended.size(), rule.typed);
    }
    if (round % 3 == 0) typed = withRandomSlip(typed, random, SpellingLanguage::kEnglish);
    const SlipOptions options{static_cast<Keyboard>(random() % 3), true, SpellingLanguage::kEnglish, round % 2 == 0};
    ASSERT_EQ(bitsOf(slipLikelihood(intended, typed, scratch, options)),
              bitsOf(plain::plainSlipLikelihood(intended, typed, options)))
        << textOf(intended) << " / " << textOf(typed) << " long, round " << round;
    ASSERT_EQ(bitsOf(slipLikelihood(typed, intended, scratch, options)),
              bitsOf(plain::plainSlipLikelihood(typed, intended, options)))
        << textOf(typed) << " / " << textOf(intended) << " long, round " << round;
  }
}

TEST(ShownCandidates, WordsThatReadAlikeOnceCapitalisedAreOneAsLikelyAsBoth) {
  const ConfidenceModel model;
  std::vector<ShownCandidate> shown;
  const std::vector<std::string_view> texts = {"ban", "Bam", "bam", "bad"};
  const std::vector<EditCost> costs = {100, 110, 120, 400};
  showCandidates(texts, costs, ShownCase::kAsTheyAre, model, shown);
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[1].text, "Bam");
  EXPECT_EQ(shown[2].cost, 120);

  showCandidates(texts, costs, ShownCase::kCapitalised, model, shown);
  ASSERT_EQ(shown.size(), 3u);
  // "Bam" and "bam" together are likelier than "ban" alone.
  EXPECT_EQ(shown[0].text, "Bam");
  const double both = std::exp(-model.beta * 110) + std::exp(-model.beta * 120);
  EXPECT_NEAR(shown[0].cost, -std::log(both) / model.beta, 0.5);
  EXPECT_EQ(shown[1].text, "Ban");
  EXPECT_EQ(shown[1].cost, 100);
  EXPECT_EQ(shown[2].text, "Bad");

  showCandidates(texts, costs, ShownCase::kCapitals, model, shown);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "BAM");
  EXPECT_NEAR(shown[0].cost, -std::log(both) / model.beta, 0.5);
  EXPECT_EQ(shown[1].text, "BAN");
  EXPECT_EQ(shown[2].text, "BAD");
}

TEST(Keyboard, NeighboursAreTheKeysAroundOnEachLayout) {
  struct Case {
    Keyboard keyboard;
    const char* a;
    const char* b;
    bool neighbours;
  };
  constexpr Keyboard Y = Keyboard::kQwerty, Z = Keyboard::kQwertz, A = Keyboard::kAzerty;
  const std::vector<Case> cases = {
      {Y, "a", "s", true},  {Y, "S", "a", true},  {Y, "g", "t", true},  {Y, "g", "y", true},
      {Y, "g", "v", true},  {Y, "g", "b", true},  {Y, "g", "g", false}, {Y, "g", "r", false},
      {Y, "g", "n", false}, {Y, "p", "a", false}, {Y, "'", "l", false}, {Y, "t", "y", true},
      {Y, "t", "z", false}, {Y, "a", "q", true},
      // QWERTZ: Z where Y was, the umlauts beside P and L.
      {Z, "t", "z", true},  {Z, "t", "y", false}, {Z, "x", "y", true},  {Z, "p", "\xc3\xbc", true},
      {Z, "l", "\xc3\xb6", true}, {Z, "\xc3\xb6", "\xc3\xa4", true}, {Z, "\xc3\x9c", "P", true},
      // AZERTY: A and Q, Z and W swapped, M beside L, é above Z, à above P.
      {A, "a", "z", true},  {A, "a", "s", false}, {A, "q", "s", true},  {A, "w", "x", true},
      {A, "l", "m", true},  {A, "n", "m", false}, {A, "\xc3\xa9", "z", true}, {A, "\xc3\xa0", "p", true},
      {A, "\xc3\xa7", "o", true}, {A, "m", "\xc3\xb9", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(neighbourKeys(c.keyboard, lettersOf(c.a)[0], lettersOf(c.b)[0]), c.neighbours)
        << c.a << " " << c.b << " on layout " << static_cast<int>(c.keyboard);
  }
  // The misspelling generator draws from the same QWERTY lists.
  EXPECT_EQ(keysAround(Keyboard::kQwerty, U'a'), "qwszx");
  EXPECT_EQ(keyboardNamed("qwertz"), Keyboard::kQwertz);
  EXPECT_EQ(keyboardNamed("dvorak"), std::nullopt);
}

TEST(Keyboard, TheLayoutDecidesWhichNeighbourSlippedIn) {
  // X sits beside Z on QWERTY, beside Y on QWERTZ (Y and Z change places)
  // and beside W on AZERTY (W and Z do).
  const Lexicon lexicon(Network::learn("wote*zote*yote*"));
  struct Case {
    Keyboard keyboard;
    const char* first;
  };
  for (const Case& c : {Case{Keyboard::kQwerty, "zote"}, Case{Keyboard::kQwertz, "yote"},
                        Case{Keyboard::kAzerty, "wote"}}) {
    Suggester suggester(lexicon, SuggesterOptions{c.keyboard});
    const Suggestions s = suggester.suggest("xote");
    ASSERT_FALSE(s.words.empty());
    EXPECT_EQ(s.words[0].word, c.first) << "layout " << static_cast<int>(c.keyboard);
  }
  // The default is QWERTY.
  EXPECT_EQ(Suggester(lexicon).suggest("xote").words.at(0).word, "zote");
}

// --- The indexed search equals the plain walk.

// The words of a random lexicon over `letters`: 1 to `mostWords` of them,
// each `shortest` letters long and up to `lengths` - 1 more, one in
// `duplicateOneIn` listed twice (none when 0).
std::vector<std::string> randomWords(std::mt19937& random, const std::string& letters, std::size_t mostWords,
                                     std::size_t shortest, std::size_t lengths, std::size_t duplicateOneIn = 0) {
  std::vector<std::string> words;
  const std::size_t count = 1 + random() % mostWords;
  for (std::size_t w = 0; w < count; ++w) {
    std::string word;
    for (std::size_t i = 0, n = shortest + random() % lengths; i < n; ++i) word += letters[random() % letters.size()];
    words.push_back(word);
    if (duplicateOneIn != 0 && random() % duplicateOneIn == 0) words.push_back(word);
  }
  return words;
}

std::string randomEdit(std::string word, std::mt19937& random, const std::string& letters) {
  const std::size_t at = word.empty() ? 0 : random() % (word.size() + 1);
  switch (random() % 4) {
    case 0:
      if (at < word.size()) word.erase(at, 1);
      break;
    case 1:
      word.insert(at, 1, letters[random() % letters.size()]);
      break;
    case 2:
      if (at < word.size()) word[at] = letters[random() % letters.size()];
      break;
    default:
      if (at + 1 < word.size()) std::swap(word[at], word[at + 1]);
      break;
  }
  return word;
}

// The numbered pairs read from a word's bytes answer as the plain
// comparison of each place's pair with those around it, for every share
// needed, for typed words up to the longest they serve and past it, and
// words of any bytes (a word past ASCII gets no answer, and the search
// asks the plain form).
TEST(NearPairs, AnswerAsThePlainComparison) {
  std::mt19937 random(2030);
  const std::vector<std::vector<std::string>> alphabets = {
      {"a", "b", "c", "A", "B", "'"}, {"e", "t", "a", "o", "i", "n", "s", "h", "E", "T"},
      {"s", "u", "e", "S", "\xc3\x9f", "\xc3\xbc", "\xc3"}};
  NearPairs nearPairs;
  std::vector<PairKey> wordKeys;
  for (int round = 0; round < 20000; ++round) {
    const auto& letters = alphabets[round % alphabets.size()];
    const std::string typedText = randomWord(random, letters, round % 10 == 0 ? 45 : 12);
    const Letters typed = lettersOf(typedText);
    std::vector<PairKey> keys;
    for (std::size_t place = 0; place <= typed.size(); ++place) keys.push_back(pairAt(typed, place));
    const bool asciiTyped = std::all_of(typedText.begin(), typedText.end(), [](char c) { return c >= 0; });
    const bool prepared = nearPairs.prepare(keys);
    ASSERT_EQ(prepared, asciiTyped && typed.size() <= kMostNearPairsLetters) << typedText;
    if (!prepared) continue;
    for (int w = 0; w < 8; ++w) {
      std::string word = typedText;
      if (w == 0) {
        word = randomWord(random, letters, typed.size() + 2);
      } else {
        for (int e = 0, edits = w % 4; e < edits; ++e) word = randomEdit(word, random, "abcAB'et");
      }
      Letters folded = lettersOf(word);
      for (Letter& c : folded) c = foldLetter(c);
      const std::size_t needed = random() % (keys.size() + 1);
      const std::optional<bool> fast = nearPairs.holdsEnough(word, needed);
      const bool asciiWord = std::all_of(word.begin(), word.end(), [](char c) { return c >= 0; });
      ASSERT_EQ(fast.has_value(), asciiWord && word.size() <= kMostNearPairsLetters + kPairSlack) << word;
      if (fast) {
        EXPECT_EQ(*fast, holdsEnoughPairs(folded, keys, needed, wordKeys))
            << typedText << " / " << word << " needing " << needed;
      }
    }
  }
}

// What the tests of pairs let pass: every word within two edits of a typed
// word holds all but pairsSpoiltWithinTwoEdits of its pairs, as it stands or
// the other way round, and all but pairsLostWithinTwoEdits as it stands,
// near their places, at every gap of lengths; over letters typed twice,
// swaps, capitals and letters written as two (ß as ss).  The bounds are
// reached, and a swap shows why the pair the other way round is taken.
TEST(NearPairs, EveryWordWithinTwoEditsHoldsWhatItsLengthLeaves) {
  std::mt19937 random(2034);
  const std::vector<std::vector<std::string>> alphabets = {
      {"a", "b", "c", "d", "A"}, {"e", "t", "a", "o", "i", "n", "s", "h", "r", "d", "l", "u"},
      {"s", "u", "e", "a", "S", "\xc3\x9f", "\xc3\xbc", "\xc3\xa4", "\xc3\xa9"}};
  // Where the typed word's pair at `place` is held near it in `word`:
  // either way round, or as it stands alone.
  auto heldNear = [](const Letters& word, PairKey key, std::size_t place, bool eitherWay) {
    const std::size_t from = place > kPairSlack ? place - kPairSlack : 0;
    for (std::size_t q = from; q <= std::min(word.size(), place + kPairSlack); ++q) {
      const PairKey held = pairAt(word, q);
      if (held == key || (eitherWay && held == (key << 32 | key >> 32))) return true;
    }
    return false;
  };
  std::size_t near = 0;
  std::size_t spoiltReached = 0;
  std::size_t lostReached = 0;
  std::vector<PairKey> wordKeys;
  for (int round = 0; round < 60000; ++round) {
    const std::vector<std::string>& alphabet = alphabets[round % alphabets.size()];
    const Letters word = lettersOf(randomWord(random, alphabet, 12));
    Letters typed = word;
    for (int e = 0, edits = 1 + round % 2; e < edits; ++e) {
      const std::size_t at = typed.empty() ? 0 : random() % typed.size();
      const Letter letter = lettersOf(alphabet[random() % alphabet.size()])[0];
      switch (random() % 5) {
        case 0: if (!typed.empty()) typed.erase(at, 1); break;
        case 1: typed.insert(typed.begin() + static_cast<std::ptrdiff_t>(at), letter); break;
        case 2: if (!typed.empty()) typed[at] = letter; break;
        case 3: if (at + 1 < typed.size()) std::swap(typed[at], typed[at + 1]); break;
        default:
          if (!typed.empty() && !writtenWithoutItsKey(foldLetter(typed[at])).empty()) {
            typed.replace(at, 1, writtenWithoutItsKey(foldLetter(typed[at])));
          }
          break;
      }
    }
    std::string typedText;
    for (const Letter c : typed) appendLetter(c, typedText);
    std::string wordText;
    for (const Letter c : word) appendLetter(c, wordText);
    if (plainEditDistance(wordText, typedText) > 2) continue;
    ++near;
    Letters folded = word;
    for (Letter& c : folded) c = foldLetter(c);
    std::vector<PairKey> keys;
    for (std::size_t place = 0; place <= typed.size(); ++place) keys.push_back(pairAt(typed, place));
    std::size_t spoilt = 0;
    std::size_t lost = 0;
    for (std::size_t place = 0; place < keys.size(); ++place) {
      spoilt += !heldNear(folded, keys[place], place, true);
      lost += !heldNear(folded, keys[place], place, false);
    }
    const bool pastAscii = std::any_of(word.begin(), word.end(), [](Letter c) { return c >= 0x80; });
    const std::size_t spoiltAtMost = pairsSpoiltWithinTwoEdits(typed.size(), word.size(), pastAscii);
    const std::size_t lostAtMost = pairsLostWithinTwoEdits(typed.size(), word.size());
    ASSERT_LE(spoilt, spoiltAtMost) << wordText << " / " << typedText;
    ASSERT_LE(lost, lostAtMost) << wordText << " / " << typedText;
    spoiltReached += spoilt == spoiltAtMost;
    lostReached += lost == lostAtMost;
    const std::size_t needed = keys.size() > spoiltAtMost ? keys.size() - spoiltAtMost : 0;
    EXPECT_TRUE(holdsEnoughPairs(folded, keys, needed, wordKeys)) << wordText << " / " << typedText;
  }
  EXPECT_GT(near, 30000u);
  EXPECT_GT(spoiltReached, 500u);
  EXPECT_GT(lostReached, 100u);
  // Two swaps: four pairs lost around them, the two between held the other
  // way round.
  const Letters word = lettersOf("abcdefgh");
  const Letters typed = lettersOf("bacdefhg");
  std::vector<PairKey> keys;
  for (std::size_t place = 0; place <= typed.size(); ++place) keys.push_back(pairAt(typed, place));
  EXPECT_TRUE(holdsEnoughPairs(word, keys, keys.size() - 4, wordKeys));
  EXPECT_FALSE(holdsEnoughPairs(word, keys, keys.size() - 3, wordKeys));
}

// The signature rules out only words more than two edits away: every pair
// of words within two edits passes, over plain and capital letters, doubles,
// and letters past ASCII (written as two, accented, stray bytes), at each gap
// of length the search asks about.
TEST(LetterSignature, NeverRulesOutAWordWithinTwoEdits) {
  std::mt19937 random(2031);
  const std::vector<std::vector<std::string>> alphabets = {
      {"a", "b", "c", "A"}, {"e", "t", "a", "o", "i", "n", "s", "h", "r", "d", "'", "-"},
      {"s", "u", "e", "S", "\xc3\x9f", "\xc3\xbc", "\xc3\xa9", "\x80"}, {"a", "\xce\xb1", "\xce\x91", "b"}};
  std::size_t near = 0;
  std::size_t ruledOutByCounting = 0;  // by the doubles or the lengths, not the kinds alone
  for (int round = 0; round < 60000; ++round) {
    const auto& letters = alphabets[round % alphabets.size()];
    const std::string typedText = randomWord(random, letters, 10);
    std::string wordText = typedText;
    if (round % 5 == 0) {
      wordText = randomWord(random, letters, 12);
    } else {
      for (std::size_t e = 0, edits = 1 + random() % 3; e < edits; ++e) wordText = randomEdit(wordText, random, "abSse'\xc3");
    }
    const Letters word = lettersOf(wordText);
    Letters typed = lettersOf(typedText);
    for (Letter& c : typed) c = foldLetter(c);
    const std::size_t gap = word.size() > typed.size() ? word.size() - typed.size() : typed.size() - word.size();
    if (gap > 2) continue;
    const SignatureReach reach(letterKindsOf(typed), twiceKindsOf(typed), typed.size(), word.size());
    const LetterKinds wordKinds = letterKindsOf(word);
    const bool passes = reach.kindsInReach(wordKinds) && reach.countedInReach(wordKinds, twiceKindsOf(word));
    if (plainEditDistance(wordText, typedText) <= 2) {
      ++near;
      EXPECT_TRUE(passes) << wordText << " / " << typedText;
    } else if (!passes) {
      ruledOutByCounting += reach.kindsInReach(wordKinds);
    }
  }
  EXPECT_GT(near, 20000u);
  EXPECT_GT(ruledOutByCounting, 300u);
}

TEST(LetterSignature, CountsDoublesAndTheLengthsGapForAsciiWordsOnly) {
  struct Case {
    const char* word;
    const char* typed;
    bool passes;
  };
  const Case cases[] = {
      {"abcdb", "abxy", false},    // one letter longer: the typed word may bring one kind only
      {"abcd", "abcxy", true},     // a letter replaced, one typed
      {"abcdxy", "abcd", true},    // two letters left out
      {"abxy", "abcdb", false},    // one letter shorter: the word may hold one kind more only
      {"abcxy", "abcd", true},     // a letter replaced, one left out
      {"aabbcc", "abcde", false},  // three letters held twice, once in the typed word
      {"aaabcd", "abcd", true},    // two a's left out
      {"aabbc\xc3\xa9", "abcde", true},  // past ASCII: the kinds alone
      {"stra\xc3\x9f" "e", "strasse", true},
      {"Abcd", "aBcD", true},
  };
  for (const Case& c : cases) {
    Letters typed = lettersOf(c.typed);
    for (Letter& letter : typed) letter = foldLetter(letter);
    const Letters word = lettersOf(c.word);
    const SignatureReach reach(letterKindsOf(typed), twiceKindsOf(typed), typed.size(), word.size());
    const LetterKinds kinds = letterKindsOf(word);
    EXPECT_TRUE(reach.kindsInReach(kinds)) << c.word << " / " << c.typed;
    EXPECT_EQ(reach.countedInReach(kinds, twiceKindsOf(word)), c.passes) << c.word << " / " << c.typed;
  }
}

TEST(NearestWords, EqualTheWalkOverEveryWord) {
  std::mt19937 random(2026);
  // Small alphabets make many near words and many shared pairs; capitals and
  // bytes past ASCII make the folding and the shared kind bits show.
  const std::vector<std::string> alphabets = {"abc", "abcdeAB'", "etaoinshrdlu", "ab\xc3\xa9\x80-",
                                              "sue\xc3\x9f\xc3\xbc\xc3\x9c\xc3\xa9\xc3\xa8" "E\xce\xb1\xce\x91"};
  for (int network = 0; network < 40; ++network) {
    const std::string& letters = alphabets[network % alphabets.size()];
    const std::vector<std::string> words = randomWords(random, letters, 300, 0, 10, 8);
    const LexiconIndex index(words);
    CandidateScratch scratch;
    // A scratch that remembers keeps where the places of each pair begin.
    scratch.remember = network % 2 == 1;
    std::vector<NearWord> fast;
    for (int query = 0; query < 60; ++query) {
      std::string typed = words[random() % words.size()];
      for (std::size_t e = 0, edits = random() % 4; e < edits; ++e) typed = randomEdit(typed, random, letters);
      const Keyboard keyboard = static_cast<Keyboard>(query % 3);
      nearestWords(index, typed, scratch, fast, keyboard);
      const std::vector<NearWord> plain = plainNearestWords(index, typed, keyboard);
      ASSERT_EQ(fast.size(), plain.size()) << "typed " << typed << " network " << network;
      for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(fast[i].id, plain[i].id) << "typed " << typed << " rank " << i;
        EXPECT_EQ(fast[i].cost, plain[i].cost);
        EXPECT_EQ(fast[i].sharedPairs, plain[i].sharedPairs);
      }
    }
  }
}

// The searches cut each pair's places to lengths and places by binary
// search: the order must hold for every pair, a word too long for a place
// or length to be held exactly included.
TEST(LexiconIndex, HoldsEachPairsPlacesByLengthThenPlaceThenWord) {
  std::mt19937 random(5);
  std::vector<std::string> words = {std::string(70000, 'a') + "b", std::string(66000, 'a'), "ab", "ba", "aab"};
  for (int w = 0; w < 500; ++w) words.push_back(randomWord(random, {"a", "b", "c", "\xc3\xa9", "A"}, 9));
  const LexiconIndex index(words);
  std::size_t places = 0;
  for (const std::string& letters : {std::string("abc"), std::string("\xc3\xa9") + "bcA"}) {
    const Letters alphabet = lettersOf(letters);
    std::vector<Letter> sides(alphabet.begin(), alphabet.end());
    sides.push_back(kWordBoundary);
    for (const Letter before : sides) {
      for (const Letter after : sides) {
        const std::span<const PairPlace> all = index.placesOf(PairKey{before} << 32 | after);
        places += all.size();
        for (std::size_t k = 1; k < all.size(); ++k) {
          const PairPlace& a = all[k - 1];
          const PairPlace& b = all[k];
          ASSERT_TRUE(a.length < b.length || (a.length == b.length && a.place < b.place) ||
                      (a.length == b.length && a.place == b.place && a.word < b.word) ||
                      (a.length == 0xFFFF && a.place == 0xFFFF && b.place == 0xFFFF))
              << "pair place " << k;
        }
        // Cut to one length and a few places, it holds exactly those.
        for (std::size_t length = 0; length < 12; ++length) {
          const std::span<const PairPlace> cut = placesWithin(all, length, 1, 3);
          const auto expected = std::count_if(all.begin(), all.end(), [&](const PairPlace& at) {
            return at.length == length && at.place >= 1 && at.place <= 3;
          });
          EXPECT_EQ(cut.size(), static_cast<std::size_t>(expected));
          for (const PairPlace& at : cut) EXPECT_EQ(at.length, length);
        }
      }
    }
  }
  EXPECT_GT(places, 2000u);
}

// The bounds kept per pair and length give the places the binary search
// gives, asked in any order and again, for every pair, length and window of
// places, in words long and short, past what the index holds exactly too;
// and are forgotten for another index.
TEST(PlaceBounds, GiveThePlacesTheSearchGives) {
  std::mt19937 random(2033);
  std::vector<std::string> words = {std::string(70000, 'a') + "b", std::string(66000, 'a'), "ab", "ba", "aab"};
  for (int w = 0; w < 600; ++w) words.push_back(randomWord(random, {"a", "b", "c", "\xc3\xa9", "A"}, 36));
  const LexiconIndex index(words);
  const LexiconIndex other(randomWords(random, "abc", 300, 0, 12));
  PlaceBounds bounds;
  std::size_t found = 0;
  const Letters alphabet = lettersOf("abc\xc3\xa9");
  std::vector<Letter> sides(alphabet.begin(), alphabet.end());
  sides.push_back(kWordBoundary);
  for (int round = 0; round < 3; ++round) {
    for (const LexiconIndex* asked : {&index, &other}) {
      for (int ask = 0; ask < 4000; ++ask) {
        const PairKey key = PairKey{sides[random() % sides.size()]} << 32 | sides[random() % sides.size()];
        const std::span<const PairPlace> all = asked->placesOf(key);
        // More pairs and lengths than the first table holds.
        const std::size_t length = ask % 50 == 0 ? 65535 + random() % 5 : random() % 40;
        const std::size_t from = random() % 19;
        const std::size_t to = from + random() % 6;
        const std::span<const PairPlace> fast = bounds.within(*asked, all, length, from, to);
        const std::span<const PairPlace> plain = placesWithin(all, length, from, to);
        ASSERT_EQ(fast.size(), plain.size()) << "length " << length << " places " << from << " to " << to;
        if (!plain.empty()) {
          EXPECT_EQ(fast.data(), plain.data());
        }
        found += plain.size();
      }
    }
  }
  EXPECT_GT(found, 20000u);
}

// The far search counts the pairs it does not read by the words' common-pair
// bits: each bit must say whether the word holds that pair, and the common
// pairs must be those with the most places (ties to the lower key), with
// fewer distinct pairs than bits and with more.
TEST(LexiconIndex, CommonPairBitsSayWhichOfThePairsWithTheMostPlacesAWordHolds) {
  std::mt19937 random(2032);
  for (const std::string letters : {"abc", "aeioubcdfgklmnprst", "ab\xc3\xa9\x80-"}) {
    const std::vector<std::string> words = randomWords(random, letters, 500, 0, 12);
    const LexiconIndex index(words);
    std::vector<std::pair<std::size_t, PairKey>> bySize;
    std::vector<PairKey> keys;
    std::vector<PairKey> pairs;
    for (WordId id = 0; id < index.size(); ++id) {
      distinctPairsOf(lettersOf(index.word(id)), pairs);
      keys.insert(keys.end(), pairs.begin(), pairs.end());
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const PairKey key : keys) bySize.emplace_back(index.placesOf(key).size(), key);
    std::sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<PairKey> expected;
    for (std::size_t k = 0; k < std::min(bySize.size(), LexiconIndex::kCommonPairs); ++k) {
      expected.push_back(bySize[k].second);
    }
    std::sort(expected.begin(), expected.end());
    const std::span<const PairKey> common = index.commonPairs();
    ASSERT_EQ(std::vector<PairKey>(common.begin(), common.end()), expected) << letters;
    for (WordId id = 0; id < index.size(); ++id) {
      distinctPairsOf(lettersOf(index.word(id)), pairs);
      for (std::size_t bit = 0; bit < common.size(); ++bit) {
        const bool holds = std::find(pairs.begin(), pairs.end(), common[bit]) != pairs.end();
        EXPECT_EQ((index.commonPairsOf(id) >> bit & 1) != 0, holds) << index.word(id) << " bit " << bit;
      }
      if (common.size() < 64) {
        EXPECT_EQ(index.commonPairsOf(id) >> common.size(), 0u);
      }
    }
  }
}

TEST(FarWords, EqualTheWalkOverEveryWord) {
  std::mt19937 random(2027);
  // Longer words and more edits than the near search reaches, over
  // alphabets small enough that many words share many pairs.
  const std::vector<std::string> alphabets = {"abcd", "etaoinshrdlu", "ab\xc3\xa9\x80-", "aeioubcdfgklmnprst"};
  std::size_t farFound = 0;  // so that the far search is shown to have been compared
  for (int network = 0; network < 24; ++network) {
    const std::string& letters = alphabets[network % alphabets.size()];
    const std::vector<std::string> words = randomWords(random, letters, 400, 1, 16);
    const LexiconIndex index(words);
    CandidateScratch scratch;
    std::vector<NearWord> fast;
    for (int query = 0; query < 40; ++query) {
      std::string typed = words[random() % words.size()];
      for (std::size_t e = 0, edits = random() % 7; e < edits; ++e) typed = randomEdit(typed, random, letters);
      const Keyboard keyboard = static_cast<Keyboard>(query % 3);
      nearestWords(index, typed, scratch, fast, keyboard);
      joinFarWords(index, scratch, fast, keyboard);
      const std::vector<NearWord> plain =
          plainWithFarWords(index, typed, plainNearestWords(index, typed, keyboard), keyboard);
      expectSameNearWords(fast, plain, typed);
      if (HasFatalFailure()) return;
      for (const NearWord& n : plain) farFound += n.far;
    }
  }
  EXPECT_GT(farFound, 1000u);
}

// A scratch that remembers the last typed word's candidates answers every
// typed word as a fresh scratch does: the same word in other cases (which
// reuse the candidates), other words between them, and the far words.
TEST(RememberedCandidates, AnswerAsAFreshSearch) {
  std::mt19937 random(2028);
  const std::vector<std::string> alphabets = {"abcAB", "etaoinshrdluETA",
                                              "ab\xc3\xa9\xc3\x89\xc3\x9f\xc3\xbc\xc3\x9cS-'",
                                              "aeioubcdfgklmnprstAEIKS"};
  std::size_t reused = 0;
  std::size_t farFound = 0;
  for (int network = 0; network < 24; ++network) {
    const std::string& letters = alphabets[network % alphabets.size()];
    const std::vector<std::string> words = randomWords(random, letters, 400, 0, 14);
    const LexiconIndex index(words);
    CandidateScratch remembering;
    remembering.remember = true;
    std::vector<NearWord> kept;
    std::vector<NearWord> fresh;
    std::string typed;
    for (int query = 0; query < 60; ++query) {
      // Mostly the last word in another case; now and then a new word.
      if (query == 0 || random() % 3 == 0) {
        typed = words[random() % words.size()];
        for (std::size_t e = 0, edits = random() % 6; e < edits; ++e) typed = randomEdit(typed, random, letters);
      } else {
        const int how = static_cast<int>(random() % 3);
        const std::string before = typed;
        typed = how == 0 ? lowered(before) : how == 1 ? withCapital(lowered(before)) : uppered(before);
        reused += lettersOf(lowered(typed)) == lettersOf(lowered(before));
      }
      const Keyboard keyboard = static_cast<Keyboard>(query % 3);
      nearestWords(index, typed, remembering, kept, keyboard);
      joinFarWords(index, remembering, kept, keyboard);
      CandidateScratch scratch;
      nearestWords(index, typed, scratch, fresh, keyboard);
      joinFarWords(index, scratch, fresh, keyboard);
      ASSERT_EQ(kept.size(), fresh.size()) << "typed " << typed << " network " << network;
      for (std::size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_EQ(kept[i].id, fresh[i].id) << "typed " << typed << " rank " << i;
        EXPECT_EQ(kept[i].cost, fresh[i].cost);
        EXPECT_EQ(kept[i].typing, fresh[i].typing);
        EXPECT_EQ(kept[i].far, fresh[i].far);
        EXPECT_EQ(kept[i].sharedPairs, fresh[i].sharedPairs);
        farFound += fresh[i].far;
      }
    }
  }
  EXPECT_GT(reused, 500u);
  EXPECT_GT(farFound, 500u);
}

// --- Confidence.

TEST(Confidence, FallsWithCostAndWithRivals) {
  const ConfidenceModel model;
  std::vector<double> alone;
  // Slip costs in 1/64 nats: about 6, 6, 9 and 14 nats.
  confidencesOf(std::vector<EditCost>{400}, SuggestionContext{6}, model, alone);
  std::vector<double> rivalled;
  confidencesOf(std::vector<EditCost>{400, 400, 600}, SuggestionContext{6}, model, rivalled);
  std::vector<double> far;
  confidencesOf(std::vector<EditCost>{900}, SuggestionContext{6}, model, far);
  ASSERT_EQ(alone.size(), 1u);
  ASSERT_EQ(rivalled.size(), 3u);
  EXPECT_GT(alone[0], rivalled[0]);
  EXPECT_GE(rivalled[0], rivalled[1]);  // an equal rival never ranks above
  EXPECT_GT(rivalled[1], rivalled[2]);
  EXPECT_GT(alone[0], far[0]);
  double total = 0;
  for (const double c : rivalled) {
    EXPECT_GT(c, 0.0);
    total += c;
  }
  EXPECT_LT(total, 1.0);
  std::vector<double> none;
  confidencesOf(std::vector<EditCost>{}, SuggestionContext{6}, model, none);
  EXPECT_TRUE(none.empty());
}

// --- The Suggester.

Network networkOf(const std::string& trainingText) { return Network::learn(trainingText); }

TEST(Suggester, KnowsWordsAsRunningTextWritesThem) {
  const Lexicon lexicon(networkOf("cat*Boston*NASA*"));
  const Suggester suggester(lexicon);
  struct Case {
    const char* word;
    bool known;
  };
  const std::vector<Case> cases = {
      {"cat", true},     {"Cat", true},     {"CAT", true},     {"cAt", false},  {"Boston", true},
      {"BOSTON", true},  {"boston", false}, {"NASA", true},    {"nasa", false}, {"Nasa", false},
      {"", false},       {"ca", false},
  };
  for (const Case& c : cases) EXPECT_EQ(suggester.knows(c.word), c.known) << c.word;
  EXPECT_EQ(lexicon.size(), 3u);
  EXPECT_TRUE(lexicon.knows("CAT"));
}

TEST(Suggester, RanksTheNearestFirstWithFallingConfidence) {
  Suggester suggester(Lexicon(networkOf("letter*latter*litter*better*cat*")));
  const Suggestions s = suggester.suggest("leter");
  EXPECT_FALSE(s.known);
  ASSERT_GE(s.words.size(), 3u);
  EXPECT_EQ(s.words[0].word, "letter");
  for (std::size_t i = 0; i < s.words.size(); ++i) {
    EXPECT_GT(s.words[i].confidence, 0.0);
    EXPECT_LE(s.words[i].confidence, 1.0);
    if (i > 0) {
      EXPECT_LE(s.words[i].confidence, s.words[i - 1].confidence);
    }
    EXPECT_NE(s.words[i].word, "cat");
  }
  EXPECT_EQ(suggester.suggest("leter", 1).words.size(), 1u);
  EXPECT_TRUE(suggester.suggest("letter").known);
  EXPECT_TRUE(suggester.suggest("letter").words.empty());
}

TEST(Suggester, CapitalisesForACapitalisedWordAndMergesWhatThenReadsAlike) {
  Suggester suggester(Lexicon(networkOf("the*The*then*")));
  const Suggestions s = suggester.suggest("Teh");
  ASSERT_FALSE(s.words.empty());
  EXPECT_EQ(s.words[0].word, "The");
  for (std::size_t i = 1; i < s.words.size(); ++i) EXPECT_NE(s.words[i].word, "The");
  EXPECT_LE(s.words[0].confidence, 1.0);
}

TEST(Suggester, AWordInCapitalsIsReadAsCapitalisedAndAsAnAcronym) {
  // Each case: the lexicon, the typed word, the first suggestion; its
  // confidence must be as sure as that of the same slip typed as the word
  // is written.
  struct Case {
    const char* words;
    const char* typed;
    const char* first;
    const char* sameSlip;  // the slip as the word is written
  };
  const std::vector<Case> cases = {
      {"house*horse*hose*", "HOSUE", "HOUSE", "hosue"},
      {"Z\xc3\xbcrich*zorch*rich*", "ZURICH", "Z\xc3\x9cRICH", "Zurich"},
      {"QWERTY*quartz*quarts*", "QWERTZ", "QWERTY", "QWERTZ"},
      {"Donald*download*", "DONLAD", "DONALD", "Donlad"},
      {"Donald*download*", "Donlad", "Donald", "Donlad"},
  };
  for (const Case& c : cases) {
    Suggester suggester(Lexicon(networkOf(c.words)));
    const Suggestions s = suggester.suggest(c.typed);
    ASSERT_FALSE(s.words.empty()) << c.typed;
    EXPECT_EQ(s.words[0].word, c.first) << c.typed;
    for (std::size_t i = 1; i < s.words.size(); ++i) EXPECT_NE(s.words[i].word, s.words[0].word) << c.typed;
    const Suggestions written = suggester.suggest(c.sameSlip);
    ASSERT_FALSE(written.words.empty()) << c.sameSlip;
    EXPECT_NEAR(s.words[0].confidence, written.words[0].confidence, 0.05) << c.typed;
  }
}

TEST(Suggester, AddedWordsAreKnownAndSuggested) {
  Suggester suggester(Lexicon(networkOf("cat*")));
  Suggester other(suggester.lexicon());
  EXPECT_FALSE(suggester.knows("pairnet"));
  suggester.addWord("pairnet");
  suggester.addWord("pairnet");
  EXPECT_TRUE(suggester.knows("pairnet"));
  EXPECT_TRUE(suggester.knows("Pairnet"));
  EXPECT_FALSE(other.knows("pairnet"));  // added to one suggester only
  const Suggestions s = suggester.suggest("pairnte");
  ASSERT_FALSE(s.words.empty());
  EXPECT_EQ(s.words[0].word, "pairnet");
}

// A lexicon, a typed word and the first suggestion it must get.
struct FirstSuggestionCase {
  const char* words;  // the lexicon, "word*" after word
  const char* typed;
  const char* first;
};

TEST(Suggester, AnAccentDroppedOrAddedIsOneLikelySlip) {
  const std::vector<FirstSuggestionCase> cases = {
      {"Z\xc3\xbcrich*Zorch*Burch*", "Zurich", "Z\xc3\xbcrich"},
      {"fianc\xc3\xa9" "e*finance*fiance*", "fiancee", "fianc\xc3\xa9" "e"},
      {"stra\xc3\x9f" "e*strake*stress*", "strasse", "stra\xc3\x9f" "e"},
      {"M\xc3\xbcnchen*Munched*Mensch*", "Muenchen", "M\xc3\xbcnchen"},
      // ß for ss, the old spelling: not the word that is a vowel away
      {"muss*ma\xc3\x9f*Mus*", "mu\xc3\x9f", "muss"},
      {"dass*das*sa\xc3\x9f*", "da\xc3\x9f", "dass"},
      {"Fluss*Flo\xc3\x9f*Flug*", "Flu\xc3\x9f", "Fluss"},
      {"Schloss*Schlot*Schlo\xc3\x9f" "e*", "Schlo\xc3\x9f", "Schloss"},
      {"gar\xc3\xa7on*garcons*carton*", "garcon", "gar\xc3\xa7on"},
      {"\xc3\x89" "cole*Cole*ecology*", "Ecole", "\xc3\x89" "cole"},  // an accent left off a capital
      {"\xc3\xa0*a*la*", "\xc3\xa2", "\xc3\xa0"},                     // an accent for another
      {"Zurich*Zorch*Burich*", "Z\xc3\xbcrich", "Zurich"},              // an accent added
      {"resume*resumed*", "r\xc3\xa9sum\xc3\xa9", "resume"},
      {"\xd0\xbc\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0*", "\xd0\x9c\xd0\xbe\xd0\xba\xd1\x81\xd0\xb2\xd0\xb0",
       "\xd0\x9c\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0"},        // Cyrillic, capitalised
      {"\xce\xb1\xce\xbb\xcf\x86\xce\xb1*", "\xce\x91\xce\xbb\xcf\x86", "\xce\x91\xce\xbb\xcf\x86\xce\xb1"},
  };
  for (const FirstSuggestionCase& c : cases) {
    Suggester suggester(Lexicon(networkOf(c.words)));
    const Suggestions s = suggester.suggest(c.typed);
    EXPECT_FALSE(s.known) << c.typed;
    ASSERT_FALSE(s.words.empty()) << c.typed;
    EXPECT_EQ(s.words[0].word, c.first) << c.typed;
    EXPECT_GT(s.words[0].confidence, 0.5) << c.typed;
  }
  // An accent dropped costs about one slip, not the two its bytes were.
  TypingScratch typing;
  const TypingCosts k;
  EXPECT_EQ(typingDistance("caf\xc3\xa9", "cafe", 1000, typing), k.substituteAccent + k.perEdit);
  EXPECT_EQ(typingDistance("stra\xc3\x9f" "e", "strasse", 1000, typing), k.writtenAsTwo + k.perEdit);
  EXPECT_LT(slip("caf\xc3\xa9", "cafe"), slip("cafe", "cafr"));
}

TEST(Suggester, KnowsCapitalisedAndCapitalWordsInEveryCasedScript) {
  const Lexicon lexicon(networkOf("\xc3\xbc" "ber*Z\xc3\xbcrich*stra\xc3\x9f" "e*\xd0\xbc\xd0\xb8\xd1\x80*\xce\xb1\xce\xbb\xcf\x86\xce\xb1*caf\xe9*"));
  const Suggester suggester(lexicon);
  struct Case {
    const char* word;
    bool known;
  };
  const std::vector<Case> cases = {
      {"\xc3\xbc" "ber", true},  {"\xc3\x9c" "ber", true},  {"\xc3\x9c" "BER", true},   {"\xc3\xbc" "BER", false},
      {"Z\xc3\xbcrich", true},   {"Z\xc3\x9cRICH", true},   {"z\xc3\xbcrich", false},  {"Zurich", false},
      {"STRA\xc3\x9f" "E", true},  {"Stra\xc3\x9f" "e", true},
      {"\xd0\x9c\xd0\xb8\xd1\x80", true},  {"\xd0\x9c\xd0\x98\xd0\xa0", true},  {"\xd0\xbc\xd0\x98\xd1\x80", false},
      {"\xce\x91\xce\xbb\xcf\x86\xce\xb1", true},  {"\xce\x91\xce\x9b\xce\xa6\xce\x91", true},
      {"caf\xe9", true},  {"Caf\xe9", true},  {"cafe", false},
  };
  for (const Case& c : cases) EXPECT_EQ(suggester.knows(c.word), c.known) << c.word;
}

TEST(Suggester, BrokenUtf8IsComparedByteForByteAndComesBackUnchanged) {
  // "caf\xe9" is Latin-1, not UTF-8: its last byte is a letter of its own.
  Suggester suggester(Lexicon(networkOf("caf\xe9*cafe\xcc*Zurich*")));
  const Suggestions s = suggester.suggest("caf");
  ASSERT_FALSE(s.words.empty());
  for (const Suggestion& w : s.words) EXPECT_TRUE(w.word == "caf\xe9" || w.word == "cafe\xcc") << w.word;
  EXPECT_EQ(suggester.suggest("Caf").words.at(0).word.substr(0, 3), "Caf");
  for (const std::string typed : {"Z\xc3rich", "Zur\xffich", "Zuri\xed\xa0h", "Zuric\xf4\x90"}) {
    const Suggestions z = suggester.suggest(typed);
    ASSERT_FALSE(z.words.empty()) << typed;
    EXPECT_EQ(z.words[0].word, "Zurich");
  }
}

TEST(Suggester, WordsSpeltBySoundAreFoundBeyondTwoEditsAsGuesses) {
  Suggester suggester(Lexicon(networkOf(
      "architecture*architect*accommodation*accumulation*phonetic*frenetic*education*eruption*"
      "certificate*certify*possible*passable*psychology*physics*necessarily*word*wordy*")));
  struct Case {
    const char* typed;
    const char* first;
  };
  const std::vector<Case> cases = {
      {"arkitekchure", "architecture"}, {"acomodashun", "accommodation"}, {"fonetik", "phonetic"},
      {"edukashun", "education"},       {"sertifikat", "certificate"},    {"posibul", "possible"},
      {"Sykolojy", "Psychology"},
  };
  for (const Case& c : cases) {
    const Suggestions s = suggester.suggest(c.typed);
    ASSERT_FALSE(s.words.empty()) << c.typed;
    EXPECT_EQ(s.words[0].word, c.first) << c.typed;
    // A far word is a guess, right about four times in five on generated
    // sets: among rivals such as these, below what --fix acts on unasked.
    for (const Suggestion& w : s.words) EXPECT_LT(w.confidence, 0.9) << c.typed;
  }
  // A likely near word leaves the far ones unsearched.
  const Suggestions near = suggester.suggest("wrod");
  ASSERT_FALSE(near.words.empty());
  EXPECT_EQ(near.words[0].word, "word");
  EXPECT_GT(near.words[0].confidence, 0.5);
  for (const Suggestion& w : near.words) EXPECT_TRUE(w.word == "word" || w.word == "wordy") << w.word;
  // Nothing alike: nothing suggested.
  EXPECT_TRUE(suggester.suggest("xzqvwkj").words.empty());
  // The spellings by sound make the slip likelier only when asked for.
  SlipScratch scratch;
  EXPECT_LT(slipCost("phonetic", "fonetik", scratch, {Keyboard::kQwerty, true}),
            slipCost("phonetic", "fonetik", scratch, {Keyboard::kQwerty, false}));
  EXPECT_LE(slipCost("cat", "cot", scratch, {Keyboard::kQwerty, true}), slipCost("cat", "cot", scratch));
}

// A near word spelt by sound is weighed with the spellings by sound, as a far
// word is: before, "transformations" (found far, rules and all) beat the
// near "transformation" (measured as slips of the hand alone).  And a slip
// of the hand that reads like no rule still wins over a rule's word.
TEST(Suggester, NearWordsSpeltBySoundAreWeighedAsFarOnesAre) {
  const std::vector<FirstSuggestionCase> cases = {
      {"transformation*transformations*", "transphormation", "transformation"},  // f as ph
      {"gloomy*gloomier*", "gloomie", "gloomy"},                                 // y as ie
      {"scoop*sloop*", "skoop", "scoop"},                                        // c as k
      {"microcosm*macrocosm*", "mycrocosm", "microcosm"},                        // i as y
      {"explain*explains*", "eksplain", "explain"},                             // x as ks
      {"requested*rested*", "rekwested", "requested"},                          // qu as kw
      {"planet*planed*", "plabet", "planet"},  // a neighbouring key, no rule
      {"letter*latter*", "leter", "letter"},
  };
  for (const FirstSuggestionCase& c : cases) {
    Suggester suggester(Lexicon(networkOf(c.words)));
    const Suggestions s = suggester.suggest(c.typed);
    ASSERT_FALSE(s.words.empty()) << c.typed;
    EXPECT_EQ(s.words[0].word, c.first) << c.typed;
  }
  // The sound class is spread over what a word offers: a word offering many
  // rules is not made likelier than a slip of the hand could make it.
  SlipScratch scratch;
  const SlipOptions bySound{Keyboard::kQwerty, true};
  for (const auto& [intended, typed] : std::vector<std::pair<const char*, const char*>>{
           {"possessions", "posessions"}, {"necessary", "necesary"}, {"assess", "asess"}}) {
    const EditCost hand = slipCost(intended, typed, scratch);
    const EditCost both = slipCost(intended, typed, scratch, bySound);
    EXPECT_LE(both, hand) << typed;
    EXPECT_GE(both, hand - static_cast<EditCost>(std::log(1.5) * kSlipCostPerNat)) << typed;
  }
}

// The confidence is fitted on what the Suggester reports its curve saw
// (bench/fit_confidence): the first suggestion's confidence must be that
// curve's value and nothing applied after it, near or far, with counts or
// without, capitalised or not.
TEST(Suggester, FirstConfidenceIsTheCurveOfWhatItReportsSeeing) {
  const Network network = networkOf(
      "architecture*accommodation*phonetic*education*word*wordy*world*ward*with*whit*which*hitch*");
  const WordCounts counts({{"with", 700000}, {"which", 200000}, {"word", 90000}, {"world", 50000}});
  Suggester plain{Lexicon(network)};
  Suggester counted{Lexicon(network, counts)};
  const ConfidenceModel model;
  struct Case {
    const char* typed;
    bool far;
  };
  const std::vector<Case> cases = {{"wrod", false}, {"Wrod", false}, {"wiht", false}, {"hich", false},
                                   {"acomodashun", true}, {"Arkitekchure", true}, {"fonetik", true}};
  for (Suggester* suggester : {&plain, &counted}) {
    for (const Case& c : cases) {
      const Suggestions s = suggester->suggest(c.typed);
      ASSERT_FALSE(s.words.empty()) << c.typed;
      const FirstSuggestion& seen = lastFirstSuggestion(*suggester);
      EXPECT_EQ(seen.context.far, c.far) << c.typed;
      EXPECT_EQ(seen.context.counted, suggester == &counted) << c.typed;
      EXPECT_DOUBLE_EQ(s.words[0].confidence, calibratedFirst(seen, model)) << c.typed;
    }
  }
  // A known word has nothing to report.
  EXPECT_TRUE(plain.suggest("word").known);
  EXPECT_EQ(lastFirstSuggestion(plain).candidates, FirstSuggestion().candidates);
}

TEST(Suggester, OddWordsGetAnAnswerAndNeverHang) {
  Suggester suggester(Lexicon(networkOf("cat*dog*")));
  const std::vector<std::string> words = {"", "x", std::string(1 << 20, 'a'), std::string("c\0t", 3),
                                          "\xff\xfe", "ca t", std::string(1 << 20, '\xc3'),
                                          "\xf0\x9f\x98\x80\xf0\x9f"};
  for (const std::string& word : words) {
    const Suggestions s = suggester.suggest(word);
    EXPECT_FALSE(s.known);
    for (const Suggestion& suggestion : s.words) {
      EXPECT_GE(suggestion.confidence, 0.0);
      EXPECT_LE(suggestion.confidence, 1.0);
    }
  }
  EXPECT_TRUE(suggester.suggest(std::string(1 << 20, 'a')).words.empty());
  Suggester empty{Lexicon(Network())};
  EXPECT_TRUE(empty.suggest("cat").words.empty());
  EXPECT_FALSE(empty.suggest("cat").known);
}

}  // namespace
}  // namespace pairnet
