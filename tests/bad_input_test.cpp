// Bad input, run as the built program: files that are missing, cannot be
// opened or are something else than a file; training texts and network files
// with unusual bytes, odd line ends and very large pieces.  Every case must
// end with the program's own message or a normal run, never a crash, a hang
// or a lost file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/messages.h"
#include "support/program_run.h"

namespace pairnet {
namespace {
namespace fs = std::filesystem;
using testing_support::ProgramRun;
using testing_support::runProgram;
using testing_support::ScratchDir;

const std::string kPrompt(msg::kModePrompt);
const std::string kCannotOpenInput(msg::kCannotOpenInput);
const std::string kCannotOpenOutput(msg::kCannotOpenOutput);
const std::string kWorked(msg::kWorked);

std::string dots(std::size_t count) { return std::string(count, '.'); }

// The load report in a use mode's output: from its first "Loading " to its
// "Words: N" line; empty when there is none.
std::string loadReportOf(const std::string& output) {
  const std::size_t start = output.find("Loading ");
  const std::size_t words = output.find("\nWords: ", start);
  if (start == std::string::npos || words == std::string::npos) return "";
  return output.substr(start, output.find('\n', words + 1) + 1 - start);
}

// The count lines that mode 1 writes ("Nodes: N\nLinks: N\nFamily: N\n").
std::string countLinesOf(const std::string& mode1Output) {
  const std::size_t start = mode1Output.find("\nNodes: ");
  const std::size_t family = mode1Output.find("\nFamily: ", start);
  if (start == std::string::npos || family == std::string::npos) return "";
  return mode1Output.substr(start + 1, mode1Output.find('\n', family + 1) - start);
}

// ---- Files that cannot be used ---------------------------------------------

enum class Fault { kMissing, kDirectory, kSymlinkLoop };

const char* nameOf(Fault fault) {
  switch (fault) {
    case Fault::kMissing: return "missing";
    case Fault::kDirectory: return "a directory";
    case Fault::kSymlinkLoop: return "a symbolic link to itself";
  }
  return "";
}

// Puts `fault` in place of the file `name`.  A symbolic link that points to
// itself exists but cannot be opened, for root as well.
void makeFault(const ScratchDir& dir, const std::string& name, Fault fault) {
  fs::remove_all(dir.file(name));
  switch (fault) {
    case Fault::kMissing: break;
    case Fault::kDirectory: fs::create_directory(dir.file(name)); break;
    case Fault::kSymlinkLoop: fs::create_symlink(name, dir.file(name)); break;
  }
}

// The fault is still there, untouched: nothing replaced it with a file.
void expectFaultKept(const ScratchDir& dir, const std::string& name, Fault fault) {
  const fs::file_status status = fs::symlink_status(dir.file(name));
  switch (fault) {
    case Fault::kMissing: EXPECT_FALSE(fs::exists(status)) << name; break;
    case Fault::kDirectory: EXPECT_TRUE(fs::is_directory(status)) << name; break;
    case Fault::kSymlinkLoop: EXPECT_TRUE(fs::is_symlink(status)) << name; break;
  }
}

constexpr Fault kFaults[] = {Fault::kMissing, Fault::kDirectory, Fault::kSymlinkLoop};

// A working directory in which every mode runs normally.
void writeGoodFiles(const ScratchDir& dir) {
  dir.write(msg::kTrainingFile, "ab*");
  dir.write(msg::kNetworkFile, "Nodes: 1\nab 3\nLinks: 0\nFamily: 0 end\n");
  dir.write(msg::kBatchInputFile, "ab\n");
  dir.write(msg::kBatchOutputFile, "earlier answers");
}

// Mode 1 over "ab*": seven nodes, five links, six families.
const std::string kMode1Learnt = kPrompt + "Working.||" + dots(7);
const std::string kMode1Counts = "\nNodes: 7\nLinks: 5\nFamily: 6\n";

TEST(FileFaults, TrainingTextInMode1) {
  for (const Fault fault : kFaults) {
    SCOPED_TRACE(nameOf(fault));
    ScratchDir dir;
    writeGoodFiles(dir);
    makeFault(dir, msg::kTrainingFile, fault);
    const ProgramRun run = runProgram(dir, "1\n");
    EXPECT_EQ(run.output, kPrompt + kCannotOpenInput);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(dir.read(msg::kNetworkFile), "Nodes: 1\nab 3\nLinks: 0\nFamily: 0 end\n");
    expectFaultKept(dir, msg::kTrainingFile, fault);
  }
}

TEST(FileFaults, NetworkFileInMode1) {
  for (const Fault fault : {Fault::kDirectory, Fault::kSymlinkLoop}) {
    SCOPED_TRACE(nameOf(fault));
    ScratchDir dir;
    writeGoodFiles(dir);
    makeFault(dir, msg::kNetworkFile, fault);
    const ProgramRun run = runProgram(dir, "1\n");
    EXPECT_EQ(run.output, kMode1Learnt + kCannotOpenOutput);
    EXPECT_EQ(run.exitStatus, 1);
    expectFaultKept(dir, msg::kNetworkFile, fault);
    EXPECT_EQ(dir.read(msg::kTrainingFile), "ab*");
  }
}

TEST(FileFaults, Mode1IgnoresTheBatchFiles) {
  for (const char* name : {msg::kBatchInputFile, msg::kBatchOutputFile}) {
    for (const Fault fault : kFaults) {
      SCOPED_TRACE(std::string(name) + " " + nameOf(fault));
      ScratchDir dir;
      writeGoodFiles(dir);
      makeFault(dir, name, fault);
      const ProgramRun run = runProgram(dir, "1\n");
      EXPECT_EQ(run.output, kMode1Learnt + kMode1Counts + kWorked);
      expectFaultKept(dir, name, fault);
    }
  }
}

TEST(FileFaults, NetworkFileInTheUseModes) {
  for (const char* mode : {"2\n", "3\n"}) {
    for (const Fault fault : kFaults) {
      SCOPED_TRACE(std::string("mode ") + mode + nameOf(fault));
      ScratchDir dir;
      writeGoodFiles(dir);
      makeFault(dir, msg::kNetworkFile, fault);
      const ProgramRun run = runProgram(dir, std::string(mode) + "|\n");
      // The load fails with its message and nothing else; the mode goes on.
      EXPECT_EQ(run.output.substr(0, kPrompt.size() + kCannotOpenInput.size()),
                kPrompt + kCannotOpenInput);
      EXPECT_EQ(loadReportOf(run.output), "");
      EXPECT_EQ(run.exitStatus, 1);
      expectFaultKept(dir, msg::kNetworkFile, fault);
    }
  }
}

// Permission bits: root reads and writes whatever they say, so where the
// tests run as root there is nothing to see and the test is skipped.
class UnreadableFile : public ::testing::Test {
 protected:
  // Writes `name` with `content` and takes every permission away.  False when
  // that does not stop this user from opening it.
  bool makeUnreadable(const std::string& name, const std::string& content) {
    dir_.write(name, content);
    fs::permissions(dir_.file(name), fs::perms::none);
    return ::access(dir_.file(name).c_str(), R_OK) != 0 && ::access(dir_.file(name).c_str(), W_OK) != 0;
  }
  void TearDown() override {
    for (const char* name : {msg::kTrainingFile, msg::kNetworkFile, msg::kBatchInputFile,
                             msg::kBatchOutputFile}) {
      std::error_code ignored;
      fs::permissions(dir_.file(name), fs::perms::owner_all, ignored);
    }
  }
  ScratchDir dir_;
};

constexpr const char* kRootSkips = "permission bits do not stop this user (root?) from opening files";

TEST_F(UnreadableFile, TrainingTextAndNetworkFileInMode1) {
  writeGoodFiles(dir_);
  if (!makeUnreadable(msg::kTrainingFile, "ab*")) GTEST_SKIP() << kRootSkips;
  EXPECT_EQ(runProgram(dir_, "1\n").output, kPrompt + kCannotOpenInput);

  fs::permissions(dir_.file(msg::kTrainingFile), fs::perms::owner_all);
  ASSERT_TRUE(makeUnreadable(msg::kNetworkFile, "earlier network"));
  EXPECT_EQ(runProgram(dir_, "1\n").output, kMode1Learnt + kCannotOpenOutput);
  fs::permissions(dir_.file(msg::kNetworkFile), fs::perms::owner_all);
  EXPECT_EQ(dir_.read(msg::kNetworkFile), "earlier network");
}

TEST_F(UnreadableFile, NetworkFileInTheUseModes) {
  writeGoodFiles(dir_);
  if (!makeUnreadable(msg::kNetworkFile, "Nodes: 0\nLinks: 0\nFamily: 0 end\n")) GTEST_SKIP() << kRootSkips;
  for (const char* mode : {"2\n", "3\n"}) {
    SCOPED_TRACE(mode);
    const ProgramRun run = runProgram(dir_, std::string(mode) + "|\n");
    EXPECT_EQ(run.output.substr(0, kPrompt.size() + kCannotOpenInput.size()), kPrompt + kCannotOpenInput);
    EXPECT_EQ(loadReportOf(run.output), "");
  }
}

// ---- Training texts ----------------------------------------------------------

// Mode 1 learns `text`; then mode 2 loads the network it wrote.
struct LearnAndLoad {
  ProgramRun learn;
  ProgramRun load;
};

LearnAndLoad learnAndLoad(const ScratchDir& dir, const std::string& text) {
  dir.write(msg::kTrainingFile, text);
  LearnAndLoad runs;
  runs.learn = runProgram(dir, "1\n");
  runs.load = runProgram(dir, "2\n|\n");
  return runs;
}

// Whatever bytes the training text holds, the network file carries them and
// loads back complete.
TEST(TrainingText, AnyByteIsLearntAndLoadsBack) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"NUL bytes", std::string("ca\0t*c\0\0r*\0*", 13)},
      {"bytes above 127", "caf\xc3\xa9*na\xc3\xafve*\xff\xfe*\x80*"},
      // White space in some 8-bit code pages, plain characters here.
      {"no-break space and next-line", "a\xa0" "b*\x85*c\xa0*"},
      {"no boundary marker at all", "abcdef\nghij"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const LearnAndLoad runs = learnAndLoad(dir, c.text);
    EXPECT_NE(runs.learn.output.find(kWorked), std::string::npos);
    EXPECT_EQ(runs.learn.output.find(msg::kLeftOut), std::string::npos);
    const std::string counts = countLinesOf(runs.learn.output);
    ASSERT_FALSE(counts.empty());
    const std::string report = loadReportOf(runs.load.output);
    EXPECT_NE(report.find("Done Loading.\n\n" + counts), std::string::npos) << report;
  }
}

