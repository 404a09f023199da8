// Candidate generators, candidate merging and the prediction driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "network/records.h"
#include "prediction/candidates.h"
#include "prediction/merge_candidates.h"
#include "prediction/predict.h"
#include "prediction/text_set.h"
#include "recognition/session.h"
#include "support/learnt_network.h"

namespace pairnet {
namespace {

using testing_support::NetworkLists;
using testing_support::UseNetwork;

// The kind falls back to a pair because proposals are pairs; a letter in a ranking or a word
// handed to predict has to name its own kind.
Node scored(const std::string& text, float score, int kind = kPair) {
  Node node(text, kind);
  node.setScore(score);
  return node;
}

// A triple list as "(anchor,target,proposal)" groups, to compare shapes.
std::string texts(const NodeList& list) {
  std::string out;
  // Writing the bound as i + 2 < size keeps an empty list from wrapping below zero, as size - 2
  // would. A trailing group of one or two nodes is dropped without a sign: four nodes print a
  // single group.
  for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
    out += "(" + list[i].text() + "," + list[i + 1].text() + "," + list[i + 2].text() + ")";
  }
  return out;
}

std::vector<float> proposalScores(const NodeList& list) {
  std::vector<float> scores;
  // Proposals sit at indices 2, 5, 8 and so on. The scores of anchors and targets are not looked
  // at, so a test that cares about them has to read the nodes itself.
  for (std::size_t i = 2; i < list.size(); i += 3) scores.push_back(list[i].score());
  return scores;
}

// Anchor and target are made as pairs even when their text is one letter, and no score is set on
// them. That is enough here, since the merge tests compare texts and proposal scores, or whole
// lists that both come from this builder.
NodeList triples(const std::vector<std::tuple<std::string, std::string, std::string, float>>& rows) {
  NodeList list;
  for (const auto& [anchor, target, proposal, score] : rows) {
    list.push_back(Node(anchor, kPair));
    list.push_back(Node(target, kPair));
    list.push_back(scored(proposal, score));
  }
  return list;
}

// Answers the generators' questions from tables, and remembers which
// follower rankings were asked for, in order.
class FakeNetwork {
 public:
  // A second call for the same source replaces its ranking, while knows() adds to what is there.
  // The ranking is handed out in the order given and not sorted by score, so a test must list
  // followers in the order it wants the generator to see.
  void follows(const std::string& from, NodeList ranking) { followers_[from] = std::move(ranking); }
  void knows(std::initializer_list<std::string> names) { known_.insert(names.begin(), names.end()); }

  // The first two functions hold a pointer to this object, so the fake must outlive the sources it
  // returns and must not be moved while they are in use. The third works on its arguments alone.
  CandidateSources sources() {
    return CandidateSources{
        [this](std::string_view s) {
          // The question is noted before the lookup, so a source without a ranking shows up in
          // asked as well.
          asked.emplace_back(s);
          const auto found = followers_.find(std::string(s));
          // A source without a ranking gives an empty list behind a valid pointer, never null, and
          // each call hands out a fresh copy.
          return std::make_shared<const NodeList>(found == followers_.end() ? NodeList{} : found->second);
        },
        [this](std::string_view t) -> std::optional<Node> {
          // A text missing from known_ gives no node, which is how a test makes a generator drop a
          // triple. For a known text the kind comes from its byte count: "c" is a letter, "ca" and
          // "*c" are pairs.
          if (!known_.count(std::string(t))) return std::nullopt;
          return Node(std::string(t), t.size() == 1 ? kLetter : kPair);
        },
        // The pair nodes of a whose second character is the text of a node of b.
        [](const NodeList& a, const NodeList& b) {
          NodeList out;
          for (const Node& n : a) {
            // The length has to be checked before substr(1, 1): on an empty text that call throws,
            // and on a one-byte text it gives "", which would match a node of b with an empty
            // text.
            if (n.kind() != kPair || n.text().size() < 2) continue;
            for (const Node& m : b) {
              if (m.text() == n.text().substr(1, 1)) {
                out.push_back(n);
                // One match is enough. Without the break a pair would be listed again for each
                // further node of b with the same text.
                break;
              }
            }
          }
          return out;
        },
    };
  }

