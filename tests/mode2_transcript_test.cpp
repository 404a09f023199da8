// Mode 2, the console dialogue, run as the built program.
#include <gtest/gtest.h>

#include <string>

#include "support/cat_car_network.h"
#include "support/program_run.h"

namespace pairnet {
namespace {
using namespace testing_support;

// Printed before each read, so an expected transcript closes with one more prompt than it has
// answered words, even when the input simply ends.
const std::string kWordPrompt = "\nPlease enter a word (| to exit):\n";

std::string answer(const std::string& word) { return "\nAnswer: " + word + "\n"; }

// What mode 2 writes on the cat*car* network before its first prompt.
std::string opening() { return std::string(kModePrompt) + kCatCarLoadReport; }

// Each call gets a fresh directory holding only the network, so no run sees files of an earlier
// one. The input must begin with the mode choice "2".
ProgramRun runOnCatCar(const std::string& input) {
  ScratchDir dir;
  dir.write("Network.txt", kCatCarNetwork);
  return runProgram(dir, input);
}

TEST(Mode2Transcript, TheRoadOfCatOnTheNetworkLearntFromCatCar) {
  ScratchDir dir;
  dir.write("Text.txt", "cat*car*");
  runProgram(dir, "1\n");
  // The network the other tests write by hand is the one mode 1 learns.
  ASSERT_EQ(dir.read("Network.txt"), kCatCarNetwork);
  // No exit word follows "cat", so the second prompt meets the end of the input.
  const ProgramRun run = runProgram(dir, "2\ncat\n");
  EXPECT_EQ(run.output, opening() + kWordPrompt + kResolveCat + answer("cat") + kWordPrompt);
  // A normal end also exits with 1; the status does not tell success from failure.
  EXPECT_EQ(run.exitStatus, 1);
}

TEST(Mode2Transcript, AWordGoesThroughPredictionsAndNewWordsToItsAnswer) {
  const ProgramRun run = runOnCatCar("2\nct\n|\n");
  EXPECT_EQ(run.output, opening() + kWordPrompt + kResolveCt + answer("cat") + kWordPrompt);
}

TEST(Mode2Transcript, TheExitWordIsAnyWordBeginningWithABar) {
  for (const char* exitWord : {"|", "|abc", "||"}) {
    SCOPED_TRACE(exitWord);
    // The "cat" after the exit word would add a resolution and another prompt if the dialogue read
    // on.
    const ProgramRun run = runOnCatCar(std::string("2\n") + exitWord + "\ncat\n");
    EXPECT_EQ(run.output, opening() + kWordPrompt);
    EXPECT_EQ(run.exitStatus, 1);
  }
}

TEST(Mode2Transcript, ABarLaterInTheWordIsJustACharacter) {
  const ProgramRun run = runOnCatCar("2\nabc|\n|abc\n");
  // "abc|" gets a full turn and the answer "^"; only "|abc" ends the dialogue, at the second
  // prompt.
  EXPECT_EQ(run.output, opening() + kWordPrompt + kResolveAbcBar + answer("^") + kWordPrompt);
}

TEST(Mode2Transcript, WordsAreReadOneAtATimeWhateverTheLines) {
  // Blank lines are skipped without a new prompt; two words on one line are
  // two turns.
  const ProgramRun run = runOnCatCar("2\n\n\n  cat cot\n\n|\n");
  // Three prompts for three words read: "cat", "cot" and "|".
  EXPECT_EQ(run.output, opening() + kWordPrompt + kResolveCat + answer("cat") + kWordPrompt +
                            kResolveCot + answer("cat") + kWordPrompt);
}

TEST(Mode2Transcript, TheEndOfTheInputEndsTheDialogueLikeTheExitWord) {
  for (const char* input : {"2\ncot", "2\ncot\n", "2\ncot\n   \n"}) {
    SCOPED_TRACE(input);
    const ProgramRun run = runOnCatCar(input);
    EXPECT_EQ(run.output, opening() + kWordPrompt + kResolveCot + answer("cat") + kWordPrompt);
    EXPECT_EQ(run.exitStatus, 1);
  }
}

TEST(Mode2Transcript, WithoutANetworkTheDialogueGoesOnWithAnEmptyOne) {
  ScratchDir dir;
  const ProgramRun run = runProgram(dir, "2\nab\n");
  // The open error takes the place of the load report, and "ab" still gets its turn: no
  // predictions, certainty 0, answer "^".
  EXPECT_EQ(run.output, std::string(kModePrompt) + "Cannot open input file.\n" + kWordPrompt +
                            "..\nRecognized: * a b * \n\n\nCertainty: 0\n"
                            "\n\nPredictions: \n\n" +
                            answer("^") + kWordPrompt);
}

}  // namespace
}  // namespace pairnet
