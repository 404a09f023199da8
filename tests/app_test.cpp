// The mode menu, run as the built program.
#include <gtest/gtest.h>

#include "support/program_run.h"

namespace pairnet {
namespace {
using testing_support::runProgram;
using testing_support::ScratchDir;
using testing_support::Stdin;

constexpr const char* kPrompt = "Enter 1 to create, 2 to use in command line, 3 to use with file.\n";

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

}  // namespace
}  // namespace pairnet
