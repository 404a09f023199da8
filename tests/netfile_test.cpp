// The network file: writing it (layout, weight texts, records the file cannot
// carry, mode 1 writing it), reading it back token by token (whole or in
// blocks from a stream), the table of texts the records name, and loading it
// into a store with the load report.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/console.h"
#include "frontends/create_network.h"
#include "frontends/load_report.h"
#include "netfile/load_network.h"
#include "netfile/network_reader.h"
#include "netfile/network_store.h"
#include "netfile/network_writer.h"
#include "netfile/weight_format.h"
#include "network/compact_network.h"
#include "network/learn_text.h"
#include "network/messages.h"
#include "network/text_table.h"
#include "support/program_run.h"
#include "support/working_directory.h"

namespace pairnet {
namespace {
using testing_support::ScratchDir;
using testing_support::WorkingDirectory;

std::string written(const CompactNetwork& net) {
  std::ostringstream out;
  writeNetwork(out, net);
  return out.str();
}

std::string written(const NodeList& nodes, const LinkList& links, const FamilyList& families) {
  return written(compactNetwork(nodes, links, families));
}

TEST(FormatWeight, WritesLikePercentG) {
  const std::pair<float, const char*> cases[] = {
      {0.05f, "0.05"},
      {0x1.8f5c2ap-4f, "0.0975"},  // 0.0975 as a link learnt twice holds it
      {0.142625f, "0.142625"},
      {1.0f / 3.0f, "0.333333"},
      {0.2f, "0.2"},
      {1.0f, "1"},
      {0.9999994f, "0.999999"},
      {0.0001f, "0.0001"},  // just below 1e-4 as a float, 1e-4 after rounding: fixed
      {static_cast<float>(1.0 / 10001.0), "9.999e-05"},
      {1e-05f, "1e-05"},
      {123456789.0f, "1.23457e+08"},
      {100000.0f, "100000"},
      {0.0f, "0"},
      {-0.5f, "-0.5"},
  };
  for (const auto& [weight, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(formatWeight(weight), text);
  }
}

TEST(FormatWeight, CachedFormatterGivesEachWeightItsOwnText) {
  // Thousands of distinct weights through a cache of a few hundred slots.
  WeightFormatter formatter;
  for (int round = 0; round < 2; ++round) {
    for (int i = 1; i <= 5000; ++i) {
      const float weight = 1.0f / static_cast<float>(i);
      ASSERT_EQ(formatter.format(weight), formatWeight(weight)) << i;
    }
  }
}

TEST(NetworkWriter, LaysOutTheThreeSections) {
  EXPECT_EQ(written({}, {}, {}), "Nodes: 0\nLinks: 0\nFamily: 0 end\n");
  EXPECT_EQ(written({Node("a", 1)}, {}, {}), "Nodes: 1\na 1\nLinks: 0\nFamily: 0 end\n");

  const NodeList nodes = {Node("*", 1), Node("a", 1), Node("ab", 2), Node("ab", 3), Node("b", 1)};
  const LinkList links = {Link("*", "a", 0.05f), Link("a", "b", 0x1.8f5c2ap-4f)};
  const FamilyList families = {Family("*a", "3ab", 1.0f / 3.0f), Family("3ab", "*a", 0.2f)};
  EXPECT_EQ(written(nodes, links, families),
            "Nodes: 5\n"
            "* 1\n"
            "a 1\n"
            "ab 2\n"
            "ab 3\n"
            "b 1\n"
            "Links: 2\n"
            "* 0.05 a\n"
            "a 0.0975 b\n"
            "Family: 2 end\n"
            "*a 3ab 0.333333\n"
            "3ab *a 0.2\n");
}

TEST(NetworkWriter, TextsAreWrittenByteForByte) {
  const NodeList nodes = {Node("\xC3\xA9t\xC3\xA9", 3), Node("a\"b\\", 1), Node("-7", -7)};
  EXPECT_EQ(written(nodes, {}, {}),
            "Nodes: 3\n\xC3\xA9t\xC3\xA9 3\na\"b\\ 1\n-7 -7\nLinks: 0\nFamily: 0 end\n");
}

TEST(NetworkWriter, LeavesOutRecordsTheFileCannotCarry) {
  const char* unreadable[] = {"", " ", "a b", "a\tb", "\n", "a\r", "\v", "\f"};
  for (const char* text : unreadable) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    EXPECT_FALSE(fileCanCarry(Node(text, 1)));
    EXPECT_FALSE(fileCanCarry(Link(text, "a", 0.05f)));
    EXPECT_FALSE(fileCanCarry(Link("a", text, 0.05f)));
    EXPECT_FALSE(fileCanCarry(Family(text, "3a", 0.2f)));
    EXPECT_FALSE(fileCanCarry(Family("3a", text, 0.2f)));
  }
  // Only the tokens that end a section are refused, and only where they do.
  EXPECT_FALSE(fileCanCarry(Node("Links:", 1)));
  EXPECT_FALSE(fileCanCarry(Link("Family:", "a", 0.05f)));
  EXPECT_TRUE(fileCanCarry(Node("Family:", 1)));
  EXPECT_TRUE(fileCanCarry(Node("links:", 1)));
  EXPECT_TRUE(fileCanCarry(Node("Links:x", 1)));
  EXPECT_TRUE(fileCanCarry(Link("Links:", "Family:", 0.05f)));
  EXPECT_TRUE(fileCanCarry(Family("Family:", "Links:", 0.2f)));
  EXPECT_TRUE(fileCanCarry(Node(std::string("a\0b", 3), 1)));
  EXPECT_TRUE(fileCanCarry(Node("\xA0\x85", 1)));  // not white space to the reader

  const NodeList nodes = {Node("", 3), Node("*", 1), Node(" ", 1), Node("Links:", 3)};
  const LinkList links = {Link("*", " ", 0.05f), Link("*", "a", 0.05f),
                          Link("Family:", "a", 0.05f)};
  const FamilyList families = {Family("**", "3", 0.2f), Family("3", "**", 0.2f),
                               Family("3a b", "*a", 0.2f), Family("a ", "3a b", 0.25f)};
  const WrittenCounts counts = countWritten(compactNetwork(nodes, links, families));
  EXPECT_EQ(counts.nodes, 1u);
  EXPECT_EQ(counts.links, 1u);
  EXPECT_EQ(counts.families, 2u);
  EXPECT_EQ(counts.leftOut, 7u);
  EXPECT_EQ(written(nodes, links, families),
            "Nodes: 1\n* 1\nLinks: 1\n* 0.05 a\nFamily: 2 end\n** 3 0.2\n3 ** 0.2\n");
}

// Mode 1 writing the network file: createNetwork learns "Text.txt" and
// writes "Network.txt" in a scratch working directory, its console over
// strings.
class SaveNetworkTest : public ::testing::Test {
 protected:
  // Runs mode 1 on `text` as "Text.txt"; returns what createNetwork returned.
  int create(const std::string& text) {
    dir_.write(msg::kTrainingFile, text);
    WorkingDirectory inDir(dir_.path());
    std::istringstream in;
    Console console(in, out_);
    return createNetwork(console);
  }
  std::string console() const { return out_.str(); }

