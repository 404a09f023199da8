// Suggestions: the typing distance, the two-edit check, the indexed search
// against a plain walk over every word, and the Suggester's promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "pairnet/network.h"
#include "pairnet/suggester.h"
#include "suggestion/candidate_search.h"
#include "suggestion/confidence.h"
#include "suggestion/lexicon_index.h"
#include "suggestion/shown_candidates.h"
#include "suggestion/slip_likelihood.h"
#include "suggestion/typing_cost.h"

namespace pairnet {
namespace {

// --- The plain forms the fast ones must equal.

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Optimal string alignment distance with unit costs, letter case ignored,
// over the whole table.
int plainEditDistance(const std::string& a, const std::string& b) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const char x = lowerAscii(a[i - 1]);
      const char y = lowerAscii(b[j - 1]);
      d[i][j] = std::min({d[i - 1][j - 1] + (x == y ? 0 : 1), d[i - 1][j] + 1, d[i][j - 1] + 1});
      if (i > 1 && j > 1 && x == lowerAscii(b[j - 2]) && lowerAscii(a[i - 2]) == y && x != y) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[n][m];
}

// Every word of the index in index order that is within two edits and the
// limit, ranked as the search ranks.
std::vector<NearWord> plainNearestWords(const LexiconIndex& index, const std::string& typed) {
  std::vector<NearWord> out;
  if (typed.size() > 100) return out;
  std::vector<PairKey> typedPairs;
  std::vector<PairKey> wordPairs;
  distinctPairsOf(typed, typedPairs);
  TypingScratch scratch;
  SlipScratch slip;
  for (WordId id = 0; id < index.size(); ++id) {
    const std::string word(index.word(id));
    if (plainEditDistance(word, typed) > 2) continue;
    const EditCost cost = typingDistance(word, typed, kSuggestionLimit, scratch);
    if (cost > kSuggestionLimit) continue;
    distinctPairsOf(word, wordPairs);
    std::uint16_t shared = 0;
    for (const PairKey pair : wordPairs) {
      shared += std::count(typedPairs.begin(), typedPairs.end(), pair) > 0;
    }
    out.push_back(NearWord{id, slipCost(word, typed, slip), cost, shared, static_cast<std::uint16_t>(wordPairs.size())});
  }
  std::stable_sort(out.begin(), out.end(), [&](const NearWord& a, const NearWord& b) {
    return ranksBefore(a, index.word(a.id).size(), b, index.word(b.id).size(), typed.size(), typedPairs.size());
  });
  return out;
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
      {"cat", "caxt", k.insert + e},                   // any other letter typed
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

TEST(TwoEdits, AgreesWithThePlainDistance) {
  std::mt19937 random(11);
  const std::string letters = "abcAB'";
  for (int round = 0; round < 20000; ++round) {
    std::string a;
    std::string b;
    for (std::size_t i = 0, n = random() % 8; i < n; ++i) a += letters[random() % letters.size()];
    for (std::size_t i = 0, n = random() % 8; i < n; ++i) b += letters[random() % letters.size()];
    EXPECT_EQ(withinTwoEdits(a, b), plainEditDistance(a, b) <= 2) << a << " / " << b;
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

TEST(ShownCandidates, WordsThatReadAlikeOnceCapitalisedAreOneAsLikelyAsBoth) {
  const ConfidenceModel model;
  std::vector<ShownCandidate> shown;
  const std::vector<std::string_view> texts = {"ban", "Bam", "bam", "bad"};
  const std::vector<EditCost> costs = {100, 110, 120, 400};
  showCandidates(texts, costs, false, model, shown);
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[1].text, "Bam");
  EXPECT_EQ(shown[2].cost, 120);

  showCandidates(texts, costs, true, model, shown);
  ASSERT_EQ(shown.size(), 3u);
  // "Bam" and "bam" together are likelier than "ban" alone.
  EXPECT_EQ(shown[0].text, "Bam");
  const double both = std::exp(-model.beta * 110) + std::exp(-model.beta * 120);
  EXPECT_NEAR(shown[0].cost, -std::log(both) / model.beta, 0.5);
  EXPECT_EQ(shown[1].text, "Ban");
  EXPECT_EQ(shown[1].cost, 100);
  EXPECT_EQ(shown[2].text, "Bad");
}

TEST(Keyboard, NeighboursAreTheKeysAround) {
  EXPECT_TRUE(neighbourKeys('a', 's'));
  EXPECT_TRUE(neighbourKeys('S', 'a'));
  EXPECT_TRUE(neighbourKeys('g', 't'));
  EXPECT_TRUE(neighbourKeys('g', 'y'));
  EXPECT_TRUE(neighbourKeys('g', 'v'));
  EXPECT_TRUE(neighbourKeys('g', 'b'));
  EXPECT_FALSE(neighbourKeys('g', 'g'));
  EXPECT_FALSE(neighbourKeys('g', 'r'));
  EXPECT_FALSE(neighbourKeys('g', 'n'));
  EXPECT_FALSE(neighbourKeys('p', 'a'));
  EXPECT_FALSE(neighbourKeys('\'', 'l'));
}

// --- The indexed search equals the plain walk.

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

TEST(NearestWords, EqualTheWalkOverEveryWord) {
  std::mt19937 random(2026);
  // Small alphabets make many near words and many shared pairs; capitals and
  // bytes past ASCII make the folding and the shared kind bits show.
  const std::vector<std::string> alphabets = {"abc", "abcdeAB'", "etaoinshrdlu", "ab\xc3\xa9\x80-"};
  for (int network = 0; network < 40; ++network) {
    const std::string& letters = alphabets[network % alphabets.size()];
    std::vector<std::string> words;
    const std::size_t count = 1 + random() % 300;
    for (std::size_t w = 0; w < count; ++w) {
      std::string word;
      for (std::size_t i = 0, n = random() % 10; i < n; ++i) word += letters[random() % letters.size()];
      words.push_back(word);
      if (random() % 8 == 0) words.push_back(word);  // duplicates
    }
    const LexiconIndex index(words);
    CandidateScratch scratch;
    std::vector<NearWord> fast;
    for (int query = 0; query < 60; ++query) {
      std::string typed = words[random() % words.size()];
      for (std::size_t e = 0, edits = random() % 4; e < edits; ++e) typed = randomEdit(typed, random, letters);
      nearestWords(index, typed, scratch, fast);
      const std::vector<NearWord> plain = plainNearestWords(index, typed);
      ASSERT_EQ(fast.size(), plain.size()) << "typed " << typed << " network " << network;
      for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(fast[i].id, plain[i].id) << "typed " << typed << " rank " << i;
        EXPECT_EQ(fast[i].cost, plain[i].cost);
        EXPECT_EQ(fast[i].sharedPairs, plain[i].sharedPairs);
      }
    }
  }
}

// --- Confidence.

TEST(Confidence, FallsWithCostAndWithRivals) {
  const ConfidenceModel model;
  std::vector<double> alone;
  // Slip costs in 1/64 nats: about 6, 6, 9 and 14 nats.
  confidencesOf(std::vector<EditCost>{400}, 6, model, alone);
  std::vector<double> rivalled;
  confidencesOf(std::vector<EditCost>{400, 400, 600}, 6, model, rivalled);
  std::vector<double> far;
  confidencesOf(std::vector<EditCost>{900}, 6, model, far);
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
  confidencesOf(std::vector<EditCost>{}, 6, model, none);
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

TEST(Suggester, OddWordsGetAnAnswerAndNeverHang) {
  Suggester suggester(Lexicon(networkOf("cat*dog*")));
  const std::vector<std::string> words = {"", "x", std::string(1 << 20, 'a'), std::string("c\0t", 3),
                                          "\xff\xfe", "ca t"};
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