  // Order and repeats are kept, and the tests compare the whole list, so an extra or repeated
  // question to the network fails a test just as a missing one does.
  std::vector<std::string> asked;

 private:
  // Kept apart from known_, so that a text can have followers and still no node, as "q" has in the
  // test of anchors without a node.
  std::map<std::string, NodeList> followers_;
  std::set<std::string> known_;
};

// Every anchor and target text of the examples has a node.
FakeNetwork catNetwork() {
  FakeNetwork net;
  net.knows({"*", "c", "a", "t", "o", "*c", "ca", "at", "t*", "co", "ot"});
  return net;
}

// Each pair stands right before its first character, so the token ahead of a pair is its anchor:
// "*" for ca, c for at, a for t*. The one place with two neighbours of equal length is the end, t
// and "*" at indices 7 and 8.
const TokenList kCatRecognised = {"*c", "*", "ca", "c", "at", "a", "t*", "t", "*"};
// With the pair at missing, c and a at indices 3 and 4 become neighbours of equal length. That is
// the gap which the generators look for.
const TokenList kCatWithoutAt = {"*c", "*", "ca", "c", "a", "t", "*"};

TEST(ContainsText, ComparesWholeTextsByteForByte) {
  const TokenList list = {"ab", "c", "", std::string("x\0y", 3)};
  EXPECT_TRUE(containsText("ab", list));
  EXPECT_TRUE(containsText("", list));
  EXPECT_TRUE(containsText(std::string("x\0y", 3), list));
  EXPECT_FALSE(containsText("a", list));
  EXPECT_FALSE(containsText("abc", list));
  // The entry x, NUL, y would equal "x" if the comparison stopped at the NUL, so this fails for
  // any form that treats the texts as C strings.
  EXPECT_FALSE(containsText("x", list));
  EXPECT_FALSE(containsText("ab", {}));
}

// The expected pairs' set answers as the plain scan over the list does, on
// texts built to sit on every border of its forms: two bytes, packed (up to
// seven), compared whole (eight and more), with NULs and high bytes that
// could blur a packed length or a sign.
TEST(TextSet, AnswersAsTheScanOfTheListDoes) {
  // The length is passed because the literal holds a NUL. Six bytes make short random texts repeat
  // often, so the queries meet present texts as well as absent ones.
  const std::string bytes("ab*\0\xC3\xFF", 6);
  std::mt19937 random(20251218);
  const auto randomText = [&] {
    // Sizes run from 0 to 10, which puts texts on both sides of the borders at two, seven and
    // eight bytes.
    std::string text(random() % 11, ' ');
    for (char& c : text) c = bytes[random() % bytes.size()];
    return text;
  };
  const std::vector<std::string> handMade = {"", std::string(1, '\0'), std::string(2, '\0'), "ab",
                                             std::string("ab\0", 3), "a", "abababa", "abababab",
                                             "abababa*", "\xFF\xFF", "\xC3\xFF"};
  for (int round = 0; round < 200; ++round) {
    TokenList list;
    const std::size_t size = random() % 40;
    for (std::size_t i = 0; i < size; ++i) list.push_back(randomText());
    // Even rounds add the first 0 to 10 handmade texts: round 8 gives 4 % 11 = 4, so "", one NUL,
    // two NULs and "ab" go in. The later ones are still asked for below, often as near misses of
    // those present.
    if (round % 2 == 0) list.insert(list.end(), handMade.begin(), handMade.begin() + (round / 2) % handMade.size());
    const TextSet set(list);
    for (int query = 0; query < 100; ++query) {
      const std::string text = randomText();
      ASSERT_EQ(set.contains(text), containsText(text, list)) << "round " << round << " text size " << text.size();
    }
    for (const std::string& text : handMade) ASSERT_EQ(set.contains(text), containsText(text, list));
  }
}

// The answer is the smallest index i from `first` on with i + 1 < last and two tokens of equal
// size. When there is none the answer is `last` itself, so a caller tells "no gap" by comparing
// with the bound it passed.
TEST(FirstSameLengthNeighbours, FindsTheFirstEqualLengthPairBeforeTheEnd) {
  struct Case {
    TokenList tokens;
    std::size_t first, last, expected;
  };
  const std::vector<Case> cases = {
      {{}, 0, 0, 0},
      {{"*"}, 0, 1, 1},
      {kCatWithoutAt, 0, 7, 3},           // c, a
      {kCatRecognised, 0, 9, 7},          // t and the closing marker
      {{"*", "c", "a"}, 0, 3, 0},         // the gap may start at the first token
      {{"*", "c", "a"}, 1, 3, 1},         // the walk starts at `first`
      {{"*c", "*", "ca", "c", "a"}, 0, 4, 4},  // the neighbour must lie before `last`
      {{"ab", "c", "de", "f"}, 0, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.tokens) + " from " + std::to_string(c.first));
    EXPECT_EQ(firstSameLengthNeighbours(c.tokens, c.first, c.last), c.expected);
  }
}

