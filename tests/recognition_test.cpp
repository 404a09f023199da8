// Recognition, activation and certainty: the worked examples, and the indexed
// forms compared with the literal linear walks over random networks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "netfile/pair_weights.h"
#include "recognition/activation.h"
#include "recognition/certainty.h"
#include "recognition/ranking.h"
#include "recognition/recognition.h"
#include "recognition/session.h"
#include "support/learnt_network.h"
#include "support/literal_use_side.h"
#include "support/random_network.h"

namespace pairnet {
namespace {
using testing_support::learntNetwork;
using testing_support::UseNetwork;

// The bit pattern of a score, except that every NaN is the same: which NaN
// an addition of two NaNs gives depends on the compiled operand order, and
// nothing the program shows depends on it.
std::uint32_t bitsOf(float value) {
  return std::isnan(value) ? 0x7FC00000u : std::bit_cast<std::uint32_t>(value);
}

// "text/kind/score-bits" for each node, so that a mismatch shows where.
std::string describe(const NodeList& nodes) {
  std::ostringstream out;
  for (const Node& node : nodes) {
    out << '"' << node.text() << "\"/" << node.kind() << '/' << std::hex << bitsOf(node.score()) << std::dec
        << '(' << node.score() << ") ";
  }
  return out.str();
}

std::string textsOf(const NodeList& nodes) {
  std::string texts;
  for (const Node& node : nodes) texts += node.text() + " ";
  return texts;
}

TokenList framed(const std::string& word) {
  TokenList tokens = {"*"};
  for (char c : word) tokens.emplace_back(1, c);
  tokens.emplace_back("*");
  return tokens;
}

// ---- Recognition -----------------------------------------------------------

TEST(TokenAt, CountsFromOneAndGivesEmptyTextOutside) {
  const TokenList list = {"*", "ab", "c"};
  EXPECT_EQ(tokenAt(list, 0), "");
  EXPECT_EQ(tokenAt(list, 1), "*");
  EXPECT_EQ(tokenAt(list, 3), "c");
  EXPECT_EQ(tokenAt(list, 4), "");
  EXPECT_EQ(tokenAt({}, 1), "");
  EXPECT_EQ(tokenAt(list, -1), "");
}

TEST(PrintTokens, WritesEachTokenWithABlankThenALineEnd) {
  UseNetwork net;
  printTokens(net.session(), {"*c", "*", "ca"});
  printTokens(net.session(), {});
  EXPECT_EQ(net.console(), "*c * ca \n\n");
}

TEST(NodeFilters, BridgingPairsAndNodesWithCharAt) {
  const NodeList a = {{"ab", 2}, {"a", 1}, {"ac", 2}, {"ad", 3}, {"x", 2}, {"ab", 2}};
  const NodeList b = {{"c", 1}, {"b", 1}, {"d", 1}};
  // Kind 2 only, second character is the whole text of a node of b; order of a.
  EXPECT_EQ(textsOf(bridgingPairs(a, b)), "ab ac ab ");
  EXPECT_EQ(textsOf(bridgingPairs(a, {{"bc", 1}})), "");
  const NodeList list = {{"ab", 2}, {"a", 1}, {"ba", 2}, {"aa", 2}};
  EXPECT_EQ(textsOf(nodesWithCharAt(list, "a", 0)), "ab a aa ");
  EXPECT_EQ(textsOf(nodesWithCharAt(list, "a", 1)), "ba aa ");  // "a" has no position 1
  EXPECT_EQ(textsOf(nodesWithCharAt(list, "a", 2)), "");
  EXPECT_EQ(textsOf(nodesWithCharAt(list, "ab", 0)), "");
  EXPECT_EQ(textsOf(nodesWithCharAt(list, "", 0)), "");
}

TEST(UseSide, LinkedNodesFollowsTheOrderedWalk) {
  // Hand-edited: "b" before "a", a link to an unknown text, and "a" linking
  // to a word only.
  UseNetwork net({{"a", 1}, {"b", 1}, {"ab", 2}, {"w", 3}, {"c", 1}},
                 {{"a", "b", 0.05f}, {"b", "a", 0.05f}, {"b", "zz", 0.05f}, {"b", "ab", 0.05f},
                  {"a", "c", 0.05f}, {"c", "w", 0.05f}},
                 {});
  const Session& session = net.session();
  EXPECT_EQ(textsOf(linkedNodes(session, "a")), "b ");      // the walk stops at the first "b"
  EXPECT_EQ(textsOf(linkedNodes(session, "b")), "a ab ");   // the later "a" link is skipped, "zz" has no node
  EXPECT_EQ(textsOf(linkedNodes(session, "c")), "");        // "w" is only a word
  EXPECT_EQ(textsOf(linkedNodes(session, "0")), "");        // orders before every from: stops at once
  EXPECT_EQ(textsOf(linkedNodes(session, "zzz")), "");      // orders after every from
}

TEST(UseSide, RecognizesCat) {
  UseNetwork net(learntNetwork("cat*"));
  const TokenList r = recognizeWord(net.session(), framed("cat"));
  EXPECT_EQ(net.console(), "...\nRecognized: *c * ca c at a t* t * \n\n");
  EXPECT_EQ(r, (TokenList{"*c", "*", "ca", "c", "at", "a", "t*", "t", "*"}));
}

TEST(UseSide, RecognitionEdgeCases) {
  struct Case {
    const char* name;
    const char* training;
    TokenList word;
    const char* output;
    TokenList recognized;
  };
  const Case cases[] = {
      {"empty word", "cat*", {"*", "*"}, "\nRecognized: * * \n\n", {"*", "*"}},
      {"one letter", "a*", framed("a"), ".\nRecognized: *a * a* a * \n\n", {"*a", "*", "a*", "a", "*"}},
      {"final group found after the last letter", "cat*", framed("xt"), "..\nRecognized: * x t t* * \n\n",
       {"*", "x", "t", "t*", "*"}},
      {"unknown letters still get their dots", "cat*", framed("qq"), "..\nRecognized: * q q * \n\n",
       {"*", "q", "q", "*"}},
      {"no initial group for an unlinked first letter", "cat*", framed("at"),
       "..\nRecognized: * a t* t * \n\n", {"*", "a", "t*", "t", "*"}},
      {"closing token other than the marker", "cat*", {"*", "c", "x"}, ".\nRecognized: *c * c x * \n\n",
       {"*c", "*", "c", "x", "*"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseNetwork net(learntNetwork(c.training));
    EXPECT_EQ(recognizeWord(net.session(), c.word), c.recognized);
    EXPECT_EQ(net.console(), c.output);
  }
}

TEST(UseSide, EmptyWordWithMarkerLinkedToItself) {
  UseNetwork net({{"*", 1}}, {{"*", "*", 0.05f}}, {});
  EXPECT_EQ(recognizeWord(net.session(), {"*", "*"}), (TokenList{"**", "*", "*"}));
  EXPECT_EQ(net.console(), "\nRecognized: ** * * \n\n");
}

// ---- Activation ------------------------------------------------------------

TEST(UseSide, FindNodeTellsKindsApart) {
  for (bool wordFirst : {false, true}) {
    SCOPED_TRACE(wordFirst);
    NodeList nodes = {{"a", 1}, {"a", 3}};
    if (wordFirst) std::swap(nodes[0], nodes[1]);
    UseNetwork net(nodes, {}, {});
    EXPECT_EQ(net.node(findNetworkNode(net.session(), "a", 2)).kind(), 1);
    EXPECT_EQ(net.node(findNetworkNode(net.session(), "a", 3)).kind(), 3);
    EXPECT_EQ(findNode(nodes, 0, "a", 3), wordFirst ? 0u : 1u);
  }
  UseNetwork net({{"x", 4}, {"x", 0}, {"y", -2}}, {}, {});
  EXPECT_EQ(findNetworkNode(net.session(), "x", 2), 1u);  // kind at most 2, so kind 0 too
  EXPECT_EQ(findNetworkNode(net.session(), "y", 2), 2u);
  EXPECT_EQ(findNetworkNode(net.session(), "x", 3), kNoNode);
  EXPECT_EQ(findNode(net.nodes(), 2, "x", 2), kNoNode);  // starts at the given position
}

TEST(UseSide, RankFollowersExamples) {
  UseNetwork net({{"a", 1}, {"b", 1}, {"c", 1}, {"ab", 2}, {"d", 3}},
                 {{"a", "b", 0.05f}, {"a", "c", 0.05f}, {"b", "b", 0.25f}, {"b", "ab", 0.5f}, {"b", "d", 0.5f}},
                 {});
  Session& session = net.session();
  NodeList followers = {{"c", 1}, {"b", 1}};
  for (Node& node : followers) node.setScore(0.05f);
  EXPECT_EQ(describe(rankFollowers(session, "a")), describe(followers));
  NodeList expected = {{"ab", 2}, {"b", 1}};
  expected[0].setScore(0.5f);
  expected[1].setScore(0.25f);
  EXPECT_EQ(describe(rankFollowers(session, "b")), describe(expected));  // the seed shows through its self-link
  EXPECT_TRUE(rankFollowers(session, "c").empty());
  EXPECT_TRUE(rankFollowers(session, "nothing").empty());
}

TEST(UseSide, RankFollowersScoresAreTheLinkWeights) {
  UseNetwork net({{"a", 1}, {"b", 1}, {"c", 1}}, {{"a", "b", 0.05f}, {"a", "c", 0.05f}}, {});
  const NodeList ranking = rankFollowers(net.session(), "a");
  ASSERT_EQ(ranking.size(), 2u);
  EXPECT_EQ(ranking[0].text(), "c");  // equal scores: the later node first
  EXPECT_EQ(ranking[0].score(), 0.05f);
  EXPECT_EQ(ranking[1].score(), 0.05f);
}

TEST(UseSide, ScoresAboveThreeSurviveEveryReset) {
  {
    UseNetwork net({{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}}, {{"a", "b", 3.5f}, {"c", "d", 3.0f}}, {});
    Session& session = net.session();
    EXPECT_EQ(textsOf(rankFollowers(session, "c")), "d ");
    EXPECT_EQ(textsOf(rankFollowers(session, "a")), "b ");  // exactly 3 was cleared
    EXPECT_EQ(nodeScore(session, findNetworkNode(session, "b", 2)), 3.5f);
    EXPECT_EQ(textsOf(rankFollowers(session, "nothing")), "b ");
  }
  // b is a source now as well, in every later step.
  UseNetwork net({{"a", 1}, {"b", 1}, {"c", 1}}, {{"a", "b", 4.0f}, {"b", "c", 0.5f}}, {});
  Session& session = net.session();
  rankFollowers(session, "a");
  const NodeList ranking = rankFollowers(session, "nothing");
  ASSERT_EQ(ranking.size(), 2u);
  EXPECT_EQ(ranking[0].text(), "b");
  EXPECT_EQ(ranking[1].text(), "c");
  EXPECT_EQ(ranking[1].score(), 2.0f);
  resetScores(session, 3.0f);
  EXPECT_EQ(nodeScore(session, findNetworkNode(session, "c", 2)), 0.0f);
  EXPECT_EQ(nodeScore(session, findNetworkNode(session, "b", 2)), 4.0f);
}

TEST(UseSide, FamilyDirections) {
  UseNetwork net({{"a", 1}, {"ab", 2}, {"3a", 2}, {"a", 3}, {"ab", 3}, {"x", 2}},
                 {},
                 {{"3a", "ab", 0.5f},    // word "a" to pair "ab"
                  {"ab", "3ab", 0.25f},  // pair "ab" to word "ab"
                  {"ab", "x", 0.75f},    // no word-key side: skipped
                  {"3ab", "3a", 0.125f}}); // from side first: word "ab" to the pair "3a"
  Session& session = net.session();
  beginActivation(session);
  seedNode(session, "ab", 2);
  seedNode(session, "a", 3);
  seedNode(session, "ab", 3);
  spreadActivation(session, false, true);
  EXPECT_EQ(nodeScore(session, findNetworkNode(session, "ab", 2)), 0.5f);
  EXPECT_EQ(nodeScore(session, findNetworkNode(session, "ab", 3)), 0.25f);
  EXPECT_EQ(nodeScore(session, findNetworkNode(session, "x", 2)), 0.0f);
  EXPECT_EQ(nodeScore(session, findNetworkNode(session, "3a", 2)), 0.125f);
}

TEST(UseSide, SeedsLiveInTheSnapshotOnly) {
  UseNetwork net({{"a", 1}, {"b", 1}}, {{"a", "b", 0.5f}}, {});
  Session& session = net.session();
  seedNode(session, "a", 2);  // no snapshot yet: nothing to seed
  spreadActivation(session, true, false);
  EXPECT_EQ(nodeScore(session, 1), 0.0f);
  beginActivation(session);
  seedNode(session, "a", 2);
  seedNode(session, "a", 2);
  EXPECT_EQ(nodeScore(session, 0), 0.0f);  // the live entry keeps its score
  spreadActivation(session, true, false);
  EXPECT_EQ(nodeScore(session, 1), 0.5f);
  EXPECT_EQ(nodeScore(session, 0), 0.0f);
}

TEST(RankNodes, EqualsInsertionOneByOne) {
  const float scores[] = {0.5f, 0.25f, 0.5f, 1.0f, 0.25f, -0.0f, 0.0f, 3.5f, 0.5f};
  NodeList nodes;
  NodeList inserted;
  for (std::size_t i = 0; i < std::size(scores); ++i) {
    std::string name(1, 'n');
    name += std::to_string(i);
    nodes.emplace_back(name, 1);
    nodes.back().setScore(scores[i]);
    inserted = rankByScore(inserted, nodes.back());
  }
  EXPECT_EQ(describe(rankNodes(nodes)), describe(inserted));
  EXPECT_EQ(textsOf(inserted), "n7 n3 n8 n2 n0 n4 n1 n6 n5 ");
  nodes[4].setScore(std::numeric_limits<float>::quiet_NaN());
  inserted.clear();
  for (const Node& node : nodes) inserted = rankByScore(inserted, node);
  EXPECT_EQ(describe(rankNodes(nodes)), describe(inserted));
}

// ---- Certainty ---------------------------------------------------------------

struct Rating {
  std::string line;
  int certainty;
  NodeList ranking;
};

Rating rate(UseNetwork& net, const std::string& word) {
  const TokenList r = recognizeWord(net.session(), framed(word));
  net.clearConsole();
  Rating rating;
  rating.ranking = rateWords(net.session(), r, framed(word));
  rating.line = net.console();
  rating.certainty = net.session().certainty;
  return rating;
}

TEST(UseSide, RatesCatAndCa) {
  UseNetwork net(learntNetwork("cat*car*"));
  const Rating cat = rate(net, "cat");
  EXPECT_EQ(cat.line, "cat 100%  car 50%  \n");
  EXPECT_EQ(cat.certainty, 150);
  const Rating ca = rate(net, "ca");
  EXPECT_EQ(ca.line, "cat 50%  car 50%  \n");  // equal scores: the later word first
  EXPECT_EQ(ca.certainty, 40);
}

TEST(UseSide, WordLengthAndPercentages) {
  UseNetwork net(learntNetwork("abcdefghijk*abcdefghij*"));
  EXPECT_EQ(rate(net, "abcdefghijk").line.substr(0, 16), "abcdefghijk 99% ");
  EXPECT_EQ(rate(net, "abcdefghij").line.substr(0, 16), "abcdefghij 100% ");
}

TEST(UseSide, CertaintyStaysInFloat) {
  UseNetwork net(learntNetwork("abcd*"));
  const Rating rating = rate(net, "abcxxxxxxxxxxxxxxxxxxxx");
  EXPECT_EQ(rating.line, "abcd 60%  \n");
  EXPECT_EQ(rating.certainty, -260);  // -258 if the subtraction were done in double
}

TEST(UseSide, PercentTruncatesTheExactProductButCertaintyRoundsItToFloat) {
  UseNetwork net({{"ab", 2}, {"x", 3}}, {}, {{"ab", "3x", 0.29f}});
  const NodeList ranking = rateWords(net.session(), {"*", "ab", "x", "*"}, framed("x"));
  EXPECT_EQ(net.console(), "x 28%  \n");
  EXPECT_EQ(net.session().certainty, 29 + 29);  // one word: a + (a - 0)
  EXPECT_EQ(ranking.size(), 1u);
}

TEST(UseSide, NoConfirmedPairRatesNothing) {
  UseNetwork net(learntNetwork("cat*car*"));
  net.session().certainty = 77;
  EXPECT_TRUE(rateWords(net.session(), {"*", "c", "q", "*"}, framed("cq")).empty());
  EXPECT_EQ(net.console(), "\n");
  EXPECT_EQ(net.session().certainty, 0);
}

TEST(ComputeCertainty, FromTheTwoBestAdjustedValues) {
  auto word = [](const char* text, float score) {
    Node node(text, 3);
    node.setScore(score);
    return node;
  };
  const TokenList fourLetters = framed("abcd");
  EXPECT_EQ(computeCertainty({word("abcd", 1.0f), word("abce", 0.5f)}, fourLetters), 150);
  EXPECT_EQ(computeCertainty({word("abcd", 0.75f), word("abce", 0.75f)}, fourLetters), 75);
  EXPECT_EQ(computeCertainty({word("abcdefg", 1.0f), word("ab", 0.25f)}, fourLetters), 70 + (70 - 5));
  EXPECT_EQ(computeCertainty({word("abcd", 0.5f)}, fourLetters), 100);
  EXPECT_EQ(computeCertainty({}, fourLetters), 0);
  EXPECT_EQ(computeCertainty({word("a", 1e30f), word("b", -1e30f)}, fourLetters), std::numeric_limits<int>::max());
  EXPECT_EQ(computeCertainty({word("a", -1e30f)}, fourLetters), std::numeric_limits<int>::min());
  EXPECT_EQ(computeCertainty({word("a", std::numeric_limits<float>::quiet_NaN())}, fourLetters), 0);
}

TEST(PercentOf, TruncatesAndSaturates) {
  EXPECT_EQ(percentOf(0.29f), 28);
  EXPECT_EQ(percentOf(1.0f), 100);
  EXPECT_EQ(percentOf(0.99999988f), 99);
  EXPECT_EQ(percentOf(-0.015f), -1);
  EXPECT_EQ(percentOf(1e30f), std::numeric_limits<int>::max());
  EXPECT_EQ(percentOf(-1e30f), std::numeric_limits<int>::min());
  EXPECT_EQ(percentOf(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
  EXPECT_EQ(percentOf(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(UseSide, TokenNodesTakesLettersAndPairs) {
  UseNetwork net({{"a", 3}, {"ab", 2}, {"a", 1}}, {}, {});
  EXPECT_EQ(describe(tokenNodes(net.session(), {"a", "q", "ab", "a"})), describe({Node("a", 1), Node("ab", 2), Node("a", 1)}));
}

// ---- The indexed forms against the literal walks -----------------------------

// The words of a ranking that predict and the correction search read: the
// first, every following word with the first one's percentage, and the first
// word whose percentage differs (all words when none does).
NodeList leadingWordsOf(const NodeList& ranking) {
  std::size_t leading = std::min<std::size_t>(ranking.size(), 1);
  while (leading < ranking.size()) {
    ++leading;
    if (percentOf(ranking[leading - 1].score()) != percentOf(ranking[0].score())) break;
  }
  return NodeList(ranking.begin(), ranking.begin() + static_cast<std::ptrdiff_t>(leading));
}

class Equivalence : public ::testing::Test {
 protected:
  void install(const testing_support::RandomNetwork& network, UseNetwork::Form quietForm = UseNetwork::Form::kBuilt) {
    install(network.lists, quietForm);
    texts_ = network.texts;
  }

  // The network for the session under test (console captured), for a
  // silenced twin that the rating tests drive through the same steps, and
  // for the literal walks.
  // `quietForm`: where the silenced twin's store comes from.
  void install(const testing_support::NetworkLists& lists, UseNetwork::Form quietForm = UseNetwork::Form::kBuilt) {
    net_ = std::make_unique<UseNetwork>(lists);
    quiet_ = std::make_unique<UseNetwork>(lists, quietForm);
    quiet_->silence();
    literal_ = literal::UseNetwork{lists.nodes, {}, lists.links, lists.families};
  }

  Session& session() { return net_->session(); }

  void expectSameScores(UseNetwork& net, const std::string& step) {
    SCOPED_TRACE(step);
    const Session& session = net.session();
    ASSERT_EQ(net.store().nodeCount(), literal_.nodes.size());
    for (std::size_t p = 0; p < literal_.nodes.size(); ++p) {
      ASSERT_EQ(bitsOf(nodeScore(session, p)), bitsOf(literal_.nodes[p].score())) << "node " << p;
    }
    NodeList positive;
    for (const Node& node : literal_.nodes) {
      if (node.score() > 0.0f) positive.push_back(node);
    }
    EXPECT_EQ(describe(positivelyScoredNodes(session)), describe(positive));
  }

  // One random activation on both sides, then the scores compared.
  void randomStep(int step) {
    const int operation = std::uniform_int_distribution<int>(0, 9)(random_);
    std::string name;
    if (operation < 3) {
      const std::string s = someText();
      name = "rankFollowers " + s;
      ASSERT_EQ(describe(rankFollowers(session(), s)), describe(literal::rankFollowers(literal_, s))) << name;
    } else if (operation < 6) {
      const TokenList r = testing_support::randomTokens(random_, texts_);
      name = "rankWords";
      ASSERT_EQ(describe(rankWords(session(), r)), describe(literal::rankWords(literal_, r))) << name;
    } else {
      // The primitives in any order a caller might use them.
      const float bound = std::array<float, 3>{3.0f, 0.0f, 1.5f}[std::uniform_int_distribution<int>(0, 2)(random_)];
      name = "primitives";
      if (operation != 9) {
        resetScores(session(), bound);
        literal::resetScores(literal_, bound);
      }
      if (operation != 8) {
        saveScores(session());
        literal::saveScores(literal_);
      }
      for (int seeds = std::uniform_int_distribution<int>(0, 3)(random_); seeds > 0; --seeds) {
        const std::string t = someText();
        const int k = operation % 2 == 0 ? 2 : 3;
        seedNode(session(), t, k);
        literal::seedNode(literal_, t, k);
      }
      const bool viaLinks = std::bernoulli_distribution(0.5)(random_);
      const bool viaFamilies = std::bernoulli_distribution(0.6)(random_);
      spreadActivation(session(), viaLinks, viaFamilies);
      literal::spreadActivation(literal_, viaLinks, viaFamilies);
    }
    expectSameScores(*net_, "step " + std::to_string(step) + " " + name);
  }

  const std::string& someText() {
    return texts_[std::uniform_int_distribution<std::size_t>(0, texts_.size() - 1)(random_)];
  }

  std::mt19937 random_{20240601};
  std::unique_ptr<UseNetwork> net_;
  std::unique_ptr<UseNetwork> quiet_;
  literal::UseNetwork literal_;
  std::vector<std::string> texts_;
};

TEST_F(Equivalence, LookupsOverRandomNetworks) {
  for (int round = 0; round < 300; ++round) {
    const auto shape = static_cast<testing_support::NetworkShape>(round % 3);
    install(testing_support::randomNetwork(random_, shape));
    SCOPED_TRACE("round " + std::to_string(round));
    const NodeList nodes = net_->nodes();
    for (const std::string& text : texts_) {
      for (int k : {2, 3}) {
        ASSERT_EQ(findNetworkNode(session(), text, k), literal::findNode(literal_.nodes, 0, text, k)) << text << " " << k;
        ASSERT_EQ(findNode(nodes, 0, text, k), literal::findNode(literal_.nodes, 0, text, k));
      }
      ASSERT_EQ(describe(linkedNodes(session(), text)), describe(literal::linkedNodes(literal_, text))) << text;
    }
    const TokenList tokens = testing_support::randomTokens(random_, texts_);
    ASSERT_EQ(describe(tokenNodes(session(), tokens)), describe(literal::tokenNodes(literal_, tokens)));
  }
}

TEST_F(Equivalence, RecognitionTellsLinkedNodesApartByTheirWholeTextAndKind) {
  // Followers that agree with the token asked about in their first bytes,
  // or in their size up to 255, but not in kind or in the rest of the text.
  const std::string longText(300, 'x');
  std::string decoy = longText;
  decoy.back() = 'y';
  const NodeList nodes = {{"*", 1}, {"c", 1}, {"a", 1}, {"t", 1}, {"at", 1}, {"at", 2}, {"cat", 2},
                          {"ca", 2}, {decoy, 1}, {longText, 1}};
  const LinkList links = {{"*", decoy, 0.5f}, {"*", longText, 0.5f}, {"a", "t", 0.5f}, {"c", "at", 0.5f},
                          {"c", "cat", 0.5f}, {"c", "ca", 0.5f}, {"t", "*", 0.5f}};
  const TokenList words[] = {framed("cat"), framed("ca"), {"*", longText, "*"}, {"*", decoy + "z", "*"},
                             {"*", "c", "a", "t", "*"}};
  for (const UseNetwork::Form form : {UseNetwork::Form::kBuilt, UseNetwork::Form::kCompiled}) {
    install(testing_support::NetworkLists{nodes, links, {}}, form);
    for (const TokenList& w : words) {
      std::string expectedConsole;
      const TokenList expected = literal::recognizeWord(literal_, w, expectedConsole);
      ASSERT_EQ(recognizeWord(quiet_->session(), w), expected) << ::testing::PrintToString(w);
    }
  }
}

TEST_F(Equivalence, RecognitionOverRandomAndLearntNetworks) {
  // The silenced twin reads its index back from a compiled file every other
  // pair of rounds.
  const auto form = [](int round) { return round / 2 % 2 == 1 ? UseNetwork::Form::kCompiled : UseNetwork::Form::kBuilt; };
  for (int round = 0; round < 300; ++round) {
    if (round % 4 == 3) {
      std::string text;
      for (int w = static_cast<int>(random_() % 6); w >= 0; --w) {
        for (int n = static_cast<int>(random_() % 5); n >= 0; --n) text += "ab3*c"[random_() % 5];
        text += '*';
      }
      install({learntNetwork(text), {"a", "b", "c", "3", "*", "ab", "x"}}, form(round));
    } else {
      install(testing_support::randomNetwork(random_, static_cast<testing_support::NetworkShape>(round % 4)),
              form(round));
    }
    SCOPED_TRACE("round " + std::to_string(round));
    for (int word = 0; word < 12; ++word) {
      TokenList w;
      if (word % 3 == 2) {
        w = testing_support::randomTokens(random_, texts_);  // tokens of any length
      } else {
        std::string letters;
        for (int n = static_cast<int>(random_() % 6); n > 0; --n) letters += "ab3*c"[random_() % 5];
        w = framed(letters);
      }
      std::string expectedConsole;
      const TokenList expected = literal::recognizeWord(literal_, w, expectedConsole);
      net_->clearConsole();
      ASSERT_EQ(recognizeWord(session(), w), expected) << ::testing::PrintToString(w);
      ASSERT_EQ(net_->console(), expectedConsole);
      ASSERT_EQ(recognizeWord(quiet_->session(), w), expected) << "silenced twin " << ::testing::PrintToString(w);
      // Asked again, every place of three letters is answered from what the
      // session kept: the same tokens.
      ASSERT_EQ(recognizeWord(quiet_->session(), w), expected) << "asked again " << ::testing::PrintToString(w);
    }
  }
}

TEST_F(Equivalence, RatingsOverRandomNetworks) {
  // The line, the certainty and the ranking of rateWords against the literal
  // ranking; rateLeadingWords gives the same line and certainty and the words
  // that predict reads: up to the first whose percentage differs from the top.
  // A silenced session takes every step as well: without a sink
  // rateLeadingWords ranks only the leading words, and must find the same
  // words, scores and certainty.
  for (int round = 0; round < 300; ++round) {
    install(testing_support::randomNetwork(random_, static_cast<testing_support::NetworkShape>(round % 3)));
    SCOPED_TRACE("round " + std::to_string(round));
    Session& quiet = quiet_->session();
    for (int rating = 0; rating < 10; ++rating) {
      const TokenList r = testing_support::randomTokens(random_, texts_);
      const TokenList w = framed(std::string(random_() % 5, 'a'));
      {
        const NodeList literalRanking = literal::rankWords(literal_, r);
        net_->clearConsole();
        ASSERT_EQ(describe(rateWords(session(), r, w)), describe(literalRanking));
        ASSERT_EQ(net_->console(), literal::ratingLine(literalRanking));
        ASSERT_EQ(session().certainty, computeCertainty(literalRanking, w));
        ASSERT_EQ(describe(rateWords(quiet, r, w)), describe(literalRanking)) << "silenced";
        ASSERT_EQ(quiet.certainty, session().certainty) << "silenced";
      }
      // Again: scores above 3 make the second rating differ from the first.
      const NodeList literalRanking = literal::rankWords(literal_, r);
      session().certainty = 12345;
      net_->clearConsole();
      const NodeList leadingWords = rateLeadingWords(session(), r, w);
      ASSERT_EQ(describe(leadingWords), describe(leadingWordsOf(literalRanking)));
      ASSERT_EQ(net_->console(), literal::ratingLine(literalRanking));
      ASSERT_EQ(session().certainty, computeCertainty(literalRanking, w));
      quiet.certainty = 12345;
      ASSERT_EQ(describe(rateLeadingWords(quiet, r, w)), describe(leadingWords)) << "silenced";
      ASSERT_EQ(quiet.certainty, session().certainty) << "silenced";
      expectSameScores(*net_, "rating " + std::to_string(rating));
      expectSameScores(*quiet_, "silenced rating " + std::to_string(rating));
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(Equivalence, SequencesOfActivationsOverRandomNetworks) {
  for (int round = 0; round < 400; ++round) {
    const auto shape = static_cast<testing_support::NetworkShape>(round % 3);
    install(testing_support::randomNetwork(random_, shape));
    SCOPED_TRACE("round " + std::to_string(round) + " shape " + std::to_string(round % 3));
    for (int step = 0; step < 25; ++step) {
      randomStep(step);
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(Equivalence, SequencesOfActivationsOverALargerLearntNetwork) {
  // Ratings that reach most of the network alternate with activations that
  // reach a few nodes: both ways of visiting the scores, and every switch
  // between them.  Hand edits interleave the families of different pairs and
  // push some scores above 3.
  for (int round = 0; round < 6; ++round) {
    std::string text;
    for (int w = 0; w < 250; ++w) {
      for (int n = 2 + static_cast<int>(random_() % 6); n > 0; --n) text += "abcdefg"[random_() % 7];
      text += '*';
    }
    testing_support::RandomNetwork network{learntNetwork(text), {}};
    if (round % 2 == 1) {
      std::shuffle(network.lists.families.begin(), network.lists.families.end(), random_);
      for (int i = 0; i < 5; ++i) {
        network.lists.families.push_back(network.lists.families[random_() % network.lists.families.size()]);
        Link& link = network.lists.links[random_() % network.lists.links.size()];
        link = Link(link.from(), link.to(), 3.5f);
      }
    }
    for (const Node& node : network.lists.nodes) network.texts.push_back(node.text());
    network.texts.push_back("zz");
    install(network);
    SCOPED_TRACE("round " + std::to_string(round) + " of " + std::to_string(network.lists.nodes.size()) + " nodes");
    for (int step = 0; step < 40; ++step) {
      randomStep(step);
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(Equivalence, LargeRankingsWithManyEqualScores) {
  // Thousands of ranked words, scores from a few family weights (many ties,
  // some above 3 that survive into the next rating), hand-ordered nodes.
  // The silenced session rates the same words in step (rateLeadingWords
  // activates as rankWords does): its leading words, picked without ranking
  // the rest, are the first places of the full ranking.
  NodeList nodes;
  FamilyList families;
  const char* pairs[] = {"ab", "bc", "cd", "de"};
  for (const char* pair : pairs) nodes.emplace_back(pair, 2);
  const float weights[] = {0.25f, 0.2f, 0.33333334f, 0.5f, 1.75f, 0.1f};
  for (int w = 0; w < 3000; ++w) {
    std::string word(1, 'w');
    word += std::to_string((w * 7919) % 3000);
    nodes.emplace_back(word, 3);
    for (int p = 0; p < 4; ++p) {
      if ((w + p) % 3 == 0) continue;
      std::string key(1, '3');
      key += word;
      families.emplace_back(pairs[p], key, weights[(w * 31 + p) % 6]);
    }
  }
  install(testing_support::NetworkLists{nodes, {}, families});
  const TokenList ratings[] = {{"ab", "cd"}, {"ab", "bc", "cd", "de"}, {"de"}, {"q"}};
  const TokenList w = framed("w100");
  for (const TokenList& r : ratings) {
    const NodeList fast = rankWords(session(), r);
    EXPECT_GT(fast.size() + (r.size() == 1 ? 3000 : 0), 600u);
    ASSERT_EQ(describe(fast), describe(literal::rankWords(literal_, r)));
    Session& quiet = quiet_->session();
    ASSERT_EQ(describe(rateLeadingWords(quiet, r, w)), describe(leadingWordsOf(fast))) << "silenced";
    ASSERT_EQ(quiet.certainty, computeCertainty(fast, w)) << "silenced";
  }
}

TEST_F(Equivalence, LargeRankingsWithThousandsOfDistinctScores) {
  // Weights from a continuous range: nearly every word its own score, and
  // long texts that do not fit a short cell.
  std::mt19937 random(77);
  NodeList nodes = {{"ab", 2}, {"bc", 2}, {"cd", 2}};
  FamilyList families;
  for (int w = 0; w < 4000; ++w) {
    std::string word(1, 'w');
    word += std::to_string((w * 7919) % 4000);
    if (w % 50 == 0) word += std::string(20, 'x');
    nodes.emplace_back(word, 3);
    for (const char* pair : {"ab", "bc", "cd"}) {
      if (random() % 4 == 0) continue;
      families.emplace_back(pair, "3" + word, std::uniform_real_distribution<float>(1e-4f, 1.0f)(random));
    }
  }
  install(testing_support::NetworkLists{nodes, {}, families});
  const TokenList r = {"ab", "bc", "cd"};
  const NodeList expected = literal::rankWords(literal_, r);
  const NodeList fast = rateWords(session(), r, framed("w1"));
  EXPECT_GT(fast.size(), 3900u);
  ASSERT_EQ(describe(fast), describe(expected));
  EXPECT_EQ(net_->console(), literal::ratingLine(expected));
  EXPECT_EQ(session().certainty, computeCertainty(expected, framed("w1")));
  // Without a sink only the leading words are ranked.
  Session& quiet = quiet_->session();
  EXPECT_EQ(describe(rateLeadingWords(quiet, r, framed("w1"))), describe(leadingWordsOf(expected)));
  EXPECT_EQ(quiet.certainty, computeCertainty(expected, framed("w1")));
}

// The tokens a recognised word gives when every pair is confirmed: its
// framed word's characters with the pair of each two neighbours between.
TokenList confirmedTokens(const std::string& word) {
  const std::string framedWord = "*" + word + "*";
  TokenList tokens;
  for (std::size_t i = 0; i < framedWord.size(); ++i) {
    tokens.emplace_back(1, framedWord[i]);
    if (i + 1 < framedWord.size()) tokens.push_back(framedWord.substr(i, 2));
  }
  return tokens;
}

// The tally's lists against the families they stand for: every word that
// pairs reach has one tally number, and each pair lists the numbers of
// exactly the words its families reach.
void expectTallyListsMatchFamilies(const NetworkStore& store) {
  const PairWeights& weights = *store.pairWeights();
  const NetworkIndex& index = store.index();
  const EdgeGroups& families = index.familyEdges();
  const std::size_t nodeCount = weights.classOf.size();
  std::vector<std::uint32_t> tallyOf(nodeCount, kAbsent);
  ASSERT_EQ(weights.wordClass.size(), weights.wordAt.size());
  for (std::uint32_t t = 0; t < weights.wordAt.size(); ++t) {
    const std::uint32_t word = weights.wordAt[t];
    ASSERT_LT(word, nodeCount);
    ASSERT_EQ(tallyOf[word], kAbsent) << "word " << word << " numbered twice";
    ASSERT_NE(weights.classOf[word], PairWeights::kNoClass);
    EXPECT_EQ(weights.wordClass[t], weights.classOf[word]);
    tallyOf[word] = t;
  }
  for (std::uint32_t position = 0; position < nodeCount; ++position) {
    std::vector<std::uint32_t> plain;
    if (index.kindAt(position) == kPair) {
      for (const OutEdge& edge : families.from(position)) {
        if (weights.classOf[edge.target] == PairWeights::kNoClass) continue;
        ASSERT_NE(tallyOf[edge.target], kAbsent) << "word " << edge.target << " has no tally number";
        plain.push_back(tallyOf[edge.target]);
      }
      std::sort(plain.begin(), plain.end());
    }
    const std::span<const std::uint32_t> listed = weights.targetsOf(position);
    std::vector<std::uint32_t> sorted(listed.begin(), listed.end());
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, plain) << "node " << position;
  }
}

TEST_F(Equivalence, CountedRatingsGiveTheLiteralLeadingWordsAndScores) {
  // Networks whose words each take one weight from every pair, as learnt
  // ones do, so that a silenced rating counts its words instead of spreading:
  // learnt networks, and hand edits that keep one weight per word but make it
  // awkward (sums that round, -0, negatives, the least denormal), shuffle
  // the families so that pairs interleave and give pairs families into
  // pairs.  Texts repeat, so words share all their pairs; the empty word
  // stands in most.  Each rating follows a changed copy of the word before,
  // as a correction search's do, or a new word.  After a rating the scores
  // are sometimes read (the put-off spread is made), sometimes spread on
  // from, sometimes left for the next activation to reset.  Every other pair
  // of rounds the silenced twin's weights are read back from the compiled
  // file of its store.
  const float awkward[] = {0.1f, 0.33333334f, 0.3f, 0.35f, -0.0f, -0.25f,
                           std::numeric_limits<float>::denorm_min(), 1e-7f, 0.2f};
  for (int round = 0; round < 30; ++round) {
    std::string text;
    const int wordCount = round % 4 == 0 ? 6 : 250;
    for (int w = 0; w < wordCount; ++w) {
      for (int n = static_cast<int>(random_() % 7); n > 0; --n) text += "abcde"[random_() % 5];
      text += '*';
    }
    testing_support::RandomNetwork network{learntNetwork(text), {}};
    FamilyList& families = network.lists.families;
    if (round % 2 == 1) {
      std::map<std::string, float> weightOf;
      for (Family& family : families) {
        if (family.to().empty() || family.to().front() != kWordKeyPrefix) continue;
        const auto [at, added] = weightOf.try_emplace(family.to(), awkward[random_() % std::size(awkward)]);
        family = Family(family.from(), family.to(), at->second);
      }
      families.emplace_back("ab", "bc", 0.5f);
      families.emplace_back("*a", "ab", -1.0f);
      std::shuffle(families.begin(), families.end(), random_);
    }
    for (const Node& node : network.lists.nodes) network.texts.push_back(node.text());
    const bool compiled = round / 2 % 2 == 1;
    install(network, compiled ? UseNetwork::Form::kCompiled : UseNetwork::Form::kBuilt);
    SCOPED_TRACE("round " + std::to_string(round) + (compiled ? ", compiled" : ""));
    ASSERT_EQ(quiet_->store().compiled(), compiled);
    ASSERT_NE(quiet_->store().pairWeights(), nullptr);
    expectTallyListsMatchFamilies(quiet_->store());
    if (HasFatalFailure()) return;
    Session& quiet = quiet_->session();
    std::string word;
    std::vector<std::string> rated;
    for (int rating = 0; rating < 60; ++rating) {
      if (!rated.empty() && random_() % 6 == 0) {
        // A word rated before, as a search's changed words often are: its
        // leading words may be the ones kept from then.
        word = rated[random_() % rated.size()];
      } else if (word.empty() || random_() % 5 == 0) {
        word.clear();
        for (int n = static_cast<int>(random_() % 8); n > 0; --n) word += "abcdef"[random_() % 6];
      } else {
        word[random_() % word.size()] = "abcdef"[random_() % 6];
        if (random_() % 4 == 0) word.insert(word.begin() + static_cast<std::ptrdiff_t>(random_() % word.size()), 'a');
      }
      rated.push_back(word);
      TokenList r = confirmedTokens(word);
      if (random_() % 4 == 0) r.push_back(r[1]);  // a pair twice
      const TokenList w = framed(word);
      SCOPED_TRACE("rating " + std::to_string(rating) + " of \"" + word + "\"");
      const NodeList literalRanking = literal::rankWords(literal_, r);
      quiet.certainty = 12345;
      ASSERT_EQ(describe(rateLeadingWords(quiet, r, w)), describe(leadingWordsOf(literalRanking)));
      ASSERT_EQ(quiet.certainty, computeCertainty(literalRanking, w));
      switch (random_() % 4) {
        case 0:
          expectSameScores(*quiet_, "scores read");
          break;
        case 1: {
          // Spread on from the rating's scores without a reset.
          const std::string t = someText();
          seedNode(quiet, t, kPair);
          literal::seedNode(literal_, t, kPair);
          spreadActivation(quiet, true, true);
          literal::spreadActivation(literal_, true, true);
          expectSameScores(*quiet_, "spread on");
          break;
        }
        case 2: {
          const std::string t = someText();
          ASSERT_EQ(describe(rankFollowers(quiet, t)), describe(literal::rankFollowers(literal_, t))) << t;
          break;
        }
        default:
          break;  // the next rating resets
      }
      if (HasFatalFailure()) return;
    }
    EXPECT_NE(quiet.tally, nullptr) << "the ratings were never counted";
    EXPECT_FALSE(quiet.countedLeading.empty()) << "no counted leading words kept";
  }
}

TEST(PairWeights, OnlyNetworksWhoseWordsTakeOneWeightFromEveryPairCount) {
  // A learnt network counts; a word with two weights, a pair with two
  // families into one word, or a score that could carry over does not.
  // Families into nodes that are no words may weigh anything.  A compiled
  // file keeps the decision.
  struct Case {
    const char* what;
    FamilyList families;
    bool counts;
  };
  const NodeList nodes = {{"*a", 2}, {"ab", 2}, {"b*", 2}, {"ab", 3}, {"x", 1}};
  const std::vector<Case> cases = {
      {"learnt weights", {{"*a", "3ab", 0.25f}, {"ab", "3ab", 0.25f}, {"b*", "3ab", 0.25f}}, true},
      {"into a pair and a letter", {{"*a", "3ab", 0.1f}, {"ab", "b*", 0.7f}, {"*a", "b*", -0.3f}, {"ab", "x", 2.0f}},
       true},
      {"two weights into one word", {{"*a", "3ab", 0.25f}, {"ab", "3ab", 0.2f}}, false},
      {"+0 and -0 into one word", {{"*a", "3ab", 0.0f}, {"ab", "3ab", -0.0f}}, false},
      {"one pair twice into one word", {{"*a", "3ab", 0.25f}, {"ab", "3ab", 0.25f}, {"*a", "3ab", 0.25f}}, false},
      {"a score above 3", {{"*a", "3ab", 1.5f}, {"ab", "3ab", 1.5f}, {"b*", "3ab", 1.5f}}, false},
      {"a weight that is not finite", {{"*a", "3ab", std::numeric_limits<float>::infinity()}}, false},
  };
  for (const Case& c : cases) {
    for (const UseNetwork::Form form : {UseNetwork::Form::kBuilt, UseNetwork::Form::kCompiled}) {
      UseNetwork net(nodes, {}, c.families, form);
      EXPECT_EQ(net.store().pairWeights() != nullptr, c.counts) << c.what << (net.store().compiled() ? ", compiled" : "");
    }
  }
}

TEST_F(Equivalence, InterleavedSourcesStillAddInListOrder) {
  // The families of two seeds alternate in the list, and the sums depend on
  // the order of the additions.
  const NodeList nodes = {{"p", 2}, {"q", 2}, {"w", 3}};
  FamilyList families;
  const float weights[] = {1e8f, 1.0f, -1e8f, 0.5f, 3.0f, 1e-3f};
  for (int i = 0; i < 6; ++i) families.emplace_back(i % 2 == 0 ? "p" : "q", "3w", weights[i]);
  install(testing_support::NetworkLists{nodes, {}, families});
  const NodeList fast = rankWords(session(), {"p", "q"});
  EXPECT_EQ(describe(fast), describe(literal::rankWords(literal_, {"p", "q"})));
}

}  // namespace
}  // namespace pairnet

namespace pairnet {
namespace {

// The leading words of dense scores as the plain walk finds them: every
// word position with a score above 0, by descending score and, among equal
// scores, descending position; then the first places up to the first whose
// percentage differs.
PositionRanking plainLeadingWords(const std::vector<float>& scores, const NodeList& nodes) {
  PositionRanking ranking;
  for (std::uint32_t p = 0; p < scores.size(); ++p) {
    if (nodes[p].kind() == kWord && scores[p] > 0.0f) ranking.push_back({p, scores[p]});
  }
  std::sort(ranking.begin(), ranking.end(), [](const RankedPosition& a, const RankedPosition& b) {
    return a.score > b.score || (a.score == b.score && a.position > b.position);
  });
  ranking.resize(leadingWordCount(ranking));
  return ranking;
}

// A session's arrays are made without being written: whatever memory they
// get, from a fresh mapping or reused after the last arrays were freed,
// every score must read +0 and no position touched.
TEST(ScoreArray, MadeAnewEveryScoreIsPositiveZeroAndNothingTouched) {
  for (const std::size_t size : {std::size_t{1}, std::size_t{100}, std::size_t{1} << 16, std::size_t{3} << 20}) {
    ScoreArray scores;
    for (int round = 0; round < 3; ++round) {
      scores.clearAll(size);
      ASSERT_EQ(scores.score.size(), size);
      ASSERT_EQ(scores.isTouched.size(), (size + 63) / 64);
      EXPECT_EQ(scores.touchedCount, 0u);
      EXPECT_TRUE(std::all_of(scores.score.begin(), scores.score.end(), isPositiveZero)) << size;
      EXPECT_TRUE(std::all_of(scores.isTouched.begin(), scores.isTouched.end(), [](std::uint64_t w) { return w == 0; }));
      // Dirty every array before they are made anew.
      for (std::size_t p = 0; p < size; p += 7) {
        scores.touch(static_cast<std::uint32_t>(p));
        scores.score[p] = -1.5f;
      }
      std::fill(scores.touchedList.begin(), scores.touchedList.end(), 0xFFFFFFFFu);
    }
  }
}

TEST(LeadingWordPositions, DenseScoresInManyBlocksGiveThePlainWalksWords) {
  // Scores set straight into a dense array of thousands of positions, so
  // that the search passes over whole blocks: special values (NaN,
  // infinities, -0, negatives) anywhere, ties within and across blocks, the
  // top near the end, non-word positions with higher scores.
  std::mt19937 random(4242);
  for (int round = 0; round < 300; ++round) {
    const std::size_t size = 1 + random() % 3000;
    NodeList nodes;
    for (std::size_t p = 0; p < size; ++p) nodes.emplace_back(std::to_string(p), random() % 5 == 0 ? 2 : 3);
    UseNetwork net(nodes, {}, {});
    net.silence();
    ScoreArray& live = net.session().activation.live;
    const float specials[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), -0.0f, -1.5f, 0.0f,
                              std::numeric_limits<float>::denorm_min(), 3.0f, 2.97f, 2.999f};
    const int spread = 1 + static_cast<int>(random() % 4);
    for (std::size_t p = 0; p < size; ++p) {
      const unsigned pick = random() % 10;
      if (pick == 0) {
        live.score[p] = specials[random() % std::size(specials)];
      } else if (pick < 4) {
        live.score[p] = 0.0f;
      } else {
        // Few distinct values make ties; a spread of one gives many at the top.
        live.score[p] = static_cast<float>(1 + random() % (spread * 40)) / 40.0f;
      }
    }
    live.dense = true;
    const std::vector<float> scores(live.score.begin(), live.score.end());
    PositionRanking fast;
    leadingWordPositions(net.session(), fast);
    const PositionRanking plain = plainLeadingWords(scores, nodes);
    ASSERT_EQ(fast.size(), plain.size()) << "round " << round;
    for (std::size_t i = 0; i < plain.size(); ++i) {
      EXPECT_EQ(fast[i].position, plain[i].position) << "round " << round << " place " << i;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(fast[i].score), std::bit_cast<std::uint32_t>(plain[i].score));
    }
  }
}

}  // namespace
}  // namespace pairnet