TEST(TrainingText, HighBytesOrderAfterEveryAsciiText) {
  ScratchDir dir;
  dir.write(msg::kTrainingFile, "\xe9*z*");
  runProgram(dir, "1\n");
  const std::string file = dir.read(msg::kNetworkFile);
  // Unsigned byte order: "z" (0x7a) before "\xe9".
  EXPECT_LT(file.find("\nz 1\n"), file.find("\n\xe9 1\n"));
  EXPECT_LT(file.find("\nz 3\n"), file.find("\n\xe9 3\n"));
  EXPECT_LT(file.find("\n3z *z "), file.find("\n3\xe9 *\xe9 "));
}

TEST(TrainingText, OnlyBoundaryMarkers) {
  ScratchDir dir;
  const LearnAndLoad runs = learnAndLoad(dir, "*****\n**");
  // Nodes "*", "**" and the empty word, which the file cannot carry; the link
  // "*" -> "*" seen seven times; the empty word's two families.
  EXPECT_EQ(runs.learn.output,
            kPrompt + "Working..||...\nNodes: 2\nLinks: 1\nFamily: 2\nLeft out: 1\n" + kWorked);
  EXPECT_EQ(dir.read(msg::kNetworkFile),
            "Nodes: 2\n* 1\n** 2\nLinks: 1\n* 0.301663 *\nFamily: 2 end\n** 3 0.2\n3 ** 0.2\n");
  EXPECT_EQ(loadReportOf(runs.load.output),
            "Loading Nodes:\nLoading Links:\nLoading Family:\nDone Loading.\n\n"
            "Nodes: 2\nLinks: 1\nFamily: 2\nWords: 0\n");
}