TEST(ProposeSubstitutes, OffersExpectedFollowersSharingAFirstOrSecondCharacter) {
  FakeNetwork net = catNetwork();
  net.follows("*", {scored("ca", 0.6f), scored("c", 0.5f, kLetter), scored("co", 0.3f)});
  net.follows("c", {scored("a", 0.4f, kLetter), scored("at", 0.3f), scored("ot", 0.2f)});
  const TokenList cot = {"*c", "co", "ot", "t*"};

  // The pair tokens ca and at are not expected, so they become targets. Of the followers of "*",
  // co is expected and shares the c of ca; of those of c, ot is expected and shares the t of at.
  // Each proposal keeps the score it has in the ranking.
  const NodeList result = proposeSubstitutes(kCatRecognised, cot, net.sources());

  EXPECT_EQ(texts(result), "(*,ca,co)(c,at,ot)");
  EXPECT_EQ(proposalScores(result), (std::vector<float>{0.3f, 0.2f}));
  // The first token is never a target and the expected t* is skipped.
  EXPECT_EQ(net.asked, (std::vector<std::string>{"*", "c"}));
}

TEST(ProposeSubstitutes, AsksNothingWhenEveryPairTokenIsExpected) {
  FakeNetwork net = catNetwork();
  const TokenList cot = {"*c", "co", "ot", "t*"};
  const TokenList recognisedCot = {"*c", "*", "co", "c", "ot", "o", "t*", "t", "*"};
  EXPECT_TRUE(proposeSubstitutes(recognisedCot, cot, net.sources()).empty());
  // Expected pairs must be filtered out before the network is asked, because a follower ranking
  // costs an activation. The letters of the word are not in the expected list either, but they are
  // no targets.
  EXPECT_TRUE(net.asked.empty());
}

TEST(ProposeSubstitutes, GivesOneTriplePerQualifyingFollowerAndDropsUnknownTargets) {
  FakeNetwork net;
  net.knows({"*", "x", "ab"});  // "yz" has no node
  net.follows("*", {scored("ac", 0.5f), scored("ab", 0.4f), scored("db", 0.3f), scored("cd", 0.2f)});
  net.follows("x", {scored("yb", 0.9f)});
  // ab: ac (first char), db (second char); ab itself is the target and cd
  // shares nothing.  yz: its target has no node, so its triple is left out.
  const NodeList result =
      proposeSubstitutes({"*", "ab", "x", "yz"}, {"ac", "db", "cd", "yb"}, net.sources());
  EXPECT_EQ(texts(result), "(*,ab,ac)(*,ab,db)");
  // The ranking of x is asked for although yz has no node: the missing target removes the finished
  // triple, not the question.
  EXPECT_EQ(net.asked, (std::vector<std::string>{"*", "x"}));
}

TEST(ProposeAtGap, OffersExpectedBridgingPairsThatBeginWithTheGapsSecondToken) {
  FakeNetwork net = catNetwork();
  net.follows("c", {scored("at", 0.5f), scored("ct", 0.2f), scored("a", 0.1f, kLetter)});
  net.follows("a", {scored("t", 0.4f, kLetter)});
  // The gap c, a makes c the anchor and a the target. Both at and ct bridge it, since their second
  // character t follows a, but only at begins with a and is expected. Its score comes from the
  // ranking of c, not from that of a.
  const NodeList result = proposeAtGap(kCatWithoutAt, {"*c", "ca", "at", "t*"}, net.sources());
  EXPECT_EQ(texts(result), "(c,a,at)");
  EXPECT_EQ(proposalScores(result), (std::vector<float>{0.5f}));
  EXPECT_EQ(net.asked, (std::vector<std::string>{"c", "a"}));
}

