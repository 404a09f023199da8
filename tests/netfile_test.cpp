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
#include <random>
#include <sstream>
#include <string>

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

// Runs the test body with a scratch directory as the working directory.
class SaveNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  ScratchDir dir_;
  std::filesystem::path previous_;
  const NodeList nodes_ = {Node("", 3), Node("*", 1), Node("a", 1)};
  const LinkList links_ = {Link("*", "a", 0.05f)};
  const FamilyList families_ = {Family("**", "3", 0.2f)};
};

TEST_F(SaveNetworkTest, WritesTheFileAndReportsTheCountsWritten) {
  dir_.write("Network.txt", std::string(10000, 'x'));  // replaced, not appended to
  ConsoleCapture console;
  EXPECT_EQ(saveNetwork(nodes_, links_, families_), SaveStatus::kWritten);
  EXPECT_EQ(console.text(), "\nNodes: 2\nLinks: 1\nFamily: 1\nLeft out: 1\n");
  EXPECT_EQ(dir_.read("Network.txt"), written(nodes_, links_, families_));
}

TEST_F(SaveNetworkTest, NoLeftOutLineWhenEverythingIsWritten) {
  ConsoleCapture console;
  EXPECT_EQ(saveNetwork({Node("*", 1)}, {}, {}), SaveStatus::kWritten);
  EXPECT_EQ(console.text(), "\nNodes: 1\nLinks: 0\nFamily: 0\n");
}

TEST_F(SaveNetworkTest, DirectoryInPlaceOfTheFileCannotBeOpened) {
  std::filesystem::create_directory(dir_.file("Network.txt"));
  ConsoleCapture console;
  EXPECT_EQ(saveNetwork(nodes_, links_, families_), SaveStatus::kCannotOpen);
  EXPECT_EQ(console.text(), "Cannot open output file.\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir_.file("Network.txt")));
}

TEST_F(SaveNetworkTest, FailedWriteIsReported) {
  std::filesystem::create_symlink("/dev/full", dir_.file("Network.txt"));
  ConsoleCapture console;
  EXPECT_EQ(saveNetwork(nodes_, links_, families_), SaveStatus::kCannotWrite);
  // The counts were reported before the records failed to arrive.
  EXPECT_EQ(console.text(), "\nNodes: 2\nLinks: 1\nFamily: 1\nLeft out: 1\n");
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
  EXPECT_EQ(content.nodes, (NodeList{{"*", 1}, {"a", 1}, {"ab", 2}, {"ab", 3}, {"b", 1}}));
  EXPECT_EQ(content.links, (LinkList{{"*", "a", 0.05f}, {"a", "b", 0.0975f}}));
  EXPECT_EQ(content.families, (FamilyList{{"*a", "3ab", 0.333333f}, {"3ab", "*a", 0.2f}}));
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
    EXPECT_EQ(content.nodes, reference.nodes);
    EXPECT_EQ(content.links, reference.links);
    EXPECT_EQ(content.families, reference.families);
  }
}

TEST(ReadNetworkFile, CountsAndTheWordAfterTheFamilyCountAreNotChecked) {
  const NetworkFileContent content =
      readNetworkFile("Items: many\nx 1\ny 3\nLinks: 99\nFamily: 7.5e2 whatever\n3y *y 0.5\n");
  EXPECT_FALSE(content.damage.has_value());
  EXPECT_EQ(content.sectionName, "Items:");
  EXPECT_EQ(content.nodes.size(), 2u);
  EXPECT_EQ(content.links.size(), 0u);
  EXPECT_EQ(content.families, (FamilyList{{"3y", "*y", 0.5f}}));
}

TEST(ReadNetworkFile, LastFamilyWithoutLineEndIsKept) {
  const NetworkFileContent content = readNetworkFile("Nodes: 0\nLinks: 0\nFamily: 2 end\nab 3ab 0.5\n3ab ab 0.2");
  EXPECT_FALSE(content.damage.has_value());
  EXPECT_EQ(content.families, (FamilyList{{"ab", "3ab", 0.5f}, {"3ab", "ab", 0.2f}}));
}

TEST(ReadNetworkFile, MarkersAreWholeTokensOnly) {
  // "Links:x" and "links:" are node texts; "Family:" as a link's target text
  // ends nothing.
  const NetworkFileContent content =
      readNetworkFile("Nodes: 2\nLinks:x 1\nlinks: 2\nLinks: 1\na 0.5 Family:\nFamily: 0 end\n");
  EXPECT_FALSE(content.damage.has_value());
  EXPECT_EQ(content.nodes, (NodeList{{"Links:x", 1}, {"links:", 2}}));
  EXPECT_EQ(content.links, (LinkList{{"a", "Family:", 0.5f}}));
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
    EXPECT_EQ(content.nodes.size(), c.nodes);
    EXPECT_EQ(content.links.size(), c.links);
    EXPECT_EQ(content.families.size(), c.families);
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
  ASSERT_EQ(content.families.size(), 1u);
  EXPECT_EQ(content.families[0].weight(), 0.0f);  // "0." of "0.5"
}