// A single line of 50 MB is read whole and learnt like a short one: the same
// records, every link seen far more often than it takes to saturate.
TEST(TrainingText, SingleLineOf50MB) {
  const std::string pattern = "pairnet*learns*letter*pairs*";
  ScratchDir small;
  small.write(msg::kTrainingFile, pattern + pattern + pattern);
  const ProgramRun smallRun = runProgram(small, "1\n");

  std::string line;
  line.reserve(50u << 20);
  while (line.size() + pattern.size() <= (50u << 20)) line += pattern;
  ScratchDir big;
  big.write(msg::kTrainingFile, line);
  const ProgramRun bigRun = runProgram(big, "1\n");
  EXPECT_EQ(bigRun.output, smallRun.output);
  EXPECT_EQ(bigRun.exitStatus, 1);

  const std::string file = big.read(msg::kNetworkFile);
  const std::size_t links = file.find("\nLinks: ");
  const std::size_t families = file.find("\nFamily: ");
  ASSERT_NE(links, std::string::npos);
  ASSERT_NE(families, std::string::npos);
  EXPECT_EQ(file.substr(0, links), small.read(msg::kNetworkFile).substr(0, links));
  // Every link line carries the saturated weight.
  std::size_t lines = 0;
  for (std::size_t at = file.find('\n', links + 1); at < families; at = file.find('\n', at + 1)) {
    const std::size_t end = file.find('\n', at + 1);
    const std::string record = file.substr(at + 1, end - at - 1);
    EXPECT_NE(record.find(" 0.999999 "), std::string::npos) << record;
    ++lines;
  }
  EXPECT_GT(lines, 10u);
}