TEST(ProposeAtGap, GapMayStartAtTheFirstToken) {
  FakeNetwork net = catNetwork();
  net.follows("*", {scored("ca", 0.7f), scored("co", 0.4f)});
  net.follows("c", {scored("a", 0.5f, kLetter), scored("o", 0.5f, kLetter)});
  const NodeList result =
      proposeAtGap({"*", "c", "a", "t", "*"}, {"ca", "co"}, net.sources());
  EXPECT_EQ(texts(result), "(*,c,ca)(*,c,co)");
  EXPECT_EQ(net.asked, (std::vector<std::string>{"*", "c"}));
}

TEST(ProposeAtGap, NothingWithoutAGapOrWhenTheGapEndsInALongerToken) {
  FakeNetwork net = catNetwork();
  EXPECT_TRUE(proposeAtGap({"*c", "c", "at", "t"}, {"at"}, net.sources()).empty());
  EXPECT_TRUE(net.asked.empty());
  net.follows("ca", {scored("at", 0.5f)});
  net.follows("at", {scored("t", 0.5f, kLetter)});
  // Two pairs side by side count as a gap too, as their lengths agree. The pair at is expected and
  // bridges it, yet its first character cannot equal the two-character token "at", so nothing is
  // proposed.
  EXPECT_TRUE(proposeAtGap({"ca", "at"}, {"at"}, net.sources()).empty());
}

TEST(ProposeAtGap, LeavesOutTriplesWhoseAnchorHasNoNode) {
  FakeNetwork net;
  net.knows({"a"});
  net.follows("q", {scored("at", 0.5f)});
  net.follows("a", {scored("t", 0.4f, kLetter)});
  // The pair at passes every other test here: it bridges q and a, begins with a and is expected.
  // Only the missing node of q keeps the triple out.
  EXPECT_TRUE(proposeAtGap({"q", "a"}, {"at"}, net.sources()).empty());
}

// The target is the token before the gap and the anchor the one before that, so the gap has to
// start at index 2 or later. The three lists have their gaps at 0, 1 and 0, and asked stays empty
// because the position is checked first.
TEST(ProposeBeforeGap, NothingAndNoActivationWhenTheGapStartsAtTheFirstOrSecondToken) {
  FakeNetwork net = catNetwork();
  net.follows("*", {scored("ca", 0.5f)});
  EXPECT_TRUE(proposeBeforeGap({"*", "c", "a", "t", "*"}, {"ca"}, net.sources()).empty());
  EXPECT_TRUE(proposeBeforeGap({"*c", "*", "c", "a", "*"}, {"ca"}, net.sources()).empty());
  EXPECT_TRUE(proposeBeforeGap({"*c", "ca", "at"}, {"ca"}, net.sources()).empty());
  EXPECT_TRUE(net.asked.empty());
}

TEST(ProposeBeforeGap, InsideTheWordMatchesTheSecondCharacterWithTheGapsSecondToken) {
  FakeNetwork net = catNetwork();
  net.knows({"ba"});
  net.follows("*", {scored("ba", 0.4f), scored("ca", 0.3f), scored("co", 0.2f)});
  // The gap starts at index 3, so the target is ca at 2 and the anchor "*" at 1. ba ends in a, the
  // gap's second token, and is proposed; ca ends in a too but is the target itself, and co ends in
  // o.
  const NodeList result =
      proposeBeforeGap(kCatWithoutAt, {"*b", "ba", "ca", "at", "t*"}, net.sources());
  EXPECT_EQ(texts(result), "(*,ca,ba)");
  EXPECT_EQ(proposalScores(result), (std::vector<float>{0.4f}));
  EXPECT_EQ(net.asked, (std::vector<std::string>{"*"}));
}

