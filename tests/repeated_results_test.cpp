// A session keeps the followers of a text and the pairs of a word for the
// next time they are asked.  That must never change an answer or a line of
// console text: the search with them kept gives what it gives without.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "frontends/correction_search.h"
#include "support/learnt_network.h"
#include "support/program_run.h"

namespace pairnet {
namespace {
using testing_support::learntNetwork;
using testing_support::UseNetwork;

TokenList framed(const std::string& word) {
  TokenList tokens = {"*"};
  for (char c : word) tokens.emplace_back(1, c);
  tokens.emplace_back("*");
  return tokens;
}

std::string randomText(std::mt19937& random, const std::string& alphabet, int shortest, int longest) {
  std::string text(static_cast<std::size_t>(shortest + static_cast<int>(random() % (longest - shortest + 1))), ' ');
  for (char& c : text) c = alphabet[random() % alphabet.size()];
  return text;
}

// Every word through two sessions on one network, one keeping repeated
// results and one not, in the same order.
void expectSameSearches(const testing_support::NetworkLists& lists, const std::vector<std::string>& words) {
  UseNetwork keeping(lists);
  UseNetwork asking(lists);
  ASSERT_TRUE(keeping.session().repeated.usable);
  asking.session().repeated.usable = false;
  for (const std::string& word : words) {
    const WordResolution a = resolveWord(keeping.session(), framed(word));
    const WordResolution b = resolveWord(asking.session(), framed(word));
    ASSERT_EQ(a.answer, b.answer) << word;
    ASSERT_EQ(a.certainty, b.certainty) << word;
    ASSERT_EQ(a.newWordsTried, b.newWordsTried) << word;
    ASSERT_EQ(keeping.console(), asking.console()) << word;
  }
}

TEST(RepeatedResults, SearchesAreTheSameWithAndWithout) {
  std::mt19937 random(11);
  for (int network = 0; network < 40; ++network) {
    std::string text;
    for (int w = 0; w < 12; ++w) text += randomText(random, "abcde", 1, 6) + "*";
    std::vector<std::string> words;
    for (int w = 0; w < 30; ++w) words.push_back(randomText(random, "abcdef", 1, 7));
    expectSameSearches(learntNetwork(text), words);
  }
  // The bundled example, with misspellings that run the search.
  expectSameSearches(learntNetwork(testing_support::readSourceFile("examples/Text.txt")),
                     {"peeple", "mothr", "schol", "heavvy", "peopel", "wrod", "cta", "xq", "agian", "aroudn"});
}

TEST(RepeatedResults, NotKeptWhereScoresCarryOver) {
  // A link of weight 4 leaves a score above 3 behind: followers then depend
  // on what came before, and nothing may be kept.
  testing_support::NetworkLists lists = learntNetwork("cat*car*");
  for (Link& link : lists.links) {
    if (link.from() == "c" && link.to() == "a") link = Link("c", "a", 4.0f);
  }
  UseNetwork net(lists);
  EXPECT_FALSE(net.session().repeated.usable);
}

}  // namespace
}  // namespace pairnet
