// The correction search and the pieces it builds new words with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/correction_search.h"
#include "network/records.h"

namespace pairnet {
namespace {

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

}  // namespace
}  // namespace pairnet