TEST(ProposeBeforeGap, InsideTheWordATextNotTwoCharactersLongIsComparedWhole) {
  FakeNetwork net;
  net.knows({"x", "xy", "y", "z"});
  // Gap y, z; target xy, anchor x, M = z.
  net.follows("x", {scored("z", 0.9f, kLetter), scored("zz", 0.8f), scored("abz", 0.7f),
                    scored("qz", 0.6f)});
  // Every follower is expected, so only the comparison with z decides. The letter z equals it as a
  // whole, zz and qz have it as second character, and the three-character abz is compared whole
  // and fails although it ends in z.
  const NodeList result =
      proposeBeforeGap({"x", "xy", "y", "z", "*"}, {"z", "zz", "abz", "qz"}, net.sources());
  EXPECT_EQ(texts(result), "(x,xy,z)(x,xy,zz)(x,xy,qz)");
}

TEST(ProposeBeforeGap, AtTheEndOffersExpectedFollowersThatBeginWithTheLastLetter) {
  FakeNetwork net = catNetwork();
  net.knows({"th"});
  net.follows("a", {scored("t", 0.5f, kLetter), scored("t*", 0.4f), scored("th", 0.3f)});
  // The gap is t and the closing marker, so the target is t* and the anchor a. Here a follower
  // must begin with t, the gap's first token, instead of ending in its second: th fits and is
  // expected, while t and t* are not in the list.
  const NodeList result =
      proposeBeforeGap(kCatRecognised, {"*c", "ca", "at", "th", "h*"}, net.sources());
  EXPECT_EQ(texts(result), "(a,t*,th)");
  EXPECT_EQ(proposalScores(result), (std::vector<float>{0.3f}));
  EXPECT_EQ(net.asked, (std::vector<std::string>{"a"}));
}

TEST(ProposeBeforeGap, AtTheEndTheTargetItselfIsNotProposed) {
  FakeNetwork net = catNetwork();
  net.follows("a", {scored("t*", 0.4f)});
  // t* is expected, begins with t and has a node, so nothing but its being the target rules it
  // out.
  EXPECT_TRUE(proposeBeforeGap(kCatRecognised, {"t*"}, net.sources()).empty());
}

TEST(MergeCandidates, JoinsSameAnchorAndProposalWhateverTheTargetThenRanks) {
  const NodeList first = triples({{"c", "cx", "ca", 0.6f}, {"c", "cx", "co", 0.2f}});
  const NodeList second = triples({{"c", "t", "ca", 0.3f}, {"x", "t", "ta", 0.5f}});
  const NodeList result = mergeCandidates(first, second);
  EXPECT_EQ(texts(result), "(c,cx,ca)(x,t,ta)(c,cx,co)");
  // Scores are compared for exact equality, so the expected sum is formed in double and rounded to
  // float once. About 0.9 puts the joined triple first, and it keeps the target cx of the first
  // list.
  const float joined = static_cast<float>(static_cast<double>(0.3f) + static_cast<double>(0.6f));
  EXPECT_EQ(proposalScores(result), (std::vector<float>{joined, 0.5f, 0.2f}));
}

TEST(MergeCandidates, MatchesOnlyWhenAnchorAndProposalBothAgree) {
  const NodeList first = triples({{"c", "t", "ca", 0.4f}});
  // The first incoming triple shares only the anchor with (c,t,ca), the second only the proposal.
  // Neither is joined, so both are appended and ranked by their own scores.
  const NodeList second = triples({{"c", "t", "cb", 0.1f}, {"d", "t", "ca", 0.2f}});
  const NodeList result = mergeCandidates(first, second);
  EXPECT_EQ(texts(result), "(c,t,ca)(d,t,ca)(c,t,cb)");
  EXPECT_EQ(proposalScores(result), (std::vector<float>{0.4f, 0.2f, 0.1f}));
}

