// Mode 3, the batch run, run as the built program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/cat_car_network.h"
#include "support/program_run.h"

namespace pairnet {
namespace {
using namespace testing_support;
namespace fs = std::filesystem;

// The console block of one word of the batch.
std::string wordBlock(const std::string& word, const std::string& resolution,
                      const std::string& answer) {
  // The word frames its resolution: for "ct" answered by "cat" the block starts with "Current
  // Word: ct" and closes with "ct : cat" and a blank line.
  return "\nCurrent Word: " + word + "\n" + resolution + "\n" + word + " : " + answer + "\n\n";
}

std::string opening() { return std::string(kModePrompt) + kCatCarLoadReport; }

// GoogleTest builds a new fixture for each test, so tests share no directory; repeated runs inside
// one test do, and see the files left there.
class Mode3Transcript : public ::testing::Test {
 protected:
  void SetUp() override { dir.write("Network.txt", kCatCarNetwork); }
  // Standard input carries only the mode choice; the words come from "2bRecognized.txt", which
  // each test sets up itself.
  ProgramRun run() { return runProgram(dir, "3\n"); }
  ScratchDir dir;
};

TEST_F(Mode3Transcript, ResolvesEveryWordInReadingOrderWhateverTheLines) {
  // Several words to a line, blank lines, and a last word without a line end.
  dir.write("2bRecognized.txt", "ct cot\n\n  abc|\ncat");
  const ProgramRun result = run();
  EXPECT_EQ(result.output, opening() + wordBlock("ct", kResolveCt, "cat") +
                               wordBlock("cot", kResolveCot, "cat") +
                               wordBlock("abc|", kResolveAbcBar, "^") +
                               wordBlock("cat", kResolveCat, "cat") + "Done!\n");
  EXPECT_EQ(result.exitStatus, 1);
  // One answer per word in input order, each followed by a space, the last included; the line
  // breaks of the input are not carried over.
  EXPECT_EQ(dir.read("Recognized.txt"), "cat cat ^ cat ");
}

TEST_F(Mode3Transcript, AnInputWithoutWordsGivesAnEmptyOutputFile) {
  for (const char* input : {"", " \n\t\n"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(input)));
    // Written again on each pass because the run before emptied it; without old content the test
    // could not show that the file is replaced.
    dir.write("Recognized.txt", "old answers ");
    dir.write("2bRecognized.txt", input);
    const ProgramRun result = run();
    EXPECT_EQ(result.output, opening() + "Done!\n");
    // Checked apart from the content, so that a missing file is not taken for an empty one.
    EXPECT_TRUE(dir.exists("Recognized.txt"));
    EXPECT_EQ(dir.read("Recognized.txt"), "");
  }
}

TEST_F(Mode3Transcript, AnInputFileThatCannotBeOpenedLeavesTheOutputAlone) {
  // Missing, then a directory in its place.
  EXPECT_EQ(run().output, opening() + "Cannot open input file.\n");
  EXPECT_FALSE(dir.exists("Recognized.txt"));
  // Same directory as the first run, now with an entry of that name that exists but cannot be read
  // as a file.
  fs::create_directory(dir.file("2bRecognized.txt"));
  dir.write("Recognized.txt", "kept ");
  const ProgramRun result = run();
  EXPECT_EQ(result.output, opening() + "Cannot open input file.\n");
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(dir.read("Recognized.txt"), "kept ");
}

TEST_F(Mode3Transcript, AnOutputFileThatCannotBeOpenedIsReported) {
  dir.write("2bRecognized.txt", "cat\n");
  fs::create_directory(dir.file("Recognized.txt"));
  const ProgramRun result = run();
  // No word block comes before the message: the output file is opened before the first word is
  // resolved.
  EXPECT_EQ(result.output, opening() + "Cannot open output file.\n");
  EXPECT_TRUE(fs::is_directory(dir.file("Recognized.txt")));
  EXPECT_TRUE(fs::is_empty(dir.file("Recognized.txt")));
}

TEST_F(Mode3Transcript, AFailedWriteIsReportedInsteadOfDone) {
  dir.write("2bRecognized.txt", "cat\n");
  // Opening /dev/full succeeds and writing to it fails for lack of space, so this reaches the
  // write error and not the open error above.
  fs::create_symlink("/dev/full", dir.file("Recognized.txt"));
  const ProgramRun result = run();
  EXPECT_EQ(result.output,
            opening() + wordBlock("cat", kResolveCat, "cat") + "Cannot write output file.\n");
  // Same status as a successful batch; only the last console line tells the two apart.
  EXPECT_EQ(result.exitStatus, 1);
}

// A plain TEST, since the fixture's SetUp would write the network that must be absent here.
TEST(Mode3WithoutNetwork, GoesOnWithAnEmptyNetwork) {
  ScratchDir dir;
  dir.write("2bRecognized.txt", "ab");
  const ProgramRun result = runProgram(dir, "3\n");
  // This open error is about "Network.txt"; a missing word file gives the same text, but then no
  // word block and no "Done!" follow.
  EXPECT_EQ(result.output, std::string(kModePrompt) + "Cannot open input file.\n" +
                               wordBlock("ab",
                                         "..\nRecognized: * a b * \n\n\nCertainty: 0\n"
                                         "\n\nPredictions: \n\n",
                                         "^") +
                               "Done!\n");
  EXPECT_EQ(dir.read("Recognized.txt"), "^ ");
}

}  // namespace
}  // namespace pairnet
