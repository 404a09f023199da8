// The menu program killed while it writes its output: "Network.txt" (mode 1)
// and "Recognized.txt" (mode 3) hold either what they held before or the
// whole new content, whenever the kill comes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "support/program_run.h"

namespace pairnet {
namespace {
using testing_support::runProgram;
using testing_support::ScratchDir;
using Clock = std::chrono::steady_clock;

// Starts pairnet in `dir` with `choice` as its standard input and its output
// discarded, and kills it after `delay` (unless it ended before); with no
// delay it lets it end by itself.
void runAndKill(const ScratchDir& dir, const char* choice, std::optional<std::chrono::microseconds> delay) {
  int input[2];
  if (::pipe(input) != 0) return;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(input[0], 0);
    ::close(input[0]);
    ::close(input[1]);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
    ::execl(PAIRNET_BINARY, PAIRNET_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(input[0]);
  const std::string text = choice;
  [[maybe_unused]] const auto written = ::write(input[1], text.data(), text.size());
  ::close(input[1]);
  int status = 0;
  if (delay) {
    std::this_thread::sleep_for(*delay);
    if (::waitpid(child, &status, WNOHANG) == child) return;
    ::kill(child, SIGKILL);
  }
  ::waitpid(child, &status, 0);
}

// Kills the run at moments spread over its normal duration, checks `file`
// every time, and lets a last run end by itself.
void expectOldOrNew(ScratchDir& dir, const char* choice, const std::string& file, const std::string& old) {
  dir.write(file, old);
  const auto start = Clock::now();
  ASSERT_EQ(runProgram(dir, choice).exitStatus, 1);
  const auto normal = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  const std::string fresh = dir.read(file);
  ASSERT_NE(fresh, old);

  constexpr int kKills = 16;
  for (int run = 0; run <= kKills; ++run) {
    dir.write(file, old);
    // The first kill comes at once; a loaded machine may stretch a run, so
    // the last one is not killed at all.
    std::optional<std::chrono::microseconds> delay;
    if (run < kKills) delay = normal * run / kKills;
    runAndKill(dir, choice, delay);
    const std::string now = dir.read(file);
    ASSERT_TRUE(now == old || now == fresh) << "run " << run << ": " << file << " holds " << now.size()
                                            << " bytes, neither the old " << old.size() << " nor the new "
                                            << fresh.size();
    if (run == 0) {
      EXPECT_EQ(now, old);
    }
    if (run == kKills) {
      EXPECT_EQ(now, fresh);
    }
  }
}

std::string randomWords(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::string text;
  for (int i = 0; i < count; ++i) {
    const int length = 4 + static_cast<int>(random() % 8);
    for (int j = 0; j < length; ++j) text += static_cast<char>('a' + random() % 26);
    text += "*\n";
  }
  return text;
}

TEST(KilledWriter, NetworkFileIsOldOrNewWhole) {
  ScratchDir dir;
  dir.write("Text.txt", randomWords(60000, 1));
  expectOldOrNew(dir, "1\n", "Network.txt", "Nodes: 1\nold 3\nLinks: 0\nFamily: 0 end\n");
}

TEST(KilledWriter, AnswersFileIsOldOrNewWhole) {
  ScratchDir dir;
  dir.write("Text.txt", randomWords(2000, 2));
  ASSERT_EQ(runProgram(dir, "1\n").exitStatus, 1);
  dir.write("2bRecognized.txt", randomWords(300, 3));
  expectOldOrNew(dir, "3\n", "Recognized.txt", "old answers ");
}

}  // namespace
}  // namespace pairnet
