// Writing the network file: layout, weight texts, records the file cannot
// carry, and the outcomes of saveNetwork.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/console.h"
#include "netfile/network_writer.h"
#include "netfile/weight_format.h"
#include "support/program_run.h"

namespace pairnet {
namespace {
using testing_support::ScratchDir;

std::string written(const NodeList& nodes, const LinkList& links, const FamilyList& families) {
  std::ostringstream out;
  writeNetwork(out, nodes, links, families);
  return out.str();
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
  const WrittenCounts counts = countWritten(nodes, links, families);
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
