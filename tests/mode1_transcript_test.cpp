// Mode 1 as a user runs it: the built program in an empty working directory,
// the training text in "Text.txt", the choice 1 on standard input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/program_run.h"

namespace pairnet {
namespace {
using testing_support::readSourceFile;
using testing_support::runProgram;
using testing_support::ScratchDir;

constexpr const char* kPrompt =
    "Enter 1 to create, 2 to use in command line, 3 to use with file.\n";
constexpr const char* kWorked = "Yes! Yes! I worked!\n";

std::string dots(std::size_t count) { return std::string(count, '.'); }

TEST(Mode1, WorkedExampleOfOneLine) {
  ScratchDir dir;
  dir.write("Text.txt", "*ab*c*");
  const auto run = runProgram(dir, "1\n");
  EXPECT_EQ(run.exitStatus, 1);
  // The empty word before the first "*" is learnt (13 dots) but left out of
  // the file, which cannot carry an empty text.
  EXPECT_EQ(run.output, std::string(kPrompt) + "Working.||" + dots(13) +
                            "\nNodes: 12\nLinks: 9\nFamily: 12\nLeft out: 1\n" + kWorked);
  EXPECT_EQ(dir.read("Network.txt"),
            "Nodes: 12\n"
            "* 1\n** 2\n*a 2\n*c 2\na 1\nab 2\nab 3\nb 1\nb* 2\nc 1\nc 3\nc* 2\n"
            "Links: 9\n"
            "* 0.05 *\n* 0.05 a\n* 0.05 ab\n* 0.05 c\n* 0.05 c*\n"
            "a 0.05 b\na 0.05 b*\nb 0.05 *\nc 0.05 *\n"
            "Family: 12 end\n"
            "** 3 0.2\n*a 3ab 0.333333\n*c 3c 0.5\n3 ** 0.2\n3ab *a 0.2\n3ab ab 0.2\n"
            "3ab b* 0.2\n3c *c 0.2\n3c c* 0.2\nab 3ab 0.333333\nb* 3ab 0.333333\nc* 3c 0.5\n");
}

TEST(Mode1, TwoLinesReinforceLinks) {
  ScratchDir dir;
  dir.write("Text.txt", "*a*cat*a*\n*a*");
  const auto run = runProgram(dir, "1");
  EXPECT_EQ(run.output, std::string(kPrompt) + "Working..||" + dots(14) +
                            "\nNodes: 13\nLinks: 11\nFamily: 14\nLeft out: 1\n" + kWorked);
  EXPECT_EQ(dir.read("Network.txt"),
            "Nodes: 13\n"
            "* 1\n** 2\n*a 2\n*c 2\na 1\na 3\na* 2\nat 2\nc 1\nca 2\ncat 3\nt 1\nt* 2\n"
            "Links: 11\n"
            "* 0.0975 *\n* 0.142625 a\n* 0.142625 a*\n* 0.05 c\n* 0.05 ca\n"
            "a 0.142625 *\na 0.05 t\na 0.05 t*\nc 0.05 a\nc 0.05 at\nt 0.05 *\n"
            "Family: 14 end\n"
            "** 3 0.2\n*a 3a 0.5\n*c 3cat 0.25\n3 ** 0.2\n3a *a 0.2\n3a a* 0.2\n"
            "3cat *c 0.2\n3cat at 0.2\n3cat ca 0.2\n3cat t* 0.2\n"
            "a* 3a 0.5\nat 3cat 0.25\nca 3cat 0.25\nt* 3cat 0.25\n");
}

TEST(Mode1, EmptyTrainingText) {
  ScratchDir dir;
  dir.write("Text.txt", "");
  const auto run = runProgram(dir, "1\n");
  EXPECT_EQ(run.output,
            std::string(kPrompt) + "Working.||.\nNodes: 1\nLinks: 0\nFamily: 0\n" + kWorked);
  EXPECT_EQ(dir.read("Network.txt"), "Nodes: 1\n* 1\nLinks: 0\nFamily: 0 end\n");
}

TEST(Mode1, TextWithoutBlanksOrDoubleMarkersLeavesNothingOut) {
  ScratchDir dir;
  dir.write("Text.txt", "ab*\nc*\n");
  const auto run = runProgram(dir, "1\n");
  // Three reads: the final line feed gives one more, empty line.
  EXPECT_EQ(run.output.substr(0, run.output.find('|')), std::string(kPrompt) + "Working...");
  EXPECT_EQ(run.output.find("Left out"), std::string::npos);
  EXPECT_NE(run.output.find(kWorked), std::string::npos);
}

TEST(Mode1, BlanksAndTheEmptyWordAreLeftOutAndCounted) {
  ScratchDir dir;
  dir.write("Text.txt", "*cat*dog*\nhot dog*");
  const auto run = runProgram(dir, "1\n");
  const std::string file = dir.read("Network.txt");
  // Left out: 5 nodes (the empty word; the letter " ", the pairs "t ", " d",
  // the word "hot dog"), 5 links (to " ", "t ", " d"; from " " to "d" and
  // "do") and the 16 families of "hot dog", whose key holds a blank.
  EXPECT_NE(run.output.find("\nLeft out: 26\n" + std::string(kWorked)), std::string::npos);
  EXPECT_EQ(file.find(" 3\n"), file.find("cat 3\n") + 3);  // no line " 3" of an empty word
  EXPECT_EQ(file.find("hot"), std::string::npos);
  EXPECT_EQ(file.find("  "), std::string::npos);
  EXPECT_EQ(file.find("\n "), std::string::npos);
}

TEST(Mode1, CarriageReturnsBeforeLineFeedsAreNotLearnt) {
  ScratchDir unix;
  unix.write("Text.txt", "cat*\ndog*\n");
  ScratchDir windows;
  windows.write("Text.txt", "cat*\r\ndog*\r\n");
  const auto unixRun = runProgram(unix, "1\n");
  const auto windowsRun = runProgram(windows, "1\n");
  EXPECT_EQ(windowsRun.output, unixRun.output);
  EXPECT_EQ(windows.read("Network.txt"), unix.read("Network.txt"));
  EXPECT_EQ(unix.read("Network.txt").find('\r'), std::string::npos);
}

TEST(Mode1, FinalCarriageReturnWithoutLineFeedIsACharacter) {
  ScratchDir dir;
  dir.write("Text.txt", "cat*\r");
  const auto run = runProgram(dir, "1\n");
  // Learnt: the letter "\r", the pair "*\r" and the link "*" -> "\r"; all
  // three are left out of the file, which could not read them back.
  EXPECT_NE(run.output.find("\nLeft out: 3\n"), std::string::npos);
  EXPECT_EQ(dir.read("Network.txt").find('\r'), std::string::npos);
}

TEST(Mode1, MissingTrainingText) {
  ScratchDir dir;
  const auto run = runProgram(dir, "1\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.output, std::string(kPrompt) + "Cannot open input file.\n");
  EXPECT_FALSE(dir.exists("Network.txt"));
}

TEST(Mode1, DirectoryInPlaceOfTheTrainingText) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.file("Text.txt"));
  dir.write("Network.txt", "earlier network");
  const auto run = runProgram(dir, "1\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.output, std::string(kPrompt) + "Cannot open input file.\n");
  EXPECT_EQ(dir.read("Network.txt"), "earlier network");
}

TEST(Mode1, DirectoryInPlaceOfTheNetworkFile) {
  ScratchDir dir;
  dir.write("Text.txt", "ab*");
  std::filesystem::create_directory(dir.file("Network.txt"));
  const auto run = runProgram(dir, "1\n");
  EXPECT_EQ(run.exitStatus, 1);
  // Nodes "*", "*a", "a", "ab", "ab" (word), "b", "b*".
  EXPECT_EQ(run.output,
            std::string(kPrompt) + "Working.||" + dots(7) + "Cannot open output file.\n");
}

TEST(Mode1, NetworkFileThatCannotBeWritten) {
  ScratchDir dir;
  dir.write("Text.txt", "ab*");
  std::filesystem::create_symlink("/dev/full", dir.file("Network.txt"));
  const auto run = runProgram(dir, "1\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.output, std::string(kPrompt) + "Working.||" + dots(7) +
                            "\nNodes: 7\nLinks: 5\nFamily: 6\nCannot write output file.\n");
}

TEST(Mode1, BundledExampleLearnsWithoutLeavingAnythingOut) {
  ScratchDir dir;
  const std::string text = readSourceFile("examples/Text.txt");
  dir.write("Text.txt", text);
  const auto run = runProgram(dir, "1\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.output.find("Left out"), std::string::npos);
  ASSERT_GE(run.output.size(), std::string(kWorked).size());
  EXPECT_EQ(run.output.substr(run.output.size() - std::string(kWorked).size()), kWorked);
  const std::string file = dir.read("Network.txt");
  EXPECT_EQ(file.rfind("Nodes: ", 0), 0u);
  EXPECT_NE(file.find("\nthe 3\n"), std::string::npos);
  EXPECT_NE(file.find("\n3the th 0.2\n"), std::string::npos);
  EXPECT_NE(file.find("\nth 3the 0.25\n"), std::string::npos);
}

}  // namespace
}  // namespace pairnet