// ---- Network files ----------------------------------------------------------

struct NetworkCase {
  const char* name;
  std::string file;
  std::string report;  // the whole load report
};

std::string report(const std::string& upToCounts, int nodes, int links, int families, int words) {
  return upToCounts + "\nNodes: " + std::to_string(nodes) + "\nLinks: " + std::to_string(links) +
         "\nFamily: " + std::to_string(families) + "\nWords: " + std::to_string(words) + "\n";
}

// Damaged or unusual network files in the use modes: the report says what
// was wrong and where, and the mode goes on with what was kept.
TEST(NetworkFile, LoadReportsInTheUseModes) {
  const std::string all = "Loading Nodes:\nLoading Links:\nLoading Family:\n";
  const NetworkCase cases[] = {
      {"empty", "",
       report("\nNetwork.txt is damaged at line 1: expected the name of the node section\n", 0, 0, 0, 0)},
      {"only white space", " \r\n\t\n",
       report("\nNetwork.txt is damaged at line 2: expected the name of the node section\n", 0, 0, 0, 0)},
      {"only the node header", "Nodes: 0\n",
       report("Loading Nodes:\nNetwork.txt is damaged at line 1: expected a node record or \"Links:\"\n", 0, 0,
              0, 0)},
      {"truncated among the nodes", "Nodes: 2\na 1\nb",
       report("Loading Nodes:\nNetwork.txt is damaged at line 3: expected a whole number as node kind\n", 1, 0,
              0, 0)},
      {"truncated in the link header", "Nodes: 1\nab 3\nLinks:",
       report("Loading Nodes:\nNetwork.txt is damaged at line 3: expected the link count\n", 1, 0, 0, 1)},
      {"truncated among the links", "Nodes: 1\nab 3\nLinks: 2\na 0.05 b\na 0.05",
       report("Loading Nodes:\nLoading Links:\nNetwork.txt is damaged at line 5: expected the text a link "
              "leads to\n",
              1, 1, 0, 1)},
      {"truncated in the family header", "Nodes: 1\nab 3\nLinks: 0\nFamily: 2",
       report("Loading Nodes:\nLoading Links:\nNetwork.txt is damaged at line 4: expected the word after the "
              "family count\n",
              1, 0, 0, 1)},
      {"truncated among the families", "Nodes: 1\nab 3\nLinks: 0\nFamily: 2 end\n*a 3ab 0.5\nab",
       report(all + "Network.txt is damaged at line 6: expected the second text of a family\n", 1, 0, 1, 1)},
      {"a weight that is not a number", "Nodes: 0\nLinks: 1\n* 1e999 a\nFamily: 0 end\n",
       report("Loading Nodes:\nLoading Links:\nNetwork.txt is damaged at line 3: expected a number as link "
              "weight\n",
              0, 0, 0, 0)},
      {"the empty word written by an old writer", "Nodes: 2\n 3\n* 1\nLinks: 0\nFamily: 0 end\n",
       report("Loading Nodes:\nNetwork.txt is damaged at line 3: expected a whole number as node kind\n", 0, 0,
              0, 0)},
      {"CR LF line ends", "Nodes: 2\r\nab 3\r\na 1\r\nLinks: 1\r\na 0.05 b\r\nFamily: 1 end\r\n*a 3ab 0.5\r\n",
       report(all + "Done Loading.\n", 2, 1, 1, 1)},
  };
  for (const NetworkCase& c : cases) {
    for (const char* mode : {"2\n|\n", "3\n"}) {
      SCOPED_TRACE(std::string(c.name) + ", mode " + mode[0]);
      ScratchDir dir;
      dir.write(msg::kNetworkFile, c.file);
      dir.write(msg::kBatchInputFile, "");
      const ProgramRun run = runProgram(dir, mode);
      EXPECT_EQ(run.output.substr(0, kPrompt.size() + c.report.size()), kPrompt + c.report);
      EXPECT_EQ(run.exitStatus, 1);
      EXPECT_EQ(dir.read(msg::kNetworkFile), c.file);  // a damaged file is never rewritten
    }
  }
}