TEST(MergeCandidates, AnAppendedTripleCatchesLaterEqualIncomingOnes) {
  const NodeList first = triples({{"a", "t", "ab", 0.5f}});
  const NodeList second = triples({{"x", "y", "xz", 0.25f}, {"x", "q", "xz", 0.5f}});
  // The first incoming triple finds no partner and is appended; the second then joins it, 0.25 +
  // 0.5 = 0.75, and the earlier target y stays. These fractions are exact in binary, so plain
  // literals can be compared.
  const NodeList result = mergeCandidates(first, second);
  EXPECT_EQ(texts(result), "(x,y,xz)(a,t,ab)");
  EXPECT_EQ(proposalScores(result), (std::vector<float>{0.75f, 0.5f}));
}

TEST(MergeCandidates, DuplicatesInFirstStaySeparateAndOnlyTheEarlierIsJoined) {
  const NodeList first = triples({{"a", "t1", "ab", 0.25f}, {"a", "t2", "ab", 0.25f}});
  const NodeList result = mergeCandidates(first, triples({{"a", "t3", "ab", 0.25f}}));
  EXPECT_EQ(texts(result), "(a,t1,ab)(a,t2,ab)");
  EXPECT_EQ(proposalScores(result), (std::vector<float>{0.5f, 0.25f}));
}

TEST(MergeCandidates, EqualScoresKeepTheirOrder) {
  // Ranking has to be stable: p2 and p3 both have 0.5 and keep list order. This is the opposite of
  // rankFollowers, where the later of two equal nodes comes first.
  const NodeList first = triples({{"a", "t", "p1", 0.25f}, {"b", "t", "p2", 0.5f}});
  EXPECT_EQ(texts(mergeCandidates(first, triples({{"c", "t", "p3", 0.5f}}))),
            "(b,t,p2)(c,t,p3)(a,t,p1)");
  // Joining lifts the first triple to the others' score: it stays first.
  const NodeList second = triples({{"c", "t", "p3", 0.5f}, {"a", "t", "p1", 0.25f}});
  EXPECT_EQ(texts(mergeCandidates(first, second)), "(a,t,p1)(b,t,p2)(c,t,p3)");
}

TEST(MergeCandidates, AnEmptySideReturnsTheOtherUnranked) {
  // The scores rise on purpose, since ranking would swap the two triples and show itself.
  const NodeList unranked = triples({{"c", "t", "ta", 0.1f}, {"c", "t", "tb", 0.7f}});
  EXPECT_EQ(mergeCandidates({}, unranked), unranked);
  EXPECT_EQ(mergeCandidates(unranked, {}), unranked);
  EXPECT_TRUE(mergeCandidates({}, {}).empty());
}

TEST(MergeSortedTexts, MergesLikeTwoSortedListsKeepingEqualTextsOldestFirst) {
  const TokenList older = {"a", "c", "e"};
  EXPECT_EQ(mergeSortedTexts({}, {"b", "a"}), (TokenList{"b", "a"}));
  EXPECT_EQ(mergeSortedTexts(older, {"b", "c", "f"}), (TokenList{"a", "b", "c", "c", "e", "f"}));
  // Incoming texts are taken in their own order: the walk never goes back.
  EXPECT_EQ(mergeSortedTexts(older, {"d", "b"}), (TokenList{"a", "c", "d", "b", "e"}));
  // Byte order: "*" before letters, a prefix before its extensions, bytes unsigned.
  EXPECT_EQ(mergeSortedTexts({"a", "ab", "\xe9"}, {"*a", "ab", "b"}),
            (TokenList{"*a", "a", "ab", "ab", "b", "\xe9"}));
}


// ---- the same through the loaded network ----

// A network of the given links, with a letter or pair node for every text
// they name.  A follower's score is its link's weight.
NetworkLists linkedNetwork(const std::vector<Link>& links) {
  std::set<std::pair<std::string, int>> nodes;
  for (const Link& link : links) {
    for (const std::string& text : {link.from(), link.to()}) {
      nodes.insert({text, text.size() == 1 ? kLetter : kPair});
    }
  }
  NodeList nodeList;
  for (const auto& [text, kind] : nodes) nodeList.emplace_back(text, kind);
  // Links must be in order of from, then to, because the walks over the list rely on that order
  // and may stop early. The nodes need no such step, as the set yields them sorted and without
  // repeats.
  LinkList sorted = links;
  std::sort(sorted.begin(), sorted.end(), [](const Link& a, const Link& b) {
    return a.from() != b.from() ? a.from() < b.from() : a.to() < b.to();
  });
  return {nodeList, sorted, {}};
}