  ScratchDir dir_;
  std::ostringstream out_;
  // One line "**": the nodes "*", "**" and the empty word (three dots), the
  // link "*" -> "*" and the empty word's two families.  The file cannot carry
  // the empty word, so it is left out.
  const std::string text_ = "**";
};

TEST_F(SaveNetworkTest, WritesTheFileAndReportsTheCountsWritten) {
  dir_.write(msg::kNetworkFile, std::string(10000, 'x'));  // replaced, not appended to
  EXPECT_EQ(create(text_), 1);
  EXPECT_EQ(console(), "Working.||...\nNodes: 2\nLinks: 1\nFamily: 2\nLeft out: 1\nYes! Yes! I worked!\n");
  EXPECT_EQ(dir_.read(msg::kNetworkFile), written(learnCompact(text_)));
}

TEST_F(SaveNetworkTest, NoLeftOutLineWhenEverythingIsWritten) {
  // An empty text learns the single node "*".
  EXPECT_EQ(create(""), 1);
  EXPECT_EQ(console(), "Working.||.\nNodes: 1\nLinks: 0\nFamily: 0\nYes! Yes! I worked!\n");
}

TEST_F(SaveNetworkTest, DirectoryInPlaceOfTheFileCannotBeOpened) {
  std::filesystem::create_directory(dir_.file(msg::kNetworkFile));
  EXPECT_EQ(create(text_), 0);
  EXPECT_EQ(console(), "Working.||...Cannot open output file.\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir_.file(msg::kNetworkFile)));
}

TEST_F(SaveNetworkTest, FailedWriteIsReported) {
  std::filesystem::create_symlink("/dev/full", dir_.file(msg::kNetworkFile));
  EXPECT_EQ(create(text_), 0);
  // The counts were reported before the records failed to arrive.
  EXPECT_EQ(console(), "Working.||...\nNodes: 2\nLinks: 1\nFamily: 2\nLeft out: 1\nCannot write output file.\n");
}

}  // namespace
}  // namespace pairnet

namespace pairnet {
namespace {
using testing_support::ScratchDir;
using testing_support::WorkingDirectory;

constexpr const char* kExampleFile =
    "Nodes: 5\n* 1\na 1\nab 2\nab 3\nb 1\nLinks: 2\n* 0.05 a\na 0.0975 b\nFamily: 2 end\n"
    "*a 3ab 0.333333\n3ab *a 0.2\n";

std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

// ---- Field syntax ---------------------------------------------------------

TEST(ParseKind, AcceptsWholeDecimalIntegersIn32Bits) {
  const std::pair<const char*, int> accepted[] = {
      {"7", 7}, {"+7", 7}, {"-7", -7}, {"007", 7}, {"0", 0}, {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int>::min()}};
  for (const auto& [token, value] : accepted) {
    SCOPED_TRACE(token);
    ASSERT_TRUE(parseKind(token).has_value());
    EXPECT_EQ(*parseKind(token), value);
  }
  for (const char* token : {"", "+", "-", "2147483648", "-2147483649", "1.0", "0x1", "7a", "+-7", "-+7", "++7", " 7", "a"}) {
    SCOPED_TRACE(token);
    EXPECT_FALSE(parseKind(token).has_value());
  }
}

TEST(ParseWeight, AcceptsWholeFiniteDecimalNumbers) {
  const std::pair<const char*, float> accepted[] = {
      {"0.05", 0.05f}, {"0.333333", 0.333333f}, {".5", 0.5f}, {"5.", 5.0f}, {"+.5", 0.5f},
      {"+2", 2.0f}, {"-0.25", -0.25f}, {"1e-3", 0.001f}, {"1E+2", 100.0f}, {"2.5e0", 2.5f},
      {"3.4028235e38", std::numeric_limits<float>::max()}, {"1e-45", 1e-45f}};
  for (const auto& [token, value] : accepted) {
    SCOPED_TRACE(token);
    ASSERT_TRUE(parseWeight(token).has_value());
    EXPECT_EQ(bitsOf(*parseWeight(token)), bitsOf(value));
  }
}

TEST(ParseWeight, RoundsStraightFromDecimalToFloat) {
  // Just above the midpoint between 1 and the next float: rounding through
  // double would land on the midpoint and then tie down to 1.
  const auto weight = parseWeight("1.000000059604644776257986737988");
  ASSERT_TRUE(weight.has_value());
  EXPECT_EQ(*weight, std::nextafter(1.0f, 2.0f));
}

TEST(ParseWeight, ValuesTooSmallForAFloatReadAsZero) {
  for (const char* token : {"1e-50", "0.0000000000000000000000000000000000000000000000001", "1e-99999999999"}) {
    SCOPED_TRACE(token);
    ASSERT_TRUE(parseWeight(token).has_value());
    EXPECT_EQ(bitsOf(*parseWeight(token)), bitsOf(0.0f));
  }
  EXPECT_EQ(bitsOf(*parseWeight("-1e-50")), bitsOf(-0.0f));
}

TEST(ParseWeight, RejectsAnythingButAWholeFiniteDecimalNumber) {
  for (const char* token : {"", "+", "-", ".", "+.", "e5", ".e5", "1e", "1e+", "1e-", "inf", "-inf", "infinity",
                            "nan", "NaN", "0x1p3", "0x10", "0.5x", "1,5", "1.2.3", "--1", "+-1", "1e39",
                            "-1e39", "1e99999999999", "3.4028236e38"}) {
    SCOPED_TRACE(token);
    EXPECT_FALSE(parseWeight(token).has_value());
  }
}

// ---- Reading --------------------------------------------------------------

TEST(ReadNetworkFile, ReadsTheExampleInFileOrder) {
  const NetworkFileContent content = readNetworkFile(kExampleFile);
  EXPECT_FALSE(content.damage.has_value());
  EXPECT_EQ(content.sectionName, "Nodes:");
  EXPECT_TRUE(content.linksReached);
  EXPECT_TRUE(content.familiesReached);
  EXPECT_EQ(content.network.nodeList(), (NodeList{{"*", 1}, {"a", 1}, {"ab", 2}, {"ab", 3}, {"b", 1}}));
  EXPECT_EQ(content.network.linkList(), (LinkList{{"*", "a", 0.05f}, {"a", "b", 0.0975f}}));
  EXPECT_EQ(content.network.familyList(), (FamilyList{{"*a", "3ab", 0.333333f}, {"3ab", "*a", 0.2f}}));
}

TEST(ReadNetworkFile, LayoutDoesNotMatter) {
  const NetworkFileContent reference = readNetworkFile(kExampleFile);
  const char* layouts[] = {
      "Nodes: 5 * 1 a 1 ab 2 ab 3 b 1 Links: 2 * 0.05 a a 0.0975 b Family: 2 end *a 3ab 0.333333 3ab *a 0.2",
      "Nodes: 5\r\n* 1\r\na 1\r\nab 2\r\nab 3\r\nb 1\r\nLinks: 2\r\n* 0.05 a\r\na 0.0975 b\r\nFamily: 2 end\r\n"
      "*a 3ab 0.333333\r\n3ab *a 0.2\r\n",
      "\n\n  Nodes:\t5\v* 1\fa   1\nab\n2\nab 3 b 1 Links: 2 * 0.05 a a 0.0975 b Family: 2 end *a 3ab "
      "0.333333 3ab *a 0.2\n\n\n"};
  for (const char* layout : layouts) {
    SCOPED_TRACE(layout);
    const NetworkFileContent content = readNetworkFile(layout);
    EXPECT_FALSE(content.damage.has_value());
    EXPECT_EQ(content.network.nodeList(), reference.network.nodeList());
    EXPECT_EQ(content.network.linkList(), reference.network.linkList());
    EXPECT_EQ(content.network.familyList(), reference.network.familyList());
  }
}

TEST(ReadNetworkFile, CountsAndTheWordAfterTheFamilyCountAreNotChecked) {
  const NetworkFileContent content =
      readNetworkFile("Items: many\nx 1\ny 3\nLinks: 99\nFamily: 7.5e2 whatever\n3y *y 0.5\n");
  EXPECT_FALSE(content.damage.has_value());
  EXPECT_EQ(content.sectionName, "Items:");
  EXPECT_EQ(content.network.nodes.size(), 2u);
  EXPECT_EQ(content.network.links.size(), 0u);
  EXPECT_EQ(content.network.familyList(), (FamilyList{{"3y", "*y", 0.5f}}));
}

TEST(ReadNetworkFile, LastFamilyWithoutLineEndIsKept) {
  const NetworkFileContent content = readNetworkFile("Nodes: 0\nLinks: 0\nFamily: 2 end\nab 3ab 0.5\n3ab ab 0.2");
  EXPECT_FALSE(content.damage.has_value());
  EXPECT_EQ(content.network.familyList(), (FamilyList{{"ab", "3ab", 0.5f}, {"3ab", "ab", 0.2f}}));
}

TEST(ReadNetworkFile, MarkersAreWholeTokensOnly) {
  // "Links:x" and "links:" are node texts; "Family:" as a link's target text
  // ends nothing.
  const NetworkFileContent content =
      readNetworkFile("Nodes: 2\nLinks:x 1\nlinks: 2\nLinks: 1\na 0.5 Family:\nFamily: 0 end\n");
  EXPECT_FALSE(content.damage.has_value());
  EXPECT_EQ(content.network.nodeList(), (NodeList{{"Links:x", 1}, {"links:", 2}}));
  EXPECT_EQ(content.network.linkList(), (LinkList{{"a", "Family:", 0.5f}}));
}

struct DamageCase {
  const char* name;
  const char* file;
  std::int64_t line;
  std::string_view expected;
  std::size_t nodes, links, families;
};

// Every way a file can break the token rules: where it is reported, what was
// expected there, and what was kept.
TEST(ReadNetworkFile, DamageStopsTheReadAndKeepsWhatCameBefore) {
  const DamageCase cases[] = {
      {"empty file", "", 1, msg::kExpectSectionName, 0, 0, 0},
      {"only white space", "\n \n", 2, msg::kExpectSectionName, 0, 0, 0},
      {"no node count", "Nodes:", 1, msg::kExpectNodeCount, 0, 0, 0},
      {"input ends before the kind", "Nodes: 2\na 1\nb", 3, msg::kExpectNodeKind, 1, 0, 0},
      {"kind is not a number", "Nodes: 2\na 1\nb x\nc 1\n", 3, msg::kExpectNodeKind, 1, 0, 0},
      {"kind is a fraction", "Nodes: 1\na 1.0\n", 2, msg::kExpectNodeKind, 0, 0, 0},
      {"kind beyond 32 bits", "Nodes: 1\na 2147483648\n", 2, msg::kExpectNodeKind, 0, 0, 0},
      {"empty word node line", "Nodes: 2\n 3\n* 1\nLinks: 0\n", 3, msg::kExpectNodeKind, 0, 0, 0},
      {"input ends before Links:", "Nodes: 1\na 1\n", 2, msg::kExpectNodeOrLinks, 1, 0, 0},
      {"input ends without a line end before Links:", "Nodes: 1\na 1", 2, msg::kExpectNodeOrLinks, 1, 0, 0},
      {"link count is not a number", "Nodes: 0\nLinks: x\n", 2, msg::kExpectLinkCount, 0, 0, 0},
      {"input ends inside the link header", "Nodes: 1\na 1\nLinks:\n", 3, msg::kExpectLinkCount, 1, 0, 0},
      {"weight is a word", "Nodes: 0\nLinks: 2\n* 0.05 a\n* abc b\n", 4, msg::kExpectLinkWeight, 0, 1, 0},
      {"weight inf", "Nodes: 0\nLinks: 1\n* inf a\n", 3, msg::kExpectLinkWeight, 0, 0, 0},
      {"weight nan", "Nodes: 0\nLinks: 1\n* nan a\n", 3, msg::kExpectLinkWeight, 0, 0, 0},
      {"weight hex float", "Nodes: 0\nLinks: 1\n* 0x1p3 a\n", 3, msg::kExpectLinkWeight, 0, 0, 0},
      {"weight with a tail", "Nodes: 0\nLinks: 1\n* 0.5x a\n", 3, msg::kExpectLinkWeight, 0, 0, 0},
      {"weight beyond a float", "Nodes: 0\nLinks: 1\n* 1e39 a\n", 3, msg::kExpectLinkWeight, 0, 0, 0},
      {"input ends before the link weight", "Nodes: 0\nLinks: 1\n*", 3, msg::kExpectLinkWeight, 0, 0, 0},
      {"input ends before the link target", "Nodes: 0\nLinks: 1\n* 0.05\n", 3, msg::kExpectLinkTarget, 0, 0, 0},
      {"input ends before Family:", "Nodes: 0\nLinks: 1\n* 0.05 a\n\n", 4, msg::kExpectLinkOrFamily, 0, 1, 0},
      {"family count is not a number", "Nodes: 0\nLinks: 0\nFamily: many end\n", 3, msg::kExpectFamilyCount, 0, 0, 0},
      {"input ends before the family count", "Nodes: 0\nLinks: 0\nFamily:", 3, msg::kExpectFamilyCount, 0, 0, 0},
      {"input ends before the word after the family count", "Nodes: 0\nLinks: 0\nFamily: 0\n", 3,
       msg::kExpectFamilyCountEnd, 0, 0, 0},
      {"input ends inside a family", "Nodes: 0\nLinks: 0\nFamily: 2 end\nab 3ab 0.5\n3ab\n", 5,
       msg::kExpectFamilyTarget, 0, 0, 1},
      {"input ends before the family weight", "Nodes: 0\nLinks: 0\nFamily: 1 end\nab 3ab", 4,
       msg::kExpectFamilyWeight, 0, 0, 0},
      {"family weight is not a number", "Nodes: 0\nLinks: 0\nFamily: 2 end\nab 3ab 0.5\n3ab ab x\n", 5,
       msg::kExpectFamilyWeight, 0, 0, 1},
      {"line counted across carriage returns", "Nodes: 1\r\na 1\r\nb q\r\n", 3, msg::kExpectNodeKind, 1, 0, 0},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const NetworkFileContent content = readNetworkFile(c.file);
    ASSERT_TRUE(content.damage.has_value());
    EXPECT_EQ(content.damage->line, c.line);
    EXPECT_EQ(content.damage->expected, c.expected);
    EXPECT_EQ(content.network.nodes.size(), c.nodes);
    EXPECT_EQ(content.network.links.size(), c.links);
    EXPECT_EQ(content.network.families.size(), c.families);
  }
}

TEST(ReadNetworkFile, SectionsReachedBeforeTheDamage) {
  const NetworkFileContent inNodes = readNetworkFile("Nodes: 1\na x\n");
  EXPECT_EQ(inNodes.sectionName, "Nodes:");
  EXPECT_FALSE(inNodes.linksReached);
  const NetworkFileContent badLinkCount = readNetworkFile("Nodes: 0\nLinks: x\n");
  EXPECT_FALSE(badLinkCount.linksReached);
  const NetworkFileContent inLinks = readNetworkFile("Nodes: 0\nLinks: 1\n* x a\n");
  EXPECT_TRUE(inLinks.linksReached);
  EXPECT_FALSE(inLinks.familiesReached);
  const NetworkFileContent badFamilyHeader = readNetworkFile("Nodes: 0\nLinks: 0\nFamily: 1\n");
  EXPECT_FALSE(badFamilyHeader.familiesReached);
  const NetworkFileContent inFamilies = readNetworkFile("Nodes: 0\nLinks: 0\nFamily: 1 end\nab");
  EXPECT_TRUE(inFamilies.familiesReached);
  EXPECT_FALSE(readNetworkFile("").sectionName.has_value());
}

TEST(ReadNetworkFile, NeverReadsPastItsInput) {
  // The bytes after the view are a valid continuation; a reader that looked
  // past the end would read them.
  const std::string buffer = "Nodes: 1\na 1\nLinks: 0\nFamily: 1 end\nab 3ab 0.5 7";
  const std::string_view cut(buffer.data(), buffer.size() - 3);  // ends inside "0.5"
  const NetworkFileContent content = readNetworkFile(cut);
  EXPECT_FALSE(content.damage.has_value());
  ASSERT_EQ(content.network.families.size(), 1u);
  EXPECT_EQ(content.network.family(0).weight(), 0.0f);  // "0." of "0.5"
}

TEST(ReadNetworkFile, ReadsBackWhatTheWriterWrote) {
  const LearntNetwork learnt = learnText("cat*car*abcdefghijklmnopq*a*\n");
  const std::string file = written(learnt.nodes, learnt.links, learnt.families);
  const NetworkFileContent content = readNetworkFile(file);
  EXPECT_FALSE(content.damage.has_value());
  EXPECT_EQ(content.network.nodeList(), learnt.nodes);
  const LinkList links = content.network.linkList();
  const FamilyList families = content.network.familyList();
  ASSERT_EQ(links.size(), learnt.links.size());
  ASSERT_EQ(families.size(), learnt.families.size());
  // Weights travel with six significant digits.
  auto close = [](float read, float written) { return std::abs(read - written) <= 1e-6f * std::abs(written); };
  for (std::size_t i = 0; i < learnt.links.size(); ++i) {
    EXPECT_EQ(links[i].from(), learnt.links[i].from());
    EXPECT_EQ(links[i].to(), learnt.links[i].to());
    EXPECT_TRUE(close(links[i].weight(), learnt.links[i].weight()));
  }
  for (std::size_t i = 0; i < learnt.families.size(); ++i) {
    EXPECT_EQ(families[i].from(), learnt.families[i].from());
    EXPECT_EQ(families[i].to(), learnt.families[i].to());
    EXPECT_TRUE(close(families[i].weight(), learnt.families[i].weight()));
  }
}

// One to four random edits of `file` at or after byte `from`: a byte
// replaced, inserted or erased, or the file cut short.
std::string mangled(std::string file, std::mt19937& random, std::size_t from = 0) {
  const char pieces[] = {' ', '\n', '\r', 'x', '3', '*', '.', 'e', '-', '+', '0', '9'};
  for (int edits = std::uniform_int_distribution<int>(1, 4)(random); edits > 0 && file.size() > from; --edits) {
    const std::size_t at = std::uniform_int_distribution<std::size_t>(from, file.size() - 1)(random);
    const char piece = pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
      case 0: file[at] = piece; break;
      case 1: file.insert(at, 1, piece); break;
      case 2: file.erase(at, 1); break;
      default: file.resize(at); break;
    }
  }
  return file;
}

TEST(ReadNetworkFile, MangledFilesGiveConsistentResults) {
  // Random edits of a good file: whatever comes out, the damage names a line
  // of the file, and an undamaged read passed both markers.
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    const std::string file = mangled(kExampleFile, random);
    const NetworkFileContent content = readNetworkFile(file);
    const auto lines = static_cast<std::int64_t>(std::count(file.begin(), file.end(), '\n')) +
                       (file.empty() || file.back() != '\n' ? 1 : 0);
    if (content.damage) {
      ASSERT_GE(content.damage->line, 1) << file;
      ASSERT_LE(content.damage->line, lines) << file;
    } else {
      ASSERT_TRUE(content.linksReached && content.familiesReached) << file;
    }
    ASSERT_TRUE(content.linksReached || content.network.links.empty()) << file;
    ASSERT_TRUE(content.familiesReached || content.network.families.empty()) << file;
  }
}

// ---- Reading from a stream in blocks ---------------------------------------

// The streaming reader takes the input in blocks of this size; a token can
// begin in one block and end in the next (or several later).
constexpr std::size_t kBlock = std::size_t{1} << 20;

// Everything a read gives, records as lists, weights bit for bit.
testing::AssertionResult sameContent(const NetworkFileContent& streamed, const NetworkFileContent& whole) {
  if (streamed.sectionName != whole.sectionName) {
    return testing::AssertionFailure() << "section name " << testing::PrintToString(streamed.sectionName)
                                       << " vs " << testing::PrintToString(whole.sectionName);
  }
  if (streamed.linksReached != whole.linksReached) return testing::AssertionFailure() << "linksReached differs";
  if (streamed.familiesReached != whole.familiesReached) {
    return testing::AssertionFailure() << "familiesReached differs";
  }
  if (streamed.damage.has_value() != whole.damage.has_value()) {
    return testing::AssertionFailure() << "damage " << streamed.damage.has_value() << " vs " << whole.damage.has_value();
  }
  if (whole.damage && (streamed.damage->line != whole.damage->line ||
                       streamed.damage->expected != whole.damage->expected)) {
    return testing::AssertionFailure() << "damage at line " << streamed.damage->line << " (" << streamed.damage->expected
                                       << ") vs line " << whole.damage->line << " (" << whole.damage->expected << ")";
  }
  if (streamed.network.nodeList() != whole.network.nodeList()) return testing::AssertionFailure() << "nodes differ";
  const LinkList streamedLinks = streamed.network.linkList();
  const LinkList wholeLinks = whole.network.linkList();
  if (streamedLinks != wholeLinks) return testing::AssertionFailure() << "links differ";
  for (std::size_t i = 0; i < wholeLinks.size(); ++i) {
    if (bitsOf(streamedLinks[i].weight()) != bitsOf(wholeLinks[i].weight())) {
      return testing::AssertionFailure() << "weight of link " << i << " differs";
    }
  }
  const FamilyList streamedFamilies = streamed.network.familyList();
  const FamilyList wholeFamilies = whole.network.familyList();
  if (streamedFamilies != wholeFamilies) return testing::AssertionFailure() << "families differ";
  for (std::size_t i = 0; i < wholeFamilies.size(); ++i) {
    if (bitsOf(streamedFamilies[i].weight()) != bitsOf(wholeFamilies[i].weight())) {
      return testing::AssertionFailure() << "weight of family " << i << " differs";
    }
  }
  return testing::AssertionSuccess();
}

// Reads `file` whole and from a stream (with its size known and unknown)
// and compares the results.
testing::AssertionResult streamsLikeWhole(const std::string& file) {
  const NetworkFileContent whole = readNetworkFile(std::string_view(file));
  for (const std::size_t sizeHint : {file.size(), std::size_t{0}}) {
    std::istringstream in(file);
    const NetworkFileContent streamed = readNetworkFile(in, sizeHint);
    testing::AssertionResult same = sameContent(streamed, whole);
    if (!same) return same << " (size hint " << sizeHint << ", file of " << file.size() << " bytes)";
  }
  return testing::AssertionSuccess();
}

// A short printable picture of a file for failure messages: its size, and
// its start and end with long runs cut.
std::string describe(const std::string& file) {
  if (file.size() <= 200) return testing::PrintToString(file);
  return std::to_string(file.size()) + " bytes, ending " + testing::PrintToString(file.substr(file.size() - 100));
}

TEST(ReadNetworkFileStream, SmallFilesReadAsWhole) {
  using namespace std::string_literals;
  std::vector<std::string> files = {
      kExampleFile,
      "Nodes: 5 * 1 a 1 ab 2 ab 3 b 1 Links: 2 * 0.05 a a 0.0975 b Family: 2 end *a 3ab 0.333333 3ab *a 0.2",
      "Nodes: 5\r\n* 1\r\na 1\r\nab 2\r\nab 3\r\nb 1\r\nLinks: 2\r\n* 0.05 a\r\na 0.0975 b\r\nFamily: 2 end\r\n"
      "*a 3ab 0.333333\r\n3ab *a 0.2\r\n",
      "\n\n  Nodes:\t5\v* 1\fa   1\nab\n2\nab 3 b 1 Links: 2 * 0.05 a a 0.0975 b Family: 2 end *a 3ab "
      "0.333333 3ab *a 0.2\n\n\n",
      "Items: many\nx 1\ny 3\nLinks: 99\nFamily: 7.5e2 whatever\n3y *y 0.5\n",
      "Nodes: 2\nLinks:x 1\nlinks: 2\nLinks: 1\na 0.5 Family:\nFamily: 0 end\n",
      "Nodes: 0\nLinks: 0\nFamily: 2 end\nab 3ab 0.5\n3ab ab 0.2",
      // Every damage of the damage table, and then some.
      "", "\n \n", "Nodes:", "Nodes: 2\na 1\nb", "Nodes: 2\na 1\nb x\nc 1\n", "Nodes: 1\na 1.0\n",
      "Nodes: 1\na 2147483648\n", "Nodes: 2\n 3\n* 1\nLinks: 0\n", "Nodes: 1\na 1\n", "Nodes: 1\na 1",
      "Nodes: 0\nLinks: x\n", "Nodes: 1\na 1\nLinks:\n", "Nodes: 0\nLinks: 2\n* 0.05 a\n* abc b\n",
      "Nodes: 0\nLinks: 1\n* inf a\n", "Nodes: 0\nLinks: 1\n* 1e39 a\n", "Nodes: 0\nLinks: 1\n*",
      "Nodes: 0\nLinks: 1\n* 0.05\n", "Nodes: 0\nLinks: 1\n* 0.05 a\n\n", "Nodes: 0\nLinks: 0\nFamily: many end\n",
      "Nodes: 0\nLinks: 0\nFamily:", "Nodes: 0\nLinks: 0\nFamily: 0\n",
      "Nodes: 0\nLinks: 0\nFamily: 2 end\nab 3ab 0.5\n3ab\n", "Nodes: 0\nLinks: 0\nFamily: 1 end\nab 3ab",
      "Nodes: 0\nLinks: 0\nFamily: 2 end\nab 3ab 0.5\n3ab ab x\n", "Nodes: 1\r\na 1\r\nb q\r\n",
      "\r", "\r\n", "x", "Nodes: 1\n\0 1\nLinks: 0\nFamily: 0 end\n\xff\xfe 3\xff 0.5\n"s,
      "Nodes: 99999999999999999999 a 1 Links: 4294967296 Family: 1e30 end",
  };
  // What the learner writes, and random damage of the example.
  for (const char* text : {"cat*car*abcdefghijklmnopq*a*\n", "*a*cat*a*\n*a*", "*****\n**", "caf\xc3\xa9*\xff*"}) {
    files.push_back(written(learnCompact(text)));
  }
  std::mt19937 random(11);
  for (int round = 0; round < 5000; ++round) files.push_back(mangled(kExampleFile, random));

  for (const std::string& file : files) {
    ASSERT_TRUE(streamsLikeWhole(file)) << describe(file);
  }
}

// A file whose first token is padded so that the block boundary falls on
// byte `at` of `rest`: the section name fills the bytes before.
std::string withBoundaryAt(const std::string& rest, std::size_t at, std::size_t boundary = kBlock) {
  return std::string(boundary - at - 1, 'N') + ":" + rest;
}

TEST(ReadNetworkFileStream, TokensStraddlingTheBlockBoundary) {
  // The boundary at every byte of a file that has every kind of token and
  // white space, CR LF line ends included; once after one block, once after
  // two.
  const std::string rest =
      " 3\r\nab 1\r\nabc -12\r\n\xc3\xa9 3\nLinks: 2\n* 0.0975 ab\nab 1e-3 abc\n"
      "Family: 2 end\r\n*a 3ab 0.333333\n3ab *a +.2";
  for (const std::size_t boundary : {kBlock, 2 * kBlock}) {
    for (std::size_t at = 0; at <= rest.size(); ++at) {
      const std::string file = withBoundaryAt(rest, at, boundary);
      ASSERT_EQ(file.size() - rest.size(), boundary - at);
      const NetworkFileContent whole = readNetworkFile(file);
      ASSERT_FALSE(whole.damage.has_value());
      ASSERT_EQ(whole.network.families.size(), 2u);
      ASSERT_TRUE(streamsLikeWhole(file)) << "boundary " << boundary << " at byte " << at << " of the rest";
    }
  }
}

TEST(ReadNetworkFileStream, DamageAndLinesAcrossBlocks) {
  // Damage found after one or more block boundaries names the same line,
  // the line feeds of earlier blocks counted.  Each case is cut at every byte
  // near its end with the boundary placed at every byte of its tail.
  std::string lines = "Nodes: 20000\n";
  for (int i = 0; lines.size() < kBlock + 100; ++i) {
    lines.append("n").append(std::to_string(i)).append(40, '-').append(" ").append(std::to_string(i % 7 - 3)).append("\r\n");
  }
  const std::string tails[] = {
      "b x\n",                                   // a bad kind
      "Links: 1\n* 0.05 a\n\n",                  // the input ends before "Family:"
      "Links: 0\nFamily: 1 end\nab 3ab 0.5x\n",  // a bad family weight
      "Links: 0\nFamily: 1 end\nab 3ab\r\n",     // the input ends inside a family
      "Links: 0\nFamily: 1 end\nab 3ab 0.5\n",   // whole
  };
  for (const std::string& tail : tails) {
    for (std::size_t cut = 0; cut <= tail.size(); ++cut) {
      const std::string file = lines + tail.substr(0, cut);
      ASSERT_TRUE(streamsLikeWhole(file)) << testing::PrintToString(tail.substr(0, cut));
    }
  }
  // Line feeds pad the file so that the boundary falls on every byte of the
  // tail, its last line feed included.
  for (const std::string& tail : tails) {
    for (std::size_t at = 0; at <= tail.size(); ++at) {
      const std::string file = "N 1" + std::string(kBlock - at - 7, '\n') + "a 1\n" + tail;
      ASSERT_EQ(file.size() - tail.size(), kBlock - at);
      ASSERT_TRUE(streamsLikeWhole(file)) << testing::PrintToString(tail) << " boundary at " << at;
    }
  }
}

TEST(ReadNetworkFileStream, FilesOfBlockSizeAndAround) {
  // Files that end exactly at, just before or just after a block boundary,
  // with and without a final line feed, and with a CR LF split by it.
  for (const std::size_t size : {kBlock - 2, kBlock - 1, kBlock, kBlock + 1, kBlock + 2, 2 * kBlock, 2 * kBlock + 1}) {
    for (const std::string& end : {std::string("\n"), std::string(""), std::string("\r\n"), std::string(" ")}) {
      const std::string head = "Nodes: 0\nLinks: 0\nFamily: 1 end\nab 3ab 0.";
      // The weight's fraction digits fill the file up to `size`.
      std::string file = head + std::string(size - head.size() - end.size() - 1, '0') + "5" + end;
      ASSERT_EQ(file.size(), size);
      const NetworkFileContent whole = readNetworkFile(file);
      ASSERT_FALSE(whole.damage.has_value());
      ASSERT_EQ(whole.network.families.size(), 1u);
      ASSERT_TRUE(streamsLikeWhole(file)) << size << " " << testing::PrintToString(end);
      // The same cut one byte short: the weight ends one digit earlier.
      file.pop_back();
      ASSERT_TRUE(streamsLikeWhole(file)) << size - 1;
    }
  }
  // A damaged file whose last line feed is the last byte of a block.
  std::string damaged = "Nodes: 1\na 1\nLinks: 1\n* 0.05 a\n";
  damaged += std::string(kBlock - damaged.size(), '\n');
  ASSERT_EQ(damaged.size(), kBlock);
  const NetworkFileContent whole = readNetworkFile(damaged);
  ASSERT_TRUE(whole.damage.has_value());
  EXPECT_EQ(whole.damage->line, std::count(damaged.begin(), damaged.end(), '\n'));
  EXPECT_TRUE(streamsLikeWhole(damaged));
}

TEST(ReadNetworkFileStream, TokensLongerThanABlock) {
  // Texts of several blocks, one starting right at a boundary, in every
  // place a text can stand, and a weight written with more than a block of
  // digits.
  const std::string huge(kBlock * 5 / 2, 'w');
  const std::string exact(kBlock, 'x');
  const std::string zeros(kBlock + 7, '0');
  const std::string files[] = {
      "Nodes: 2\n" + huge + " 3\n" + exact + " 1\nLinks: 1\n" + huge + " 0.5 " + exact + "\nFamily: 2 end\n" + huge +
          " 3" + huge + " 0.25\n" + exact + " " + huge + " 0.2\n",
      std::string(kBlock - 1, 'S') + " " + exact + " " + exact + " 1\nLinks: 0\nFamily: 0 end\n",
      "Nodes: 0\nLinks: 1\na 0." + zeros + "5 b\nFamily: 1 end\nab 3ab " + zeros + ".5e-" + zeros + "1\n",
      "Nodes: 1\n" + huge + " " + zeros + "x\n",  // damage: the kind is not a number
      huge,                                      // only a section name
      huge + "\r\n" + huge,                      // no links marker
  };
  for (const std::string& file : files) {
    ASSERT_TRUE(streamsLikeWhole(file)) << describe(file);
  }
  const NetworkFileContent first = readNetworkFile(files[0]);
  EXPECT_FALSE(first.damage.has_value());
  ASSERT_EQ(first.network.nodes.size(), 2u);
  EXPECT_EQ(first.network.text(first.network.nodes[0].text), huge);
}

TEST(ReadNetworkFileStream, MangledFilesAcrossTheBoundary) {
  // Random damage of a file whose records straddle the block boundary.
  const std::string rest = std::string(" 5\r\n* 1\na 1\r\nab 2\nab 3\nb 1\nLinks: 2\n* 0.05 a\na 0.0975 b\n") +
                           "Family: 2 end\n*a 3ab 0.333333\n3ab *a 0.2\n";
  std::mt19937 random(13);
  for (int round = 0; round < 300; ++round) {
    const std::size_t at = std::uniform_int_distribution<std::size_t>(0, rest.size())(random);
    const std::string good = withBoundaryAt(rest, at);
    const std::string file = mangled(good, random, good.size() - rest.size());
    ASSERT_TRUE(streamsLikeWhole(file)) << "boundary at byte " << at << ": " << describe(file);
  }
}

// ---- The table of texts ---------------------------------------------------

TEST(TextTable, SameBytesSameIdDistinctTextsDistinctIds) {
  const std::string longText(5000, 'q');
  std::string longOther = longText;
  longOther.back() = 'r';
  const std::string texts[] = {
      "",
      "a",
      "b",
      "ab",
      "ba",
      "aa",
      std::string(1, '\0'),
      std::string(2, '\0'),
      std::string("a\0", 2),
      std::string("\0a", 2),
      "\xff",
      "\xff\xff",
      std::string("\0\xff", 2),
      std::string("\xff\0", 2),
      "abc",  // three texts of one length
      "abd",
      "xyz",
      std::string("a\0c", 3),
      std::string("a\0d", 3),
      "Links:",
      "Family:",
      longText,
      longOther,
      longText + "q",
      longText.substr(1),
  };
  TextTable table;
  std::vector<TextId> ids;
  for (const std::string& text : texts) {
    const auto before = table.find(text);
    EXPECT_FALSE(before.has_value()) << testing::PrintToString(text);
    ids.push_back(table.intern(text));
    // Ids are dense, in the order of first interning.
    EXPECT_EQ(ids.back(), static_cast<TextId>(ids.size() - 1)) << testing::PrintToString(text);
  }
  EXPECT_EQ(table.size(), std::size(texts));
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    SCOPED_TRACE(testing::PrintToString(texts[i]));
    // The same bytes from another buffer give the same id.
    const std::string copy = texts[i];
    EXPECT_EQ(table.intern(copy), ids[i]);
    ASSERT_TRUE(table.find(copy).has_value());
    EXPECT_EQ(*table.find(copy), ids[i]);
    EXPECT_EQ(table.text(ids[i]), texts[i]);
  }
  EXPECT_EQ(table.size(), std::size(texts));  // nothing was added again
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

TEST(TextTable, FindOfUnknownTextsIsEmpty) {
  TextTable table;
  for (const char* text : {"", "a", "ab", "abc"}) EXPECT_FALSE(table.find(text).has_value());
  table.intern("abc");
  table.intern("");
  table.intern(std::string(3000, 'z'));
  const std::string unknown[] = {"ab", "abcd", "abC", "bc", " abc", "a", std::string(1, '\0'), std::string(3, '\0'),
                                 std::string(2999, 'z'), std::string(3001, 'z'), std::string(2999, 'z') + "y"};
  for (const std::string& text : unknown) {
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_FALSE(table.find(text).has_value());
  }
  EXPECT_EQ(table.size(), 3u);  // find adds nothing
}

// 100,000 texts of every length class (short ones in the direct table,
// longer ones hashed), interned into a table that starts empty and into one
// reserved too small: every id survives every regrowth.
TEST(TextTable, IdsSurviveManyRehashes) {
  constexpr std::size_t kTexts = 100000;
  auto textOf = [](std::size_t i) {
    switch (i % 4) {
      case 0: return std::string(1, static_cast<char>(i / 4 % 256)) + std::string(1, static_cast<char>(i / 1024 % 256));
      case 1: return std::string("w").append(std::to_string(i));
      case 2: return std::to_string(i) + std::string(i % 37, static_cast<char>(i % 251));
      default: return std::string(i % 300, '\xab') + "#" + std::to_string(i);
    }
  };
  std::set<std::string> distinctTexts;
  for (std::size_t i = 0; i < kTexts; ++i) distinctTexts.insert(textOf(i));
  ASSERT_GT(distinctTexts.size(), 99000u);
  for (const bool reserve : {false, true}) {
    SCOPED_TRACE(reserve ? "reserved" : "not reserved");
    TextTable table;
    if (reserve) table.reserve(10, 50);
    std::vector<std::string> byId;
    std::vector<TextId> ids;
    for (std::size_t i = 0; i < kTexts; ++i) {
      const std::string text = textOf(i);
      const std::size_t sizeBefore = table.size();
      const TextId id = table.intern(text);
      if (table.size() > sizeBefore) {
        ASSERT_EQ(table.size(), sizeBefore + 1);
        ASSERT_EQ(id, byId.size());
        byId.push_back(text);
      } else {
        ASSERT_LT(id, byId.size());
        ASSERT_EQ(byId[id], text);
      }
      ids.push_back(id);
    }
    ASSERT_EQ(table.size(), distinctTexts.size());
    for (std::size_t i = 0; i < kTexts; ++i) {
      const std::string text = textOf(i);
      const auto found = table.find(text);
      ASSERT_TRUE(found.has_value()) << i;
      ASSERT_EQ(*found, ids[i]) << i;
      ASSERT_EQ(table.text(ids[i]), text) << i;
      ASSERT_EQ(table.intern(text), ids[i]) << i;
    }
    ASSERT_EQ(table.size(), distinctTexts.size());
  }
}

// ---- Loading into a store ------------------------------------------------

class LoadNetwork : public ::testing::Test {
 protected:
  // Loads `file` as Network.txt and returns the console output; the loaded
  // store is kept in store_.
  std::string load(const std::string& file) {
    dir_.write(msg::kNetworkFile, file);
    return loadInPlace();
  }
  std::string loadInPlace() {
    WorkingDirectory inDir(dir_.path());
    std::istringstream in;
    std::ostringstream out;
    Console console(in, out);
    network_ = loadNetwork(console);
    store_ = &network_.store();
    return out.str();
  }