// A token of 10 MB in each place of the file: as a text it is carried like
// any other, as a number it is damage.
TEST(NetworkFile, TenMegabyteTokens) {
  const std::string huge(10u << 20, 'w');
  const std::string digits = "1" + std::string(10u << 20, '0');
  const std::string all = "Loading Nodes:\nLoading Links:\nLoading Family:\n";
  const NetworkCase cases[] = {
      {"word node", "Nodes: 2\n" + huge + " 3\na 1\nLinks: 0\nFamily: 0 end\n",
       report(all + "Done Loading.\n", 2, 0, 0, 1)},
      {"family text", "Nodes: 0\nLinks: 0\nFamily: 1 end\n*w 3" + huge + " 0.5\n",
       report(all + "Done Loading.\n", 0, 0, 1, 0)},
      {"kind", "Nodes: 1\na " + digits + "\nLinks: 0\nFamily: 0 end\n",
       report("Loading Nodes:\nNetwork.txt is damaged at line 2: expected a whole number as node kind\n", 0, 0,
              0, 0)},
      {"weight", "Nodes: 0\nLinks: 1\na " + digits + " b\nFamily: 0 end\n",
       report("Loading Nodes:\nLoading Links:\nNetwork.txt is damaged at line 3: expected a number as link "
              "weight\n",
              0, 0, 0, 0)},
      {"tiny weight", "Nodes: 0\nLinks: 1\na 0." + std::string(10u << 20, '0') + "1 b\nFamily: 0 end\n",
       report(all + "Done Loading.\n", 0, 1, 0, 0)},
      {"section name", huge + " 0\nLinks: 0\nFamily: 0 end\n",
       report("Loading " + huge + "\nLoading Links:\nLoading Family:\nDone Loading.\n", 0, 0, 0, 0)},
  };
  for (const NetworkCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    dir.write(msg::kNetworkFile, c.file);
    const ProgramRun run = runProgram(dir, "2\n|\n");
    EXPECT_TRUE(run.output.compare(0, kPrompt.size() + c.report.size(), kPrompt + c.report) == 0)
        << run.output.substr(0, 300);
    EXPECT_EQ(run.exitStatus, 1);
  }
}

}  // namespace
}  // namespace pairnet
