// Suggestions: the typing distance, the two-edit check, the indexed search
// against a plain walk over every word, and the Suggester's promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "pairnet/network.h"
#include "pairnet/suggester.h"
#include "suggestion/candidate_search.h"
#include "suggestion/confidence.h"
#include "suggestion/lexicon_index.h"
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
    out.push_back(NearWord{id, cost, shared, static_cast<std::uint16_t>(wordPairs.size())});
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
  const std::vector<Case> cases = {
      {"cat", "cat", 0},
      {"letter", "leter", 4},     // one of a double letter dropped
      {"cat", "catt", 4},         // a letter typed twice
      {"form", "from", 6},        // neighbours swapped
      {"receive", "recieve", 6},  // "ie" for "ei"
      {"cat", "cot", 6},          // a vowel for a vowel
      {"cat", "cst", 6},          // a neighbouring key
      {"cat", "cqt", 6},          // a key below and beside
      {"cat", "cmt", 10},         // any other letter
      {"cat", "ct", 8},           // a vowel dropped
      {"cart", "cat", 10},        // any other letter dropped
      {"cat", "cart", 7},         // a neighbouring key of the letter beside it
      {"cat", "caxt", 10},        // any other letter typed
      {"cat", "bat", 14},         // the first letter costs more
      {"cat", "at", 14},
      {"cat", "acat", 14},
      {"cat", "act", 8},          // a swap at the start costs a little more
      {"Boston", "boston", 5},    // a capital left out at the start
      {"the", "The", 0},          // a capital at the start is a sentence's
      {"cat", "cAt", 1},          // other letters in the other case
      {"letter", "lettre", 6},
      {"cat", "dog", 11},         // past the limit of 10: stops early
  };
  TypingScratch scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.intended) + " -> " + c.typed);
    const EditCost limit = 10;
    const EditCost cost = typingDistance(c.intended, c.typed, limit, scratch);
    if (c.cost > limit) {
      EXPECT_GT(cost, limit);
    } else {
      EXPECT_EQ(cost, c.cost);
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
    for (const EditCost limit : {0, 4, 6, 10, 14, 20, 28}) {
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
  confidencesOf(std::vector<EditCost>{6}, model, alone);
  std::vector<double> rivalled;
  confidencesOf(std::vector<EditCost>{6, 6, 10}, model, rivalled);
  std::vector<double> far;
  confidencesOf(std::vector<EditCost>{20}, model, far);
  ASSERT_EQ(alone.size(), 1u);
  ASSERT_EQ(rivalled.size(), 3u);
  EXPECT_GT(alone[0], rivalled[0]);
  EXPECT_EQ(rivalled[0], rivalled[1]);
  EXPECT_GT(rivalled[1], rivalled[2]);
  EXPECT_GT(alone[0], far[0]);
  double total = 0;
  for (const double c : rivalled) {
    EXPECT_GT(c, 0.0);
    total += c;
  }
  EXPECT_LT(total, 1.0);
  std::vector<double> none;
  confidencesOf(std::vector<EditCost>{}, model, none);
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
