// The correction search and the pieces it builds new words with.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "frontends/correction_search.h"
#include "network/records.h"
#include "prediction/predict.h"
#include "recognition/certainty.h"
#include "recognition/recognition.h"
#include "recognition/session.h"
#include "support/learnt_network.h"
#include "support/random_network.h"

namespace pairnet {
namespace {

using testing_support::UseNetwork;

NodeList triple(const std::string& anchor, const std::string& target,
                const std::string& proposal) {
  return {Node(anchor, kPair), Node(target, kPair), Node(proposal, kPair)};
}

const TokenList kCatRecognised = {"*c", "*", "ca", "c", "at", "a", "t*", "t", "*"};

struct ApplyCase {
  const char* name;
  TokenList recognised;
  NodeList predictions;
  TokenList expected;
};

TEST(ApplyPrediction, WorksTheFirstTripleIntoTheTargetsPlace) {
  const std::vector<ApplyCase> cases = {
      {"pair target, equal first characters: the letter after the next pair changes",
       kCatRecognised, triple("*", "ca", "co"),
       {"*c", "*", "ca", "c", "at", "o", "t*", "t", "*"}},
      {"replacing the closing marker appends a new one", kCatRecognised,
       triple("a", "t*", "th"), {"*c", "*", "ca", "c", "at", "a", "t*", "t", "h", "*"}},
      {"pair target, equal second characters: the pair's first letter changes",
       kCatRecognised, triple("c", "at", "ot"),
       {"*c", "*", "ca", "c", "at", "o", "t*", "t", "*"}},
      {"pair target, next-but-one token not a pair: it changes itself",
       {"*", "ca", "c", "a", "t", "*"}, triple("*", "ca", "cu"),
       {"*", "ca", "c", "u", "t", "*"}},
      {"letter target before a letter: the proposal goes in before the target",
       {"*c", "*", "ca", "c", "a", "t", "*"}, triple("c", "a", "at"),
       {"*c", "*", "ca", "c", "at", "a", "t", "*"}},
      {"letter target before a letter that ends the list: a marker is appended",
       {"*", "a", "b"}, triple("*", "a", "ax"), {"*", "ax", "a", "x", "*"}},
      {"letter target before a pair: the token after the pair changes",
       {"*", "c", "at", "a", "*"}, triple("*", "c", "ct"), {"*", "c", "at", "t", "*"}},
      {"no shared character: nothing changes", kCatRecognised, triple("*", "ca", "xy"),
       kCatRecognised},
      {"a target that ends the list and changes nothing still gets a marker",
       {"*", "ab", "xy"}, triple("ab", "xy", "pq"), {"*", "ab", "xy", "*"}},
      {"only the first triple counts", kCatRecognised,
       [] {
         NodeList both = triple("*", "ca", "co");
         for (const Node& n : triple("a", "t*", "th")) both.push_back(n);
         return both;
       }(),
       {"*c", "*", "ca", "c", "at", "o", "t*", "t", "*"}},
      {"the first place where the anchor is followed by the target",
       {"a", "b", "a", "b", "c"}, triple("a", "b", "xd"), {"a", "xd", "b", "d", "b", "c"}},
  };
  for (const ApplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(applyPrediction(c.recognised, c.predictions), c.expected);
  }
}

TEST(ApplyPrediction, TokenAfterAnAnchorIsNeverTakenAsAnAnchor) {
  // The first "a" is the anchor tried; the second is compared with "ab" and
  // passed over, so "ab" is reached only as a possible anchor.
  const TokenList tokens = {"x", "a", "a", "ab"};
  EXPECT_EQ(applyPrediction(tokens, triple("a", "ab", "ac")), tokens);
  // The same target one step later is found.
  EXPECT_EQ(applyPrediction({"x", "a", "y", "a", "ab", "b", "*"}, triple("a", "ab", "ac")),
            (TokenList{"x", "a", "y", "a", "ab", "b", "c", "*"}));
}

TEST(ApplyPrediction, LeavesTheListAloneWhenItWouldReadPastTheEnd) {
  const std::vector<ApplyCase> cases = {
      {"no prediction", kCatRecognised, {}, kCatRecognised},
      {"anchor never followed by the target", kCatRecognised, triple("c", "ca", "co"),
       kCatRecognised},
      {"anchor is the last token", {"*", "a"}, triple("a", "b", "ab"), {"*", "a"}},
      {"letter target with nothing after it", {"*", "a"}, triple("*", "a", "ab"), {"*", "a"}},
      {"letter target before a pair that ends the list", {"*", "c", "at"},
       triple("*", "c", "ct"), {"*", "c", "at"}},
      {"pair target, equal second characters, nothing after it", {"*", "ca"},
       triple("*", "ca", "da"), {"*", "ca"}},
      {"pair target, equal first characters, no token after the next", {"*", "ca", "c"},
       triple("*", "ca", "co"), {"*", "ca", "c"}},
      {"pair target, equal first characters, a pair with nothing after it",
       {"*", "ca", "c", "at"}, triple("*", "ca", "co"), {"*", "ca", "c", "at"}},
  };
  for (const ApplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(applyPrediction(c.recognised, c.predictions), c.expected);
  }
}

TEST(KeepSingleLetters, KeepsOneCharacterTokensInOrder) {
  EXPECT_EQ(keepSingleLetters({"*c", "*", "ca", "c"}), (TokenList{"*", "c"}));
  EXPECT_EQ(keepSingleLetters(kCatRecognised), (TokenList{"*", "c", "a", "t", "*"}));
  EXPECT_EQ(keepSingleLetters({"", "abc", "x"}), (TokenList{"x"}));
  EXPECT_TRUE(keepSingleLetters({}).empty());
}

// ---- the correction search over scripted steps ----

std::string wordOf(const TokenList& tokens) {
  std::string word;
  for (const std::string& token : keepSingleLetters(tokens)) {
    if (token != "*") word += token;
  }
  return word;
}

TokenList framed(const std::string& word) {
  TokenList letters{"*"};
  for (char c : word) letters.emplace_back(1, c);
  letters.emplace_back("*");
  return letters;
}

// The recognised shape of a word whose every pair is confirmed:
// cat -> *c * ca c at a t* t *.
TokenList fullyConfirmed(const TokenList& w) {
  if (w.size() < 2) return w;
  TokenList r{w[0] + w[1]};
  for (std::size_t i = 0; i + 2 < w.size(); ++i) {
    r.push_back(w[i]);
    r.push_back(w[i + 1] + w[i + 2]);
  }
  r.push_back(w[w.size() - 2]);
  r.push_back(w.back());
  return r;
}

// A triple that makes the k-th letter (from 1, k >= 2) of a fully confirmed
// word `x`: it names the pair that ends in that letter.
NodeList changeLetter(const std::string& word, std::size_t k, char x) {
  const TokenList r = fullyConfirmed(framed(word));
  // The pair of letters k-1 and k stands at 2k-2, its anchor just before it.
  const std::string& pair = r[2 * k - 2];
  return {Node(r[2 * k - 3], kPair), Node(pair, kPair), Node(std::string{pair[0], x}, kPair)};
}

// A triple that appends the letter `x` to a fully confirmed word.
NodeList appendLetter(const std::string& word, char x) {
  const TokenList r = fullyConfirmed(framed(word));
  const std::string& lastPair = r[r.size() - 3];
  return {Node(r[r.size() - 4], kPair), Node(lastPair, kPair),
          Node(std::string{lastPair[0], x}, kPair)};
}

NodeList joined(std::initializer_list<NodeList> parts) {
  NodeList all;
  for (const NodeList& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Certainties, best words and predictions by word, with a record of what the
// search asked for.  The rate step sets the session's certainty, as rateWords
// does.
struct Script {
  std::map<std::string, int> certaintyOf;
  std::map<std::string, std::string> bestOf;  // default: the word itself
  std::map<std::string, NodeList> predictionsOf;
  std::function<NodeList(const std::string&)> predictAny;  // when set, for every word
  std::vector<std::string> rated;
  std::vector<std::string> predictedFrom;

  SearchSteps steps(Session& session) {
    return SearchSteps{
        fullyConfirmed,
        [this, &session](const TokenList& r, const TokenList&) {
          const std::string word = wordOf(r);
          rated.push_back(word);
          const auto c = certaintyOf.find(word);
          session.certainty = c == certaintyOf.end() ? 0 : c->second;
          const auto b = bestOf.find(word);
          const std::string best = b == bestOf.end() ? word : b->second;
          if (best.empty()) return NodeList{};
          Node node(best, kWord);
          node.setScore(0.5f);
          return NodeList{node};
        },
        [this](const NodeList&, const TokenList& r) {
          const std::string word = wordOf(r);
          predictedFrom.push_back(word);
          if (predictAny) return predictAny(word);
          const auto p = predictionsOf.find(word);
          return p == predictionsOf.end() ? NodeList{} : p->second;
        },
    };
  }
};

// The scripted steps never read the network: an empty one serves.
WordResolution resolveScripted(Script& script, const std::string& word,
                               std::string* console = nullptr) {
  UseNetwork net;
  const WordResolution result = resolveWord(net.session(), framed(word), script.steps(net.session()));
  if (console) *console = net.console();
  return result;
}

using Words = std::vector<std::string>;

// Every field of a resolution, compared at once.
void expectResolution(const WordResolution& got, const WordResolution& want) {
  EXPECT_EQ(got.answer, want.answer);
  EXPECT_EQ(got.sure, want.sure);
  EXPECT_EQ(got.best, want.best);
  EXPECT_EQ(got.certainty, want.certainty);
  EXPECT_EQ(got.newWordsTried, want.newWordsTried);
}

TEST(ResolveWord, ResolvedAtOnceFromSeventyFiveWithTheBestRankedWord) {
  Script script;
  script.certaintyOf = {{"cta", 75}};
  script.bestOf = {{"cta", "cat"}};
  std::string console;
  const WordResolution result = resolveScripted(script, "cta", &console);
  expectResolution(result, {"cat", true, "cat", 75, 0});
  EXPECT_EQ(console, "Certainty: 75\n");
  EXPECT_TRUE(script.predictedFrom.empty());
}

TEST(ResolveWord, NoProposalsGiveTheUnresolvedAnswerOfTheTypedWordsBest) {
  Script script;
  script.certaintyOf = {{"cta", 74}};
  script.bestOf = {{"cta", "cat"}};
  std::string console;
  const WordResolution result = resolveScripted(script, "cta", &console);
  expectResolution(result, {"^cat", false, "cat", 74, 0});
  EXPECT_EQ(console, "Certainty: 74\n");
  EXPECT_EQ(script.predictedFrom, Words{"cta"});
}

TEST(ResolveWord, AnEmptyRankingGivesTheBareUnresolvedMarker) {
  Script script;
  script.bestOf = {{"xyz", ""}};
  const WordResolution result = resolveScripted(script, "xyz");
  EXPECT_EQ(result.answer, "^");
  EXPECT_FALSE(result.sure);
  EXPECT_EQ(result.best, "");
}

TEST(ResolveWord, TriesTriplesInOrderUntilOneReachesSeventyFive) {
  Script script;
  script.certaintyOf = {{"cat", 60}, {"cot", 60}, {"cut", 80}};
  script.bestOf = {{"cut", "cute"}};
  script.predictionsOf = {{"cat", joined({changeLetter("cat", 2, 'o'), changeLetter("cat", 2, 'u')})}};
  std::string console;
  const WordResolution result = resolveScripted(script, "cat", &console);
  expectResolution(result, {"cute", true, "cute", 80, 2});
  EXPECT_EQ(console,
            "Certainty: 60\n"
            "New Word: * c o t * \nCertainty: 60\n"
            "New Word: * c u t * \nCertainty: 80\n");
  EXPECT_EQ(script.predictedFrom, Words{"cat"});
}

TEST(ResolveWord, WhenNoTripleImprovesItGoesOnFromTheLastNewWord) {
  Script script;
  script.certaintyOf = {{"cat", 60}, {"cot", 50}, {"cut", 55}};
  script.bestOf = {{"cat", "car"}, {"cut", "cup"}};
  script.predictionsOf = {{"cat", joined({changeLetter("cat", 2, 'o'), changeLetter("cat", 2, 'u')})}};
  const WordResolution result = resolveScripted(script, "cat");
  EXPECT_EQ(result.answer, "^car");
  EXPECT_FALSE(result.sure);
  EXPECT_EQ(result.best, "car");
  // The certainty of cut, the last word rated, not the typed word's.
  EXPECT_EQ(result.certainty, 55);
  EXPECT_EQ(result.newWordsTried, 2);
  EXPECT_EQ(script.rated, (Words{"cat", "cot", "cut"}));
  EXPECT_EQ(script.predictedFrom, (Words{"cat", "cut"}));
}

TEST(ResolveWord, ImprovementsAreMeasuredAgainstTheTypedWordOnly) {
  Script script;
  script.certaintyOf = {{"cat", 60}, {"cot", 70}, {"cut", 65}, {"cit", 90}};
  script.bestOf = {{"cat", "car"}};
  script.predictionsOf = {
      {"cat", changeLetter("cat", 2, 'o')},
      {"cot", joined({changeLetter("cot", 2, 'u'), changeLetter("cot", 2, 'i')})},
  };
  // cut (65) beats the typed word's 60, though not cot's 70: the search goes
  // on from cut and never tries cit.
  const WordResolution result = resolveScripted(script, "cat");
  EXPECT_EQ(result.answer, "^car");
  EXPECT_EQ(result.certainty, 65);
  EXPECT_EQ(result.newWordsTried, 2);
  EXPECT_EQ(script.rated, (Words{"cat", "cot", "cut"}));
  EXPECT_EQ(script.predictedFrom, (Words{"cat", "cot", "cut"}));
}

TEST(ResolveWord, EndsWhenItWouldGoOnFromAWordItAlreadyWentOnFrom) {
  struct Case {
    const char* name;
    std::map<std::string, NodeList> predictions;
    Words rated, predictedFrom;
    int lastCertainty;
  };
  // Without the bound each of these would try new words for ever.
  const std::vector<Case> cases = {
      {"back to the typed word",
       {{"cat", changeLetter("cat", 2, 'o')}, {"cot", changeLetter("cot", 2, 'a')}},
       {"cat", "cot", "cat"},
       {"cat", "cot"},
       40},
      {"back to an earlier new word",
       {{"cat", changeLetter("cat", 2, 'o')},
        {"cot", changeLetter("cot", 2, 'u')},
        {"cut", changeLetter("cut", 2, 'o')}},
       {"cat", "cot", "cut", "cot"},
       {"cat", "cot", "cut"},
       30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script script;
    script.certaintyOf = {{"cat", 40}, {"cot", 30}, {"cut", 35}};
    script.bestOf = {{"cat", "car"}};
    script.predictionsOf = c.predictions;
    const WordResolution result = resolveScripted(script, "cat");
    EXPECT_EQ(result.answer, "^car");
    EXPECT_FALSE(result.sure);
    EXPECT_EQ(result.best, "car");
    EXPECT_EQ(result.certainty, c.lastCertainty);
    // Every word rated after the typed one is a new word, the repeat included.
    EXPECT_EQ(result.newWordsTried, static_cast<int>(c.rated.size()) - 1);
    EXPECT_EQ(script.rated, c.rated);
    EXPECT_EQ(script.predictedFrom, c.predictedFrom);
  }
}

TEST(ResolveWord, ARepeatedNewWordThatIsNotGoneOnFromDoesNotEndTheSearch) {
  // cot is tried twice, but only as one of several triples: the search never
  // went on from it, so it goes on until cut resolves.
  Script script;
  script.certaintyOf = {{"cat", 40}, {"cot", 30}, {"cit", 20}, {"cut", 90}};
  script.predictionsOf = {
      {"cat", joined({changeLetter("cat", 2, 'o'), changeLetter("cat", 2, 'i')})},
      {"cit", joined({changeLetter("cit", 2, 'o'), changeLetter("cit", 2, 'u')})},
  };
  const WordResolution result = resolveScripted(script, "cat");
  EXPECT_EQ(result.answer, "cut");
  EXPECT_TRUE(result.sure);
  EXPECT_EQ(result.certainty, 90);
  EXPECT_EQ(result.newWordsTried, 4);
  EXPECT_EQ(script.rated, (Words{"cat", "cot", "cit", "cot", "cut"}));
}

TEST(ResolveWord, AWordThatKeepsGrowingStopsAfterAHundredNewWords) {
  Script script;
  script.certaintyOf = {{"ab", 50}};
  script.bestOf = {{"ab", "abc"}};
  script.predictAny = [](const std::string& word) { return appendLetter(word, 'x'); };
  const WordResolution result = resolveScripted(script, "ab");
  EXPECT_EQ(result.answer, "^abc");
  EXPECT_FALSE(result.sure);
  EXPECT_EQ(result.best, "abc");
  EXPECT_EQ(result.newWordsTried, kMaxNewWords);
  EXPECT_EQ(script.rated.size(), 1u + kMaxNewWords);
  EXPECT_EQ(script.rated.back(), "ab" + std::string(kMaxNewWords, 'x'));
  EXPECT_EQ(script.predictedFrom.size(), 1u + kMaxNewWords);
}


// ---- the correction search on learnt networks ----

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Resolves `word` on `net`, with the console text of this word alone.
WordResolution resolveOn(UseNetwork& net, const std::string& word, std::string& console) {
  net.clearConsole();
  const WordResolution result = resolveWord(net.session(), framed(word));
  console = net.console();
  return result;
}

TEST(ResolveWordOnANetwork, ACycleThroughAnUnchangedNewWordEnds) {
  // On bba*baa*aab*, "b" becomes "bb" (55 against 5), and from "bb" the first
  // proposal (b, b*, ba) finds no anchor directly followed by its target
  // (*b * bb b b b* *), so the new word is "bb" again: the same predictions
  // would follow for ever.
  UseNetwork net(testing_support::learntNetwork("bba*baa*aab*"));
  std::string console;
  const WordResolution result = resolveOn(net, "b", console);
  expectResolution(result, {"^bba", false, "bba", 55, 2});
  EXPECT_EQ(count(console, "New Word: * b b * \n"), 2u);
  EXPECT_EQ(count(console, "Predictions: "), 2u);
  const std::string ending = "New Word: * b b * \n..\nRecognized: *b * bb b b b* * \n\n"
                             "bba 50%  baa 25%  aab 25%  \nCertainty: 55\n";
  ASSERT_GE(console.size(), ending.size());
  EXPECT_EQ(console.substr(console.size() - ending.size()), ending);
}

TEST(ResolveWordOnANetwork, AWordThatKeepsGrowingEndsAfterAHundredNewWords) {
  // On aabb*aaab*b*, "ab" (60) gives aa, aab, aaa, aaab, aaaa, ...: none better
  // than 60, never the same word twice.
  UseNetwork net(testing_support::learntNetwork("aabb*aaab*b*"));
  std::string console;
  const WordResolution result = resolveOn(net, "ab", console);
  expectResolution(result, {"^b", false, "b", 60, kMaxNewWords});
  EXPECT_EQ(count(console, "New Word: "), static_cast<std::size_t>(kMaxNewWords));
  std::string hundredth = "New Word: * ";
  for (int i = 0; i < 51; ++i) hundredth += "a ";
  hundredth += "b * \n";
  EXPECT_EQ(count(console, hundredth), 1u);
  // Each prediction after "aa" proposes two words; the hundredth is the first
  // of a pair, and the search ends before it tries the second.
  EXPECT_EQ(count(console, "Predictions: "), static_cast<std::size_t>(kMaxNewWords) / 2 + 1);
  const std::string afterHundredth = console.substr(console.find(hundredth) + hundredth.size());
  EXPECT_EQ(count(afterHundredth, "Predictions: "), 0u);
  EXPECT_EQ(afterHundredth.substr(afterHundredth.size() - 14), "Certainty: 60\n");
}


TEST(ResolveWordOnANetwork, AlwaysEndsWithAWellFormedAnswerOnRandomNetworks) {
  // Networks learnt from random texts over three letters, where searches,
  // cycles and growing words are common, and random hand-edited and wild
  // ones: scores above 3, negative, infinite and NaN weights, unsorted and
  // duplicate records, empty texts.
  std::mt19937 random(4242);
  int resolved = 0, searched = 0;
  for (int round = 0; round < 300; ++round) {
    testing_support::NetworkLists lists;
    if (round % 2 == 0) {
      std::string text;
      for (int w = 1 + static_cast<int>(random() % 3); w > 0; --w) {
        for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n) text += "abc"[random() % 3];
        text += '*';
      }
      lists = testing_support::learntNetwork(text);
    } else {
      const auto shape = static_cast<testing_support::NetworkShape>(round / 2 % 3);
      lists = testing_support::randomNetwork(random, shape).lists;
    }
    UseNetwork net(lists);
    std::string word;
    for (int n = static_cast<int>(random() % 5); n > 0; --n) word += "abc*3"[random() % 5];
    SCOPED_TRACE("round " + std::to_string(round) + ", word \"" + word + "\"");

    std::string console;
    const WordResolution result = resolveOn(net, word, console);
    const std::string& answer = result.answer;
    const int certainty = net.session().certainty;
    EXPECT_LE(count(console, "New Word: "), static_cast<std::size_t>(kMaxNewWords));
    EXPECT_EQ(result.newWordsTried, static_cast<int>(count(console, "New Word: ")));
    EXPECT_EQ(result.certainty, certainty);
    EXPECT_EQ(result.sure, certainty >= kResolvedCertainty);
    EXPECT_EQ(answer, result.sure ? result.best : "^" + result.best);
    searched += count(console, "New Word: ") > 0;
    resolved += certainty >= kResolvedCertainty;
    if (certainty >= kResolvedCertainty) {
      // The best-ranked word of the last rating.
      EXPECT_TRUE(std::any_of(lists.nodes.begin(), lists.nodes.end(),
                              [&](const Node& n) { return n.kind() == kWord && n.text() == answer; }))
          << answer;
    } else {
      ASSERT_FALSE(answer.empty());
      EXPECT_EQ(answer[0], '^');
    }
  }
  // The networks exercise both ends and the search between them.
  EXPECT_GT(resolved, 0);
  EXPECT_GT(searched, 0);
  EXPECT_LT(resolved, 300);
}

TEST(ResolveWordOnANetwork, ReadingOnlyTheLeadingWordsOfEachRankingChangesNothing) {
  // The search as written, with the whole ranking of every rating handed to
  // predict, against resolveWord, which keeps only the words predict reads
  // (and, without a sink, formats nothing).
  const auto wholeRankings = [](Session& session) {
    return SearchSteps{
        [&session](const TokenList& w) { return recognizeWord(session, w); },
        [&session](const TokenList& r, const TokenList& w) { return rateWords(session, r, w); },
        [&session](const NodeList& ranking, const TokenList& r) {
          return predict(session, ranking, r);
        },
    };
  };
  std::mt19937 random(9090);
  int searched = 0;
  for (int round = 0; round < 200; ++round) {
    testing_support::NetworkLists lists;
    if (round % 3 != 2) {
      // Many words of a few letters: long rankings full of equal percentages.
      std::string text;
      for (int w = 3 + static_cast<int>(random() % 40); w > 0; --w) {
        for (int n = 1 + static_cast<int>(random() % 5); n > 0; --n) text += "abcd"[random() % 4];
        text += '*';
      }
      lists = testing_support::learntNetwork(text);
    } else {
      lists = testing_support::randomNetwork(random, static_cast<testing_support::NetworkShape>(round / 3 % 3)).lists;
    }
    std::string word;
    for (int n = static_cast<int>(random() % 6); n > 0; --n) word += "abcd*3"[random() % 6];
    SCOPED_TRACE("round " + std::to_string(round) + ", word \"" + word + "\"");

    UseNetwork net(lists);
    std::string console;
    const WordResolution result = resolveOn(net, word, console);
    const int finalCertainty = net.session().certainty;

    // Each run on a network of its own: scores above 3 would survive into the
    // next run.
    UseNetwork whole(lists);
    const WordResolution wholeResult =
        resolveWord(whole.session(), framed(word), wholeRankings(whole.session()));
    EXPECT_EQ(wholeResult.answer, result.answer);
    EXPECT_EQ(whole.console(), console);
    EXPECT_EQ(whole.session().certainty, finalCertainty);
    EXPECT_EQ(wholeResult.sure, result.sure);
    EXPECT_EQ(wholeResult.best, result.best);
    EXPECT_EQ(wholeResult.certainty, result.certainty);
    EXPECT_EQ(wholeResult.newWordsTried, result.newWordsTried);

    UseNetwork silent(lists);
    silent.silence();
    const WordResolution silentResult = resolveWord(silent.session(), framed(word));
    EXPECT_EQ(silentResult.answer, result.answer);
    EXPECT_EQ(silentResult.sure, result.sure);
    EXPECT_EQ(silentResult.best, result.best);
    EXPECT_EQ(silentResult.certainty, result.certainty);
    EXPECT_EQ(silentResult.newWordsTried, result.newWordsTried);
    EXPECT_EQ(silent.session().certainty, finalCertainty);

    searched += count(console, "New Word: ") > 0;
  }
  EXPECT_GT(searched, 20);
}

}  // namespace
}  // namespace pairnet