  ScratchDir dir_;
  Network network_;
  const NetworkStore* store_ = nullptr;
};

TEST_F(LoadNetwork, ExampleFileReport) {
  EXPECT_EQ(load(kExampleFile),
            "Loading Nodes:\nLoading Links:\nLoading Family:\nDone Loading.\n\n"
            "Nodes: 5\nLinks: 2\nFamily: 2\nWords: 1\n");
  ASSERT_NE(store_, nullptr);
  EXPECT_EQ(store_->networkNodes().size(), 5u);
  EXPECT_EQ(store_->networkLinks().size(), 2u);
  EXPECT_EQ(store_->network().familyList(), (FamilyList{{"*a", "3ab", 0.333333f}, {"3ab", "*a", 0.2f}}));
}

TEST_F(LoadNetwork, ReportsForUnusualButReadableFiles) {
  const std::pair<const char*, const char*> cases[] = {
      {"Nodes: 0\nLinks: 0\nFamily: 0 end\n",
       "Loading Nodes:\nLoading Links:\nLoading Family:\nDone Loading.\n\nNodes: 0\nLinks: 0\nFamily: 0\nWords: 0\n"},
      {"Items: 0\nLinks: 0\nFamily: 0 end\n",
       "Loading Items:\nLoading Links:\nLoading Family:\nDone Loading.\n\nNodes: 0\nLinks: 0\nFamily: 0\nWords: 0\n"},
      {"Nodes: 9\na 1\nb 1\nLinks: 0\nFamily: 0 end\n",
       "Loading Nodes:\nLoading Links:\nLoading Family:\nDone Loading.\n\nNodes: 2\nLinks: 0\nFamily: 0\nWords: 0\n"},
      {"Nodes: 3\na 1\nab 2\nab 3\nLinks: 0\nFamily: 0 end\n",
       "Loading Nodes:\nLoading Links:\nLoading Family:\nDone Loading.\n\nNodes: 3\nLinks: 0\nFamily: 0\nWords: 1\n"},
      {"Nodes: 0\nLinks: 0\nFamily: 2 end\nab 3ab 0.5\n3ab ab 0.2",
       "Loading Nodes:\nLoading Links:\nLoading Family:\nDone Loading.\n\nNodes: 0\nLinks: 0\nFamily: 2\nWords: 0\n"},
  };
  for (const auto& [file, report] : cases) {
    SCOPED_TRACE(file);
    EXPECT_EQ(load(file), report);
  }
}

TEST_F(LoadNetwork, KeepsFileOrderOfAnUnsortedFile) {
  load("Nodes: 3\nb 1\na 3\na 1\nLinks: 2\nb 0.5 a\na 0.25 b\nFamily: 2 end\n3a a 0.2\n*a 3a 0.5\n");
  ASSERT_NE(store_, nullptr);
  EXPECT_EQ(store_->network().nodeList(), (NodeList{{"b", 1}, {"a", 3}, {"a", 1}}));
  EXPECT_EQ(store_->network().linkList(), (LinkList{{"b", "a", 0.5f}, {"a", "b", 0.25f}}));
  EXPECT_EQ(store_->network().familyList(), (FamilyList{{"3a", "a", 0.2f}, {"*a", "3a", 0.5f}}));
}

TEST_F(LoadNetwork, MissingFileWritesOnlyTheMessage) {
  EXPECT_EQ(loadInPlace(), msg::kCannotOpenInput);
  ASSERT_NE(store_, nullptr);
  EXPECT_TRUE(store_->networkNodes().empty());
}

TEST_F(LoadNetwork, DirectoryInPlaceOfTheFileCannotBeOpened) {
  std::filesystem::create_directory(dir_.file(msg::kNetworkFile));
  EXPECT_EQ(loadInPlace(), msg::kCannotOpenInput);
  ASSERT_NE(store_, nullptr);
  EXPECT_TRUE(store_->networkNodes().empty());
}

TEST_F(LoadNetwork, DamagedFileReportsWhereAndKeepsWhatWasRead) {
  const std::pair<const char*, const char*> cases[] = {
      {"Nodes: 3\na 1\nab 3\nb x\nc 1\n",
       "Loading Nodes:\nNetwork.txt is damaged at line 4: expected a whole number as node kind\n\n"
       "Nodes: 2\nLinks: 0\nFamily: 0\nWords: 1\n"},
      {"Nodes: 1\na 1\nLinks: 1\na 0.05 a\n",
       "Loading Nodes:\nLoading Links:\nNetwork.txt is damaged at line 4: expected a link record or \"Family:\"\n\n"
       "Nodes: 1\nLinks: 1\nFamily: 0\nWords: 0\n"},
      {"Nodes: 0\nLinks: 0\nFamily: 2 end\nab 3ab 0.5\n3ab ab 0.2x\n",
       "Loading Nodes:\nLoading Links:\nLoading Family:\n"
       "Network.txt is damaged at line 5: expected a number as family weight\n\n"
       "Nodes: 0\nLinks: 0\nFamily: 1\nWords: 0\n"},
      {"Nodes: 0\nLinks: zero\n",
       "Loading Nodes:\nNetwork.txt is damaged at line 2: expected the link count\n\n"
       "Nodes: 0\nLinks: 0\nFamily: 0\nWords: 0\n"},
      {"",
       "\nNetwork.txt is damaged at line 1: expected the name of the node section\n\n"
       "Nodes: 0\nLinks: 0\nFamily: 0\nWords: 0\n"},
  };
  for (const auto& [file, report] : cases) {
    SCOPED_TRACE(file);
    EXPECT_EQ(load(file), report);
  }
}

TEST(UseModes, LoadTheNetworkFirst) {
  for (const char* mode : {"2\n", "3\n"}) {
    SCOPED_TRACE(mode);
    ScratchDir dir;
    const auto missing = testing_support::runProgram(dir, mode);
    // The mode goes on after a failed load; only its start is the loader's.
    const std::string failedLoad = std::string(msg::kModePrompt) + std::string(msg::kCannotOpenInput);
    EXPECT_EQ(missing.output.substr(0, failedLoad.size()), failedLoad);
    EXPECT_EQ(missing.output.find("Loading"), std::string::npos);
    dir.write(msg::kNetworkFile, kExampleFile);
    const auto loaded = testing_support::runProgram(dir, mode);
    EXPECT_EQ(loaded.output.substr(0, msg::kModePrompt.size() + 15),
              std::string(msg::kModePrompt) + "Loading Nodes:\n");
    EXPECT_NE(loaded.output.find("Done Loading.\n\nNodes: 5\nLinks: 2\nFamily: 2\nWords: 1\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace pairnet