TEST(GeneratorsOnANetwork, ProposeFromTheFollowersThatTheLinksGive) {
  using Generator = NodeList (*)(Session&, const TokenList&, const TokenList&);
  struct Case {
    const char* name;
    // Each generator is overloaded, on a Session and on CandidateSources, so the rows cast its
    // name to this pointer type to pick the session form.
    Generator generator;
    std::vector<Link> links;
    TokenList tokens, expected;
    std::string triples;
    std::vector<float> scores;
  };
  const std::vector<Case> cases = {
      {"substitutes of cat towards cot",
       static_cast<Generator>(proposeSubstitutes),
       {{"*", "ca", 0.6f}, {"*", "c", 0.5f}, {"*", "co", 0.3f},
        {"c", "a", 0.4f}, {"c", "at", 0.3f}, {"c", "ot", 0.2f},
        {"a", "t*", 0.5f}, {"t", "*", 0.5f}, {"*", "*c", 0.1f}},
       kCatRecognised, {"*c", "co", "ot", "t*"},
       "(*,ca,co)(c,at,ot)", {0.3f, 0.2f}},
      {"at the gap c, a",
       static_cast<Generator>(proposeAtGap),
       {{"c", "at", 0.5f}, {"c", "ct", 0.2f}, {"a", "t", 0.4f}, {"*", "ca", 0.1f}},
       kCatWithoutAt, {"*c", "ca", "at", "t*"},
       "(c,a,at)", {0.5f}},
      {"before the gap c, a",
       static_cast<Generator>(proposeBeforeGap),
       {{"*", "ba", 0.4f}, {"*", "ca", 0.3f}, {"*", "co", 0.2f}, {"c", "a", 0.1f}},
       kCatWithoutAt, {"*b", "ba", "ca", "at", "t*"},
       "(*,ca,ba)", {0.4f}},
      {"before the gap at the end",
       static_cast<Generator>(proposeBeforeGap),
       {{"a", "t", 0.5f}, {"a", "t*", 0.4f}, {"a", "th", 0.3f}, {"*", "*c", 0.1f},
        {"c", "ca", 0.1f}},
       kCatRecognised, {"*c", "ca", "at", "th", "h*"},
       "(a,t*,th)", {0.3f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own network and session, so no scores are left over from the generator
    // before.
    UseNetwork net(linkedNetwork(c.links));
    const NodeList result = c.generator(net.session(), c.tokens, c.expected);
    EXPECT_EQ(texts(result), c.triples);
    EXPECT_EQ(proposalScores(result), c.scores);
  }
}

TEST(GeneratorsOnANetwork, AnchorsAndTargetsAreCopiesOfTheFirstLetterOrPairNode) {
  // The word node "ca" stands before the pair node "ca": the target is the pair.
  UseNetwork net({Node("*", kLetter), Node("ca", kWord), Node("ca", kPair), Node("co", kPair)},
                 {Link("*", "co", 0.5f)}, {});
  const NodeList result = proposeSubstitutes(net.session(), {"x", "*", "ca"}, {"co"});
  ASSERT_EQ(result.size(), 3u);
  EXPECT_EQ(result[0].kind(), kLetter);
  EXPECT_EQ(result[1].text(), "ca");
  EXPECT_EQ(result[1].kind(), kPair);
  EXPECT_EQ(result[2].kind(), kPair);
  EXPECT_EQ(result[2].score(), 0.5f);
}

TEST(PairsOfWord, ThePairsOfTheWordNodeInNodeOrder) {
  UseNetwork net(testing_support::learntNetwork("cat*car*a*"));
  Session& session = net.session();
  // The pairs come sorted by text, as the nodes stand, and not in the order of the word, which
  // would be *c, ca, at, t*.
  EXPECT_EQ(pairsOfWord(session, "cat"), (TokenList{"*c", "at", "ca", "t*"}));
  EXPECT_EQ(pairsOfWord(session, "car"), (TokenList{"*c", "ar", "ca", "r*"}));
  // The word "a", not the letter "a".
  EXPECT_EQ(pairsOfWord(session, "a"), (TokenList{"*a", "a*"}));
  // ca has a node only as a pair and dog has none; both give an empty list.
  EXPECT_TRUE(pairsOfWord(session, "ca").empty());
  EXPECT_TRUE(pairsOfWord(session, "dog").empty());
}

NodeList rankingOf(const std::vector<float>& scores) {
  NodeList ranking;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    // The one-letter words a, b, c are not among the network's words cat and car, so they bring no
    // expected pairs. The console then shows nothing but the dots.
    std::string word(1, static_cast<char>('a' + i));
    ranking.push_back(scored(word, scores[i], kWord));
  }
  return ranking;
}

TEST(Predict, UsesTheWordsOfTheTopPercentageAndTheFirstWordBelowIt) {
  // One dot per word used after the first.
  struct Case {
    std::vector<float> scores;
    std::size_t dots;
  };
  // Percentages are truncated. 0.915 and 0.912 both give 91, 0.803 gives 80 and is the first
  // below, so three words are used and 0.79 is not: two dots. With 0.918 and 0.904 the second is
  // already below, 91 against 90: one dot.
  const std::vector<Case> cases = {
      {{0.5f}, 0},
      {{0.915f, 0.912f, 0.803f, 0.79f}, 2},
      {{0.915f, 0.803f, 0.802f}, 1},
      {{0.919f, 0.911f, 0.5f}, 2},
      {{0.918f, 0.904f, 0.5f}, 1},
      // 0.9f lies below 0.9: 89, like 0.895f; in float both would round up.
      {{0.9f, 0.895f, 0.5f}, 2},
      {{0.5f, 0.5f, 0.5f}, 2},
  };
  UseNetwork net(testing_support::learntNetwork("cat*car*"));
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.scores));
    net.clearConsole();
    predict(net.session(), rankingOf(c.scores), {"*", "x", "*"});
    EXPECT_EQ(net.console(), std::string(c.dots, '.') + "\n\nPredictions: \n\n");
  }
}

