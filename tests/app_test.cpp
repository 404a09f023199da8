// The mode menu, run as the built program.
#include <gtest/gtest.h>

#include "support/program_run.h"

namespace pairnet {
namespace {
using testing_support::runProgram;
using testing_support::ScratchDir;
using testing_support::Stdin;

// Compared with the whole output, line end included, so one extra byte printed before or after it
// fails a test.
constexpr const char* kPrompt = "Enter 1 to create, 2 to use in command line, 3 to use with file.\n";

// The inputs cover a number that is no mode, no number at all, and one of 30 digits, too large for
// a 64-bit integer; "9x" counts as 9.
TEST(Menu, ChoicesThatRunNoModePrintOnlyThePromptAndExitWithOne) {
  const char* inputs[] = {"4\n", "0\n", "-1\n", "abc\n", "", "   \n\n",
                          "123456789012345678901234567890\n", "+\n", "9x\n"};
  for (const char* input : inputs) {
    SCOPED_TRACE(std::string("stdin: ") + input);
    ScratchDir dir;
    const auto run = runProgram(dir, input);
    EXPECT_EQ(run.output, kPrompt);
    EXPECT_EQ(run.exitStatus, 1);
  }
}

TEST(Menu, ClosedStandardInputRunsNoMode) {
  ScratchDir dir;
  const auto run = runProgram(dir, "", Stdin::kClosed);
  EXPECT_EQ(run.output, kPrompt);
  EXPECT_EQ(run.exitStatus, 1);
}

// Leading white space, a plus sign and zeros are accepted, and reading stops at the first
// character that is no digit: "1x" and "1 2 3" both choose 1.
TEST(Menu, ReadsTheChoiceAsAnIntegerAndRunsMode1) {
  // With no "Text.txt", mode 1 shows that it ran by its one message.
  const char* inputs[] = {"1", "1\n", "1x\n", "  1", "\n\t 1\n", "+1\n", "01\n", "1 2 3\n",
                          "000000000000000000000000000001\n"};  // 30 digits, still 1
  for (const char* input : inputs) {
    SCOPED_TRACE(testing::PrintToString(std::string(input)));
    ScratchDir dir;
    const auto run = runProgram(dir, input);
    EXPECT_EQ(run.output, std::string(kPrompt) + "Cannot open input file.\n");
    EXPECT_EQ(run.exitStatus, 1);
  }
}

TEST(Menu, ChoicesTwoAndThreeDoNotRunMode1) {
  const char* inputs[] = {"2\n", "  3", "3x\n", "2 1\n"};
  for (const char* input : inputs) {
    SCOPED_TRACE(testing::PrintToString(std::string(input)));
    ScratchDir dir;
    // Gives mode 1 something to learn; without it, a wrongly started mode 1 would print no
    // "Working" and the checks below would pass.
    dir.write("Text.txt", "cat*");
    const auto run = runProgram(dir, input);
    // Searching back from position 0 makes this a prefix test; what follows the prompt is left
    // open.
    EXPECT_EQ(run.output.rfind(kPrompt, 0), 0u);
    EXPECT_EQ(run.output.find("Working"), std::string::npos);
    EXPECT_FALSE(dir.exists("Network.txt"));
    EXPECT_EQ(run.exitStatus, 1);
  }
}

}  // namespace
}  // namespace pairnet