TEST(ReadNetworkFile, ReadsBackWhatTheWriterWrote) {
  const LearntNetwork learnt = learnText("cat*car*abcdefghijklmnopq*a*\n");
  std::ostringstream file;
  writeNetwork(file, learnt.nodes, learnt.links, learnt.families);
  const NetworkFileContent content = readNetworkFile(file.str());
  EXPECT_FALSE(content.damage.has_value());
  EXPECT_EQ(content.nodes, learnt.nodes);
  ASSERT_EQ(content.links.size(), learnt.links.size());
  ASSERT_EQ(content.families.size(), learnt.families.size());
  // Weights travel with six significant digits.
  auto close = [](float read, float written) { return std::abs(read - written) <= 1e-6f * std::abs(written); };
  for (std::size_t i = 0; i < learnt.links.size(); ++i) {
    EXPECT_EQ(content.links[i].from(), learnt.links[i].from());
    EXPECT_EQ(content.links[i].to(), learnt.links[i].to());
    EXPECT_TRUE(close(content.links[i].weight(), learnt.links[i].weight()));
  }
  for (std::size_t i = 0; i < learnt.families.size(); ++i) {
    EXPECT_EQ(content.families[i].from(), learnt.families[i].from());
    EXPECT_EQ(content.families[i].to(), learnt.families[i].to());
    EXPECT_TRUE(close(content.families[i].weight(), learnt.families[i].weight()));
  }
}

TEST(ReadNetworkFile, MangledFilesGiveConsistentResults) {
  // Random edits of a good file: whatever comes out, the damage names a line
  // of the file, and an undamaged read passed both markers.
  std::mt19937 random(7);
  const std::string good = kExampleFile;
  const char pieces[] = {' ', '\n', '\r', 'x', '3', '*', '.', 'e', '-', '+', '0', '9'};
  for (int round = 0; round < 20000; ++round) {
    std::string file = good;
    for (int edits = std::uniform_int_distribution<int>(1, 4)(random); edits > 0 && !file.empty(); --edits) {
      const std::size_t at = std::uniform_int_distribution<std::size_t>(0, file.size() - 1)(random);
      const char piece = pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
      switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0: file[at] = piece; break;
        case 1: file.insert(at, 1, piece); break;
        case 2: file.erase(at, 1); break;
        default: file.resize(at); break;
      }
    }
    const NetworkFileContent content = readNetworkFile(file);
    const auto lines = static_cast<std::int64_t>(std::count(file.begin(), file.end(), '\n')) +
                       (file.empty() || file.back() != '\n' ? 1 : 0);
    if (content.damage) {
      ASSERT_GE(content.damage->line, 1) << file;
      ASSERT_LE(content.damage->line, lines) << file;
    } else {
      ASSERT_TRUE(content.linksReached && content.familiesReached) << file;
    }
    ASSERT_TRUE(content.linksReached || content.links.empty()) << file;
    ASSERT_TRUE(content.familiesReached || content.families.empty()) << file;
  }
}

// ---- Loading into the stores ---------------------------------------------

class LoadNetwork : public ::testing::Test {
 protected:
  void SetUp() override { installNetwork({}, {}, {}); }
  void TearDown() override { installNetwork({}, {}, {}); }

  // Loads `file` as Network.txt and returns the console output.
  std::string load(const std::string& file) {
    dir_.write(msg::kNetworkFile, file);
    return loadInPlace();
  }
  std::string loadInPlace() {
    WorkingDirectory inDir(dir_.path());
    ConsoleCapture console;
    loadNetwork();
    return console.text();
  }

  ScratchDir dir_;
};

TEST_F(LoadNetwork, ExampleFileReport) {
  EXPECT_EQ(load(kExampleFile),
            "Loading Nodes:\nLoading Links:\nLoading Family:\nDone Loading.\n\n"
            "Nodes: 5\nLinks: 2\nFamily: 2\nWords: 1\n");
  EXPECT_EQ(networkNodes.size(), 5u);
  EXPECT_EQ(networkLinks.size(), 2u);
  EXPECT_EQ(networkFamilies, (FamilyList{{"*a", "3ab", 0.333333f}, {"3ab", "*a", 0.2f}}));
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
    installNetwork({}, {}, {});
    EXPECT_EQ(load(file), report);
  }
}

TEST_F(LoadNetwork, KeepsFileOrderOfAnUnsortedFile) {
  load("Nodes: 3\nb 1\na 3\na 1\nLinks: 2\nb 0.5 a\na 0.25 b\nFamily: 2 end\n3a a 0.2\n*a 3a 0.5\n");
  EXPECT_EQ(networkNodes, (NodeList{{"b", 1}, {"a", 3}, {"a", 1}}));
  EXPECT_EQ(networkLinks, (LinkList{{"b", "a", 0.5f}, {"a", "b", 0.25f}}));
  EXPECT_EQ(networkFamilies, (FamilyList{{"3a", "a", 0.2f}, {"*a", "3a", 0.5f}}));
}

TEST_F(LoadNetwork, AppendsToWhatTheStoresHold) {
  installNetwork({{"z", 3}}, {{"z", "z", 0.5f}}, {});
  EXPECT_EQ(load(kExampleFile),
            "Loading Nodes:\nLoading Links:\nLoading Family:\nDone Loading.\n\n"
            "Nodes: 6\nLinks: 3\nFamily: 2\nWords: 2\n");
  EXPECT_EQ(networkNodes.front(), Node("z", 3));
  EXPECT_EQ(networkNodes.back(), Node("b", 1));
}

TEST_F(LoadNetwork, MissingFileWritesOnlyTheMessage) {
  EXPECT_EQ(loadInPlace(), msg::kCannotOpenInput);
  EXPECT_TRUE(networkNodes.empty());
}

TEST_F(LoadNetwork, DirectoryInPlaceOfTheFileCannotBeOpened) {
  std::filesystem::create_directory(dir_.file(msg::kNetworkFile));
  EXPECT_EQ(loadInPlace(), msg::kCannotOpenInput);
  EXPECT_TRUE(networkNodes.empty());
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
    installNetwork({}, {}, {});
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