TEST(Predict, MergesTheGeneratorsAndPrintsTheResult) {
  // The typed word "ct" on the network of cat*car*: cat (50%) and car (25%)
  // give the expected pairs; only the gap *, c proposes, ca after the marker.
  UseNetwork net(testing_support::learntNetwork("cat*car*"));
  const NodeList result =
      predict(net.session(), {scored("cat", 0.5f, kWord), scored("car", 0.25f, kWord)},
              {"*c", "*", "c", "t", "t*", "*"});
  // cat has 50% and car 25%, so car is the first word below the top and still used, which gives
  // the single dot.
  EXPECT_EQ(net.console(), ".\n\nPredictions: * c ca \n\n");
  EXPECT_EQ(texts(result), "(*,c,ca)");
  // Both cat and car contain the step from "*" to ca, so that link is learnt once and reinforced
  // once. Going through Link gives the same rounding as learning does, which a literal might miss.
  Link twice("*", "ca", 0.05f);
  twice.reinforce();
  EXPECT_EQ(proposalScores(result), std::vector<float>{twice.weight()});
}

TEST(Predict, AnEmptyRankingProposesNothingButKeepsTheOutputsShape) {
  UseNetwork net(testing_support::learntNetwork("cat*car*"));
  // The same tokens give a triple in the test above; without ranked words there are no expected
  // pairs, so no proposal can pass.
  EXPECT_TRUE(predict(net.session(), {}, {"*c", "*", "c", "t", "t*", "*"}).empty());
  EXPECT_EQ(net.console(), "\n\nPredictions: \n\n");
}

TEST(PrintNodeTexts, WritesEachTextWithABlankThenEndsTheLine) {
  UseNetwork net;
  printNodeTexts(net.session(), {Node("*", kLetter), Node("ca", kPair), Node("co", kPair)});
  printNodeTexts(net.session(), {});
  // The first call writes "* ca co " and a line end, the second only a line end. The blank after
  // the last text is part of the output.
  EXPECT_EQ(net.console(), "* ca co \n\n");
}

}  // namespace
}  // namespace pairnet
