// Records, ordered insertion, reinforcement, learning and family derivation.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "network/families.h"
#include "network/learn_text.h"
#include "network/learner.h"
#include "network/ordered_insert.h"
#include "network/training_lines.h"
#include "support/literal_walks.h"
#include "support/record_text.h"

namespace pairnet {
namespace {
using testing_support::describeAll;

using NodeKeys = std::vector<std::pair<std::string, int>>;
// One row of an expected table, for links and families alike. For a family the weight is the final
// one, not the divisor given to insertFamily.
struct Weighted {
  std::string from;
  std::string to;
  float weight;
};

// Appends the records as given, without insertNode, so nothing is sorted or merged. Expected
// tables must therefore be written in the final order, and the family tests can use this to build
// unsorted lists.
NodeList nodesOf(const NodeKeys& keys) {
  NodeList list;
  for (const auto& [text, kind] : keys) list.emplace_back(text, kind);
  return list;
}

// Sets each weight directly; a repeated row would stay a second record instead of reinforcing the
// first.
LinkList linksOf(const std::vector<Weighted>& links) {
  LinkList list;
  for (const auto& link : links) list.emplace_back(link.from, link.to, link.weight);
  return list;
}

// Shares its name with pairnet::familiesOf, which derives families from nodes. Inside this unnamed
// namespace the plain name means this helper, so calls to the other are written with pairnet:: in
// front.
FamilyList familiesOf(const std::vector<Weighted>& families) {
  FamilyList list;
  for (const auto& family : families) list.emplace_back(family.from, family.to, family.weight);
  return list;
}

// The weight of a link learnt twice: 0.0975 up to float rounding.
constexpr float kLearntTwice = 0x1.8f5c2ap-4f;

// --- Insertion -------------------------------------------------------------

TEST(InsertNode, KeepsTextThenKindOrderAndAbsorbsRepeats) {
  // Text and kind together are the key: five interleaved insertions of ("a", 3) and ("a", 1) leave
  // two nodes. Texts compare byte by byte as unsigned values, so "\xE9" comes after "b", where a
  // signed comparison would put it first.
  struct Case {
    const char* name;
    NodeKeys inserted;
    NodeKeys expected;
  };
  const Case cases[] = {
      {"first node of an empty list", {{"a", 1}}, {{"a", 1}}},
      {"same text, kinds in order", {{"a", 1}, {"a", 3}}, {{"a", 1}, {"a", 3}}},
      {"same text, kinds reversed", {{"a", 3}, {"a", 1}}, {{"a", 1}, {"a", 3}}},
      {"repeats interleaved",
       {{"a", 3}, {"a", 1}, {"a", 3}, {"a", 1}, {"a", 1}},
       {{"a", 1}, {"a", 3}}},
      {"kind between two others",
       {{"ab", 3}, {"ab", 1}, {"ab", 2}},
       {{"ab", 1}, {"ab", 2}, {"ab", 3}}},
      {"empty text first, prefix before longer, bytes unsigned",
       {{"b", 1}, {"*a", 2}, {"\xE9", 1}, {"**", 2}, {"B", 1}, {"*", 1}, {"", 3}},
       {{"", 3}, {"*", 1}, {"**", 2}, {"*a", 2}, {"B", 1}, {"b", 1}, {"\xE9", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NodeList list;
    // The list is moved in and the updated one is returned, so the result has to be assigned back.
    for (const auto& [text, kind] : c.inserted) list = insertNode(std::move(list), text, kind);
    EXPECT_EQ(describeAll(list), describeAll(nodesOf(c.expected)));
  }
}

// Tried on an empty list and on a filled one, which has to come back unchanged. insertFamily
// differs: it accepts an empty from.
TEST(InsertLink, IgnoresAnEmptyFrom) {
  EXPECT_TRUE(insertLink({}, "", "a", 0.05f).empty());
  const LinkList one = linksOf({{"a", "b", 0.05f}});
  EXPECT_EQ(describeAll(insertLink(one, "", "a", 0.05f)), describeAll(one));
}

// Each insertion after the first belongs at the front: a to z goes before b to c, then a to b goes
// before a to z. Appending, or ordering by from alone, would fail.
TEST(InsertLink, OrdersByFromThenTo) {
  LinkList list;
  list = insertLink(std::move(list), "b", "c", 0.05f);
  list = insertLink(std::move(list), "a", "z", 0.05f);
  list = insertLink(std::move(list), "a", "b", 0.05f);
  EXPECT_EQ(describeAll(list),
            describeAll(linksOf({{"a", "b", 0.05f}, {"a", "z", 0.05f}, {"b", "c", 0.05f}})));
}

// The weight argument counts only when the link is new. The 0.7 is ignored, and the steps are
// 0.05, then 0.05 + 0.95 / 20 = 0.0975, then 0.0975 + 0.9025 / 20 = 0.142625.
TEST(InsertLink, RepeatReinforcesAndIgnoresTheNewWeight) {
  LinkList list;
  list = insertLink(std::move(list), "*", "a", 0.05f);
  list = insertLink(std::move(list), "*", "a", 0.7f);
  list = insertLink(std::move(list), "*", "a", 0.05f);
  // Ends the test if the repeats made extra links or none, as the next line reads the first
  // element.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].weight(), 0.142625f);
}

// The comparisons are exact, which is why some values are written as hexadecimal floats: a result
// that is off in the last bit has to fail.
TEST(Reinforce, RisesByAOneTwentiethOfTheRestRoundedOnceToFloat) {
  // 0.05, 0.0975, 0.142625, 0.18549375, 0.22621906 as the double-precision
  // step rounds them; a step in float gives 0x1.8f5c28p-4 for the second.
  const float expected[] = {0x1.99999ap-5f, kLearntTwice, 0x1.241894p-3f, 0x1.7be426p-3f,
                            0x1.cf4bfp-3f};
  Link link("a", "b", 0.05f);
  // Each weight is checked before the next step, so the first expected value is the starting
  // weight itself.
  for (const float weight : expected) {
    EXPECT_EQ(link.weight(), weight);
    link.reinforce();
  }
}

// Checks learntLinkWeight, which gives the weight for a number of occurrences, against a link
// reinforced step by step. Occurrence 1 is the new link with 0.05, so after count - 1 calls of
// reinforce both must agree.
TEST(Reinforce, WeightStopsChangingAtThe277thOccurrence) {
  Link link("a", "b", 0.05f);
  for (int count = 1; count <= 1000; ++count) {
    SCOPED_TRACE(count);
    // Compares the bits, so that not even a rounding difference passes, and stops at the first
    // count that differs.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(learntLinkWeight(count)),
              std::bit_cast<std::uint32_t>(link.weight()));
    const float before = link.weight();
    link.reinforce();
    // The step from occurrence 276 to 277 still raises the weight; the step after it does not.
    // From there a twentieth of what is left up to 1 is too little to move the float to its next
    // value.
    if (count < 277) {
      EXPECT_GT(link.weight(), before);
    } else {
      EXPECT_EQ(link.weight(), before);
    }
  }
  EXPECT_EQ(learntLinkWeight(277), 0.9999994f);
  // The largest possible count gives the same final weight, so a caller does not have to cap its
  // counter at 277.
  EXPECT_EQ(learntLinkWeight(std::numeric_limits<std::uint64_t>::max()), 0.9999994f);
}

// Above 1 the weight is 1 divided by the divisor, rounded to float. A divisor of exactly 1 is the
// exception, giving 0.2 and not 1, and values below 1 and NaN are treated the same way. The weight
// is therefore not monotonic: 1 gives 0.2, 1.5 gives 0.6666667, and 5 gives 0.2 again.
TEST(FamilyWeight, FollowsTheDivisorRule) {
  const std::pair<float, float> cases[] = {
      {1.0f, 0.2f},
      {2.0f, 0.5f},
      {3.0f, 0.33333334f},
      {4.0f, 0.25f},
      {5.0f, 0.2f},
      {1.5f, 0.6666667f},
      {10001.0f, static_cast<float>(1.0 / 10001.0)},
      // Below 1 (never learnt): like 1.0.
      {0.999f, 0.2f},
      {0.5f, 0.2f},
      {0.0f, 0.2f},
      {-3.0f, 0.2f},
      {std::numeric_limits<float>::quiet_NaN(), 0.2f},
  };
  for (const auto& [divisor, weight] : cases) {
    SCOPED_TRACE(divisor);
    EXPECT_EQ(familyWeight(divisor), weight);
  }
}

// A repeated family is neither reinforced, as a link would be, nor replaced: ab to 3cab keeps 1 /
// 4 = 0.25 although the second insertion would give 0.5. The records are ordered by from, then to,
// so the one with the empty from comes first although it is inserted third.
TEST(InsertFamily, FirstInsertionKeepsItsWeightAndEmptyFromIsAccepted) {
  FamilyList list;
  list = insertFamily(std::move(list), "ab", "3cab", 4.0f);
  list = insertFamily(std::move(list), "ab", "3cab", 2.0f);
  list = insertFamily(std::move(list), "", "3", 1.0f);
  list = insertFamily(std::move(list), "ab", "3ab", 2.0f);
  EXPECT_EQ(describeAll(list),
            describeAll(familiesOf({{"", "3", 0.2f}, {"ab", "3ab", 0.5f}, {"ab", "3cab", 0.25f}})));
}

// --- Fast insertion against the literal walk -------------------------------

std::string randomText(std::mt19937& random, const std::string& alphabet, std::size_t maxLength) {
  // Lengths start at 0, so empty texts turn up regularly.
  std::uniform_int_distribution<std::size_t> length(0, maxLength);
  // The alphabet must not be empty, since size() - 1 would wrap round to the largest index.
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string text(length(random), ' ');
  for (char& c : text) c = alphabet[pick(random)];
  return text;
}

// Applies the same random insertions to the library's functions and to the plain walks in literal,
// then compares the lists. Three characters and at most three of them allow 1 + 3 + 9 + 27 = 40
// texts, so repeats, which take the merging paths, are frequent.
TEST(FastInsertion, MatchesTheLiteralWalkOnRandomInsertionSequences) {
  // Holds whole and fractional divisors as well as 0.5 and 0, which fall under the rule for values
  // below 1.
  const float divisors[] = {1.0f, 2.0f, 3.0f, 7.0f, 1.5f, 0.5f, 0.0f};
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    // Seeded by the loop number, which the trace prints, so a failing sequence can be run again on
    // its own.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> kind(1, 3);
    std::uniform_int_distribution<std::size_t> divisor(0, std::size(divisors) - 1);
    std::uniform_real_distribution<float> weight(0.0f, 1.0f);
    NodeList fastNodes, literalNodes;
    LinkList fastLinks, literalLinks;
    FamilyList fastFamilies, literalFamilies;
    for (int step = 0; step < 120; ++step) {
      // The same two texts go into links and families, so an empty one is tried both where it is
      // dropped and where it is kept.
      const std::string a = randomText(random, "ab*", 3);
      const std::string b = randomText(random, "ab*", 3);
      const int k = kind(random);
      fastNodes = insertNode(std::move(fastNodes), a, k);
      literalNodes = literal::insertNode(std::move(literalNodes), a, k);
      // Even steps use the weight of a newly learnt link, odd ones a random weight. When the link
      // already exists, neither value may have an effect.
      const float w = step % 2 == 0 ? 0.05f : weight(random);
      fastLinks = insertLink(std::move(fastLinks), a, b, w);
      literalLinks = literal::insertLink(std::move(literalLinks), a, b, w);
      const float d = divisors[divisor(random)];
      fastFamilies = insertFamily(std::move(fastFamilies), a, b, d);
      literalFamilies = literal::insertFamily(std::move(literalFamilies), a, b, d);
    }
    // Compared once, after the 120 steps, since an error in order or weight stays visible in the
    // final lists.
    ASSERT_EQ(describeAll(fastNodes), describeAll(literalNodes));
    ASSERT_EQ(describeAll(fastLinks), describeAll(literalLinks));
    ASSERT_EQ(describeAll(fastFamilies), describeAll(literalFamilies));
  }
}

// --- Reading the training text ---------------------------------------------

std::vector<std::string> linesRead(const std::string& text) {
  // Each line arrives as a view and is copied into a string at once, so the result does not depend
  // on how long the reader keeps its buffer.
  std::istringstream in(text);
  std::vector<std::string> lines;
  readTrainingLines(in, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// A text with n line feeds gives n + 1 lines, so the empty text gives one empty line and "cat*\n"
// gives two. Just one carriage return is dropped, and only directly before a line feed:
// "a\rb\r\r\n\r" becomes "a\rb\r" and "\r". The literal reader is held to the same table, as other
// tests use it as their reference.
TEST(TrainingLines, EveryReadIsALineAndOnlyACarriageReturnBeforeALineFeedIsDropped) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {""}},
      {"cat*", {"cat*"}},
      {"cat*\n", {"cat*", ""}},
      {"\n\n", {"", "", ""}},
      {"a*\nb*", {"a*", "b*"}},
      {"a*\r\nb*\r\n", {"a*", "b*", ""}},
      {"a*\r", {"a*\r"}},
      {"a\rb\r\r\n\r", {"a\rb\r", "\r"}},
      {std::string("a\0b\n", 4), {std::string("a\0b", 3), ""}},
  };
  for (const auto& [text, lines] : cases) {
    // Prints the text with escapes, since its control characters would be unreadable in a failure
    // message.
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_EQ(linesRead(text), lines);
    EXPECT_EQ(literal::trainingLines(text), lines);
  }
}

// Guards against a long line being cut where a read buffer ends. The line has three million
// characters and is followed by "\r\n", so exactly two lines must come back, the second empty.
TEST(TrainingLines, AVeryLongLineIsReadWhole) {
  std::string text(3'000'000, 'a');
  // Puts a star after every seven letters, so the line is made of short words.
  for (std::size_t i = 7; i < text.size(); i += 8) text[i] = '*';
  const auto lines = linesRead(text + "\r\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], text);
}

// --- Learning --------------------------------------------------------------

TEST(Learning, WorkedExampleOfOneLine) {
  // Learning starts as if a "*" had come before the text. The leading star therefore gives the
  // pair "**", the link from * to * and the empty word. The words here are "", "ab" and "c", each
  // closed by a star.
  const LearntNetwork net = learnText("*ab*c*");
  EXPECT_EQ(describeAll(net.nodes), describeAll(nodesOf({{"", 3},
                                                         {"*", 1},
                                                         {"**", 2},
                                                         {"*a", 2},
                                                         {"*c", 2},
                                                         {"a", 1},
                                                         {"ab", 2},
                                                         {"ab", 3},
                                                         {"b", 1},
                                                         {"b*", 2},
                                                         {"c", 1},
                                                         {"c", 3},
                                                         {"c*", 2}})));
  // Besides linking to the next character, a character links to the pair that follows it: * to
  // "ab", a to "b*". Pairs that begin with a star get no such link, so there is none from b to
  // "*c".
  EXPECT_EQ(describeAll(net.links), describeAll(linksOf({{"*", "*", 0.05f},
                                                         {"*", "a", 0.05f},
                                                         {"*", "ab", 0.05f},
                                                         {"*", "c", 0.05f},
                                                         {"*", "c*", 0.05f},
                                                         {"a", "b", 0.05f},
                                                         {"a", "b*", 0.05f},
                                                         {"b", "*", 0.05f},
                                                         {"c", "*", 0.05f}})));
  // The weight from a pair of "ab" to its word: the word has three pairs, "*a", "ab" and "b*". In
  // the same way "c" has two, giving 0.5. From a word's key, "3" followed by the word, to its
  // pairs the weight is 0.2 throughout.
  const float third = 1.0f / 3.0f;
  EXPECT_EQ(describeAll(net.families), describeAll(familiesOf({{"**", "3", 0.2f},
                                                               {"*a", "3ab", third},
                                                               {"*c", "3c", 0.5f},
                                                               {"3", "**", 0.2f},
                                                               {"3ab", "*a", 0.2f},
                                                               {"3ab", "ab", 0.2f},
                                                               {"3ab", "b*", 0.2f},
                                                               {"3c", "*c", 0.2f},
                                                               {"3c", "c*", 0.2f},
                                                               {"ab", "3ab", third},
                                                               {"b*", "3ab", third},
                                                               {"c*", "3c", 0.5f}})));
}

// Returns a pointer into the list, or null when there is no such link. The list has to outlive the
// pointer, so callers keep the network in a named variable.
const Link* findLink(const LinkList& links, const std::string& from, const std::string& to) {
  for (const Link& link : links) {
    if (link.from() == from && link.to() == to) return &link;
  }
  return nullptr;
}

// Counts instead of stopping at the first match, so a node stored twice is noticed.
int countNodes(const NodeList& nodes, const std::string& text, int kind) {
  int count = 0;
  for (const Node& node : nodes) count += node.text() == text && node.kind() == kind;
  return count;
}

// With the star assumed at the start, * to a, a to * and * to "a*" each occur three times, giving
// 0.142625. The link from * to * occurs twice, once at the start and once where the line ending in
// a star meets the next one, giving 0.0975.
TEST(Learning, RepeatedAdjacencyReinforcesAcrossLines) {
  const LearntNetwork net = learnText("*a*cat*a*\n*a*");
  const std::tuple<const char*, const char*, float> expected[] = {{"*", "a", 0.142625f},
                                                                  {"*", "a*", 0.142625f},
                                                                  {"a", "*", 0.142625f},
                                                                  {"*", "*", kLearntTwice}};
  for (const auto& [from, to, weight] : expected) {
    SCOPED_TRACE(std::string(from) + " -> " + to);
    const Link* link = findLink(net.links, from, to);
    // Ends the test on a missing link, which the next line would dereference.
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->weight(), weight);
  }
  // The letter and the word "a" have the same text but different kinds, so both exist, each once
  // however often it was learnt.
  EXPECT_EQ(countNodes(net.nodes, "a", kLetter), 1);
  EXPECT_EQ(countNodes(net.nodes, "a", kWord), 1);
}

// A line end is not a word boundary. The word so far and the last character are carried into the
// next line, so this text gives the word "abc" and the pair "bc", and b links to c.
TEST(Learning, WordAndPairContinueAcrossALineEnd) {
  const LearntNetwork net = learnText("*ab\nc*");
  EXPECT_EQ(countNodes(net.nodes, "abc", kWord), 1);
  EXPECT_EQ(countNodes(net.nodes, "bc", kPair), 1);
  EXPECT_NE(findLink(net.links, "b", "c"), nullptr);
  EXPECT_NE(findLink(net.links, "b", "c*"), nullptr);
}

TEST(Learning, SmallTexts) {
  struct Case {
    const char* name;
    std::string text;
    NodeKeys nodes;
    std::vector<Weighted> links;
  };
  // The "*" node exists even when nothing is learnt. A line of one character adds its letter and
  // the link from the character before it, but no pair: "x" gives no "*x", and "x\r\ny" no "xy".
  // The two characters of "ab" give both "*a" and "ab".
  const Case cases[] = {
      {"empty text", "", {{"*", 1}}, {}},
      {"only line ends", "\n\n\r\n", {{"*", 1}}, {}},
      {"no boundary marker",
       "ab",
       {{"*", 1}, {"*a", 2}, {"a", 1}, {"ab", 2}, {"b", 1}},
       {{"*", "a", 0.05f}, {"*", "ab", 0.05f}, {"a", "b", 0.05f}}},
      {"one character", "x", {{"*", 1}, {"x", 1}}, {{"*", "x", 0.05f}}},
      {"carriage return before a line feed is not learnt",
       "x\r\ny",
       {{"*", 1}, {"x", 1}, {"y", 1}},
       {{"*", "x", 0.05f}, {"x", "y", 0.05f}}},
      {"final carriage return is a character",
       "x\r",
       {{"\r", 1}, {"*", 1}, {"*x", 2}, {"x", 1}, {"x\r", 2}},
       {{"*", "x", 0.05f}, {"*", "x\r", 0.05f}, {"x", "\r", 0.05f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LearntNetwork net = learnText(c.text);
    EXPECT_EQ(describeAll(net.nodes), describeAll(nodesOf(c.nodes)));
    EXPECT_EQ(describeAll(net.links), describeAll(linksOf(c.links)));
    // None of these texts contains a star, so no word is ever closed, and families come from word
    // nodes.
    EXPECT_TRUE(net.families.empty());
  }
}

// Learns the text with both implementations and compares nodes, links and families. A failed
// assertion leaves this helper, not the calling test, so a loop around it goes on to its next
// text.
void expectSameAsLiteral(const std::string& text) {
  SCOPED_TRACE(testing::PrintToString(text));
  const LearntNetwork fast = learnText(text);
  const literal::Network slow = literal::learnText(text);
  ASSERT_EQ(describeAll(fast.nodes), describeAll(slow.nodes));
  ASSERT_EQ(describeAll(fast.links), describeAll(slow.links));
  ASSERT_EQ(describeAll(fast.families), describeAll(slow.families));
}

TEST(Learning, MatchesTheLiteralRunOnRandomTexts) {
  for (unsigned seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    // The alphabet favours spaces, which appear twice, and includes "3", with which word keys
    // begin, so texts can collide with keys. Every fourth seed uses at most 6 characters, which
    // brings out empty texts and the effects of start and end.
    expectSameAsLiteral(randomText(random, "ab*  3\n\r", seed % 4 == 0 ? 6 : 40));
  }
}

TEST(Learning, MatchesTheLiteralRunOnBytesAndSaturatedLinks) {
  std::string allBytes;
  // Runs downwards, so that the characters arrive in the reverse of their sorted order. Values
  // above 127 also check that bytes are compared as unsigned.
  for (int b = 255; b >= 0; --b) allBytes += static_cast<char>(b);
  expectSameAsLiteral(allBytes + "*" + allBytes);
  // Far more than the 277 occurrences after which a weight stops changing.
  expectSameAsLiteral(std::string(700, 'a') + "\n" + std::string(300, 'a'));
  std::string words;
  // Links such as a to b occur 300 times, past the 277 at which the weight settles, this time with
  // a word closed on each round.
  for (int i = 0; i < 300; ++i) words += "ab*";
  expectSameAsLiteral(words);
}

// --- Families --------------------------------------------------------------

TEST(Families, OfSingleWords) {
  struct Case {
    const char* name;
    NodeKeys nodes;
    std::vector<Weighted> families;
  };
  // A word is taken with a star on both sides, so the empty word has the single pair "**" and "c"
  // has "*c" and "c*". In "abab" the pair "ab" occurs twice but yields one record in each
  // direction. The divisor still counts both occurrences: five pairs give 0.2, where four would
  // give 0.25.
  const Case cases[] = {
      {"no word nodes", {{"*", 1}, {"ab", 2}, {"a", 1}}, {}},
      {"empty word", {{"", 3}}, {{"**", "3", 0.2f}, {"3", "**", 0.2f}}},
      {"one letter",
       {{"c", 3}},
       {{"*c", "3c", 0.5f}, {"3c", "*c", 0.2f}, {"3c", "c*", 0.2f}, {"c*", "3c", 0.5f}}},
      {"repeated pair counts once",
       {{"abab", 3}},
       {{"*a", "3abab", 0.2f},
        {"3abab", "*a", 0.2f},
        {"3abab", "ab", 0.2f},
        {"3abab", "b*", 0.2f},
        {"3abab", "ba", 0.2f},
        {"ab", "3abab", 0.2f},
        {"b*", "3abab", 0.2f},
        {"ba", "3abab", 0.2f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describeAll(pairnet::familiesOf(nodesOf(c.nodes))),
              describeAll(familiesOf(c.families)));
  }
}

// Records of two origins share the from "3x": the word "x" leads from its key to "*x" and "x*",
// and the word "3x" leads from its pair to the key "33x". Ordered by to, "33x" falls between the
// other two, so writing one group after the other would break the order.
TEST(Families, PairAndWordKeyWithTheSameTextMergeByTo) {
  // "3x" is both the key of the word "x" and a pair of the word "3x".
  const NodeList nodes = nodesOf({{"x", 3}, {"3x", 3}, {"3", 3}});
  EXPECT_EQ(describeAll(pairnet::familiesOf(nodes)), describeAll(literal::deriveFamilies(nodes)));
  bool sawPairTo = false;
  bool sawKeyTo = false;
  for (const Family& family : pairnet::familiesOf(nodes)) {
    if (family.from() != "3x") continue;
    sawPairTo |= family.to() == "*x";
    sawKeyTo |= family.to() == "33x";
  }
  // Makes sure that the overlap really occurs; the comparison above would also pass on nodes
  // without it.
  EXPECT_TRUE(sawPairTo && sawKeyTo);
}

// pairnet::familiesOf must not rely on the sorted, duplicate-free list that insertNode produces;
// the result has to equal inserting the families one by one.
TEST(Families, MatchTheLiteralInsertionsOnAnyNodeList) {
  // Unsorted lists, repeated word nodes, words of every length and bytes.
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> kind(1, 3);
    // Zero is included, so the empty list is tried too.
    std::uniform_int_distribution<int> count(0, 25);
    NodeList nodes;
    for (int i = count(random); i > 0; --i) {
      // Nodes of any kind are mixed in, of which just the word nodes may yield families. Every
      // third seed allows 12 characters instead of 4, which makes pairs repeated within a word
      // more likely.
      nodes.emplace_back(randomText(random, "ab3*x\xFF", seed % 3 == 0 ? 12 : 4), kind(random));
      // Repeats the first node now and then. If it is a word, its families come up again and must
      // not be duplicated or change their weight.
      if (i % 5 == 0) nodes.push_back(nodes.front());
    }
    ASSERT_EQ(describeAll(pairnet::familiesOf(nodes)), describeAll(literal::deriveFamilies(nodes)));
  }
}

TEST(Families, CompactFormHoldsTheSameFamilies) {
  // Mode 1 derives the families straight into the compact form; its texts
  // are interned while the records are made.
  const NodeList nodes = nodesOf({{"*", 1}, {"a", 1}, {"a", 3}, {"ab", 2}, {"b", 3}, {"3a", 3}, {"", 3}});
  // Starts empty, so what familyList returns afterwards comes from appendFamiliesOf alone. The
  // nodes include the words "a" and "3a", whose records share the from "3a", and the empty word,
  // which is out of order at the end.
  CompactNetwork compact;
  appendFamiliesOf(nodes, compact);
  // Compared with the literal derivation and not with pairnet::familiesOf, so a mistake common to
  // both library forms would still show.
  EXPECT_EQ(describeAll(compact.familyList()), describeAll(literal::deriveFamilies(nodes)));
}

}  // namespace
}  // namespace pairnet
