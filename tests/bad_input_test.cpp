// Bad input, run as the built program: files that are missing, cannot be
// opened or are something other than a file; training texts and network files
// with unusual bytes, odd line ends and very large pieces.  Every case must
// end with the program's own message or a normal run, never a crash, a hang
// or a lost file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "network/messages.h"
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

// Equality of texts too large to print: on a difference, where it starts and
// a little of each side.
::testing::AssertionResult sameText(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  const std::size_t from = at < 40 ? 0 : at - 40;
  return ::testing::AssertionFailure()
         << "sizes " << actual.size() << " and " << expected.size() << ", first difference at " << at
         << "\n  actual:   " << ::testing::PrintToString(actual.substr(from, 80))
         << "\n  expected: " << ::testing::PrintToString(expected.substr(from, 80));
}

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

// With no network every word stays unknown: recognised alone, no ranking,
// certainty 0, no proposals, the bare "^" answer.
const std::string kWordPrompt = std::string("\n").append(msg::kWordPrompt);
const std::string kResolveAbWithoutNetwork =
    "..\nRecognized: * a b * \n\n\nCertainty: 0\n\n\nPredictions: \n\n";
const std::string kMode2WithoutNetwork =
    kPrompt + kCannotOpenInput + kWordPrompt + kResolveAbWithoutNetwork + "\nAnswer: ^\n" + kWordPrompt;
const std::string kMode3WithoutNetwork = kPrompt + kCannotOpenInput + "\nCurrent Word: ab\n" +
                                         kResolveAbWithoutNetwork + "\nab : ^\n\n" + "Done!\n";

TEST(FileFaults, NetworkFileInTheUseModes) {
  // The load fails with its message and nothing else; the mode goes on with
  // an empty network.
  for (const Fault fault : kFaults) {
    SCOPED_TRACE(nameOf(fault));
    ScratchDir dir;
    writeGoodFiles(dir);
    makeFault(dir, msg::kNetworkFile, fault);
    const ProgramRun dialogue = runProgram(dir, "2\nab\n|\n");
    EXPECT_EQ(dialogue.output, kMode2WithoutNetwork);
    EXPECT_EQ(dialogue.exitStatus, 1);
    const ProgramRun batch = runProgram(dir, "3\n");
    EXPECT_EQ(batch.output, kMode3WithoutNetwork);
    EXPECT_EQ(batch.exitStatus, 1);
    EXPECT_EQ(dir.read(msg::kBatchOutputFile), "^ ");
    expectFaultKept(dir, msg::kNetworkFile, fault);
  }
}

const std::string kGoodLoadReport =
    "Loading Nodes:\nLoading Links:\nLoading Family:\nDone Loading.\n\nNodes: 1\nLinks: 0\nFamily: 0\nWords: 1\n";

TEST(FileFaults, BatchFilesInMode3) {
  for (const Fault fault : kFaults) {
    SCOPED_TRACE(std::string("input ") + nameOf(fault));
    ScratchDir dir;
    writeGoodFiles(dir);
    makeFault(dir, msg::kBatchInputFile, fault);
    const ProgramRun run = runProgram(dir, "3\n");
    EXPECT_EQ(run.output, kPrompt + kGoodLoadReport + kCannotOpenInput);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(dir.read(msg::kBatchOutputFile), "earlier answers");
    expectFaultKept(dir, msg::kBatchInputFile, fault);
  }
  for (const Fault fault : {Fault::kDirectory, Fault::kSymlinkLoop}) {
    SCOPED_TRACE(std::string("output ") + nameOf(fault));
    ScratchDir dir;
    writeGoodFiles(dir);
    makeFault(dir, msg::kBatchOutputFile, fault);
    const ProgramRun run = runProgram(dir, "3\n");
    EXPECT_EQ(run.output, kPrompt + kGoodLoadReport + kCannotOpenOutput);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(dir.read(msg::kBatchInputFile), "ab\n");
    expectFaultKept(dir, msg::kBatchOutputFile, fault);
  }
}

// A fault in a file that a mode does not use changes nothing in that mode.
TEST(FileFaults, EveryModeIgnoresTheFilesItDoesNotUse) {
  struct Case {
    const char* input;
    std::vector<const char*> unused;
  };
  const Case cases[] = {
      {"1\n", {msg::kBatchInputFile, msg::kBatchOutputFile}},
      {"2\nab\n|\n", {msg::kTrainingFile, msg::kBatchInputFile, msg::kBatchOutputFile}},
      {"3\n", {msg::kTrainingFile}},
  };
  for (const Case& c : cases) {
    ScratchDir good;
    writeGoodFiles(good);
    const std::string expected = runProgram(good, c.input).output;
    if (c.input[0] == '1') {
      EXPECT_EQ(expected, kMode1Learnt + kMode1Counts + kWorked);
    }
    for (const char* name : c.unused) {
      for (const Fault fault : kFaults) {
        SCOPED_TRACE(std::string("mode ") + c.input[0] + ", " + name + " " + nameOf(fault));
        ScratchDir dir;
        writeGoodFiles(dir);
        makeFault(dir, name, fault);
        EXPECT_EQ(runProgram(dir, c.input).output, expected);
        expectFaultKept(dir, name, fault);
      }
    }
  }
}

// An output file that is an input file under another name: opening it for
// writing would empty the input, so it counts as a file that cannot be opened.
TEST(FileFaults, OutputFileThatIsAnInputFile) {
  struct Case {
    const char* output;
    const char* input;
    const char* choice;
    std::string message;
  };
  const Case cases[] = {
      {msg::kNetworkFile, msg::kTrainingFile, "1\n", kMode1Learnt + kCannotOpenOutput},
      {msg::kBatchOutputFile, msg::kBatchInputFile, "3\n", kPrompt + kGoodLoadReport + kCannotOpenOutput},
      {msg::kBatchOutputFile, msg::kNetworkFile, "3\n", kPrompt + kGoodLoadReport + kCannotOpenOutput},
  };
  for (const Case& c : cases) {
    for (const bool hard : {false, true}) {
      SCOPED_TRACE(std::string(c.output) + (hard ? " hard" : " symbolic") + " link to " + c.input);
      ScratchDir dir;
      writeGoodFiles(dir);
      const std::string content = dir.read(c.input);
      fs::remove(dir.file(c.output));
      if (hard) {
        fs::create_hard_link(dir.file(c.input), dir.file(c.output));
      } else {
        fs::create_symlink(c.input, dir.file(c.output));
      }
      const ProgramRun run = runProgram(dir, c.choice);
      EXPECT_EQ(run.output, c.message);
      EXPECT_EQ(dir.read(c.input), content);
    }
  }
}

// Writing to a device takes nothing from it: two links to one device are used
// as usual.
TEST(FileFaults, InputAndOutputOnTheSameDevice) {
  ScratchDir dir;
  writeGoodFiles(dir);
  for (const char* name : {msg::kBatchInputFile, msg::kBatchOutputFile}) {
    fs::remove(dir.file(name));
    fs::create_symlink("/dev/null", dir.file(name));
  }
  EXPECT_EQ(runProgram(dir, "3\n").output, kPrompt + kGoodLoadReport + std::string(msg::kDone));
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
  if (!makeUnreadable(msg::kNetworkFile, "Nodes: 1\nab 3\nLinks: 0\nFamily: 0 end\n")) GTEST_SKIP() << kRootSkips;
  EXPECT_EQ(runProgram(dir_, "2\nab\n|\n").output, kMode2WithoutNetwork);
  EXPECT_EQ(runProgram(dir_, "3\n").output, kMode3WithoutNetwork);
}

TEST_F(UnreadableFile, BatchFilesInMode3) {
  writeGoodFiles(dir_);
  if (!makeUnreadable(msg::kBatchInputFile, "ab\n")) GTEST_SKIP() << kRootSkips;
  EXPECT_EQ(runProgram(dir_, "3\n").output, kPrompt + kGoodLoadReport + kCannotOpenInput);
  EXPECT_EQ(dir_.read(msg::kBatchOutputFile), "earlier answers");

  fs::permissions(dir_.file(msg::kBatchInputFile), fs::perms::owner_all);
  ASSERT_TRUE(makeUnreadable(msg::kBatchOutputFile, "earlier answers"));
  EXPECT_EQ(runProgram(dir_, "3\n").output, kPrompt + kGoodLoadReport + kCannotOpenOutput);
  fs::permissions(dir_.file(msg::kBatchOutputFile), fs::perms::owner_all);
  EXPECT_EQ(dir_.read(msg::kBatchOutputFile), "earlier answers");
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
    EXPECT_TRUE(sameText(run.output.substr(0, kPrompt.size() + c.report.size()), kPrompt + c.report));
    EXPECT_EQ(run.exitStatus, 1);
  }
}

// The network learnt from "cat*car*", as mode 1 writes it.
std::string catCarNetwork() {
  ScratchDir dir;
  dir.write(msg::kTrainingFile, "cat*car*");
  runProgram(dir, "1\n");
  return dir.read(msg::kNetworkFile);
}

// The console output after the load report, and the answers file, of mode 3
// over `words` with `network` as "Network.txt".
struct BatchRun {
  std::string afterLoad;
  std::string answers;
};

BatchRun batchRun(const std::string& network, const std::string& words) {
  ScratchDir dir;
  dir.write(msg::kNetworkFile, network);
  dir.write(msg::kBatchInputFile, words);
  const ProgramRun run = runProgram(dir, "3\n");
  EXPECT_EQ(run.exitStatus, 1);
  const std::string report = loadReportOf(run.output);
  EXPECT_FALSE(report.empty());
  return {run.output.substr(run.output.find(report) + report.size()), dir.read(msg::kBatchOutputFile)};
}

TEST(NetworkFile, CrLfLineEndsAnswerAlike) {
  const std::string network = catCarNetwork();
  std::string crlf;
  for (char c : network) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string words = "cat ct cot car xyz";
  const BatchRun lf = batchRun(network, words);
  const BatchRun windows = batchRun(crlf, words);
  EXPECT_EQ(windows.afterLoad, lf.afterLoad);
  EXPECT_EQ(windows.answers, lf.answers);
  EXPECT_EQ(lf.answers, "cat cat cat car ^ ");
}

// A damaged file is used as far as it was read: exactly like a file that
// holds only the records before the damage.
TEST(NetworkFile, DamagedFileIsUsedAsFarAsItWasRead) {
  const std::string network = catCarNetwork();
  const std::size_t lastLine = network.rfind('\n', network.size() - 2) + 1;
  const std::string kept = network.substr(0, lastLine);
  const std::string damaged = kept + "t* 3cat 0.25x\n";
  const std::string words = "cat ct car";
  const BatchRun usedAsRead = batchRun(damaged, words);
  const BatchRun reference = batchRun(kept, words);
  EXPECT_EQ(usedAsRead.afterLoad, reference.afterLoad);
  EXPECT_EQ(usedAsRead.answers, reference.answers);
  // Without the family from "t*" to "cat", "cat" no longer rates 100%.
  EXPECT_NE(usedAsRead.afterLoad.find("\ncat 75%  car 50%  \n"), std::string::npos);
}

// A word of 10 MB in use: rated, printed, penalised for its length without
// overflow, and given as the answer.
TEST(NetworkFile, TenMegabyteWordInUse) {
  const std::string huge(10u << 20, 'w');
  ScratchDir dir;
  dir.write(msg::kNetworkFile,
            "Nodes: 3\na 1\n*a 2\n" + huge + " 3\nLinks: 1\n* 0.05 a\nFamily: 1 end\n*a 3" + huge + " 0.5\n");
  dir.write(msg::kBatchInputFile, "a");
  const ProgramRun run = runProgram(dir, "3\n");
  // In single precision: 50 - 10 * 10485759 is -104857544 (floats are 8
  // apart there); with no runner-up the certainty is twice that.
  EXPECT_TRUE(sameText(run.output.substr(run.output.find("\nCurrent Word: ")),
                       "\nCurrent Word: a\n.\nRecognized: *a * a * \n\n" + huge +
                           " 50%  \nCertainty: -209715088\n\n\nPredictions: \n\n\na : ^" + huge +
                           "\n\nDone!\n"));
  EXPECT_TRUE(sameText(dir.read(msg::kBatchOutputFile), "^" + huge + " "));
}

// ---- Words to recognise -------------------------------------------------------

// A word of 100 KB goes through the whole search, to its bound of a hundred
// new words, and ends.
TEST(BatchInput, WordOf100KB) {
  std::string word;
  std::uint32_t state = 12345;
  while (word.size() < 100u * 1024) {
    state = state * 1103515245u + 12345u;
    word += "actoru"[(state >> 16) % 6];
  }
  ScratchDir dir;
  dir.write(msg::kTrainingFile, "cat*car*cot*cut*act*tac*");
  runProgram(dir, "1\n");
  dir.write(msg::kBatchInputFile, word + "\n");
  const ProgramRun run = runProgram(dir, "3\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.output.substr(run.output.size() - 6), "Done!\n");
  const std::string answers = dir.read(msg::kBatchOutputFile);
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(answers.front(), '^');
  EXPECT_EQ(answers.back(), ' ');
  std::size_t newWords = 0;
  for (std::size_t at = run.output.find("\nNew Word: "); at != std::string::npos;
       at = run.output.find("\nNew Word: ", at + 1)) {
    ++newWords;
  }
  EXPECT_EQ(newWords, 100u);
}

TEST(BatchInput, NulBytesAreCharactersOfAWord) {
  ScratchDir dir;
  dir.write(msg::kNetworkFile, catCarNetwork());
  dir.write(msg::kBatchInputFile, std::string("c\0t\n\0\0 cat", 10));
  const ProgramRun run = runProgram(dir, "3\n");
  // Three words: "c\0t", "\0\0" and "cat"; a NUL ends none of them.
  EXPECT_NE(run.output.find(std::string("\nCurrent Word: c\0t\n", 19)), std::string::npos);
  EXPECT_NE(run.output.find(std::string("\nCurrent Word: \0\0\n", 18)), std::string::npos);
  EXPECT_NE(run.output.find(std::string("\n\0\0 : ^\n\n", 9)), std::string::npos);
  EXPECT_NE(run.output.find("\ncat : cat\n\nDone!\n"), std::string::npos);
  EXPECT_EQ(dir.read(msg::kBatchOutputFile), "cat ^ cat ");
}

// ---- Standard input -----------------------------------------------------------

TEST(StandardInput, EndingRightAfterTheChoiceOfMode2) {
  for (const char* input : {"2", "2\n", "2\n \t\n\n"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(input)));
    ScratchDir dir;
    writeGoodFiles(dir);
    const ProgramRun run = runProgram(dir, input);
    EXPECT_EQ(run.output, kPrompt + kGoodLoadReport + kWordPrompt);
    EXPECT_EQ(run.exitStatus, 1);
  }
}

// ---- Searches that would not end by themselves ----------------------------------

// A hand-made network on which the search for "b" comes back to a word it
// went on from.  "b" rates 10; the first proposal (b, b*, a*) gives "ba", the
// second (*, b, bb) "bb", neither better.  From "bb" (recognised as *b * bb b
// b b* *) the only proposal is (b, b*, a*) again, but the "b" before "b*" is
// the token right after another "b", which is never taken for an anchor: the
// new word is "bb" once more, and its predictions would repeat for ever.
TEST(SearchBound, ACycleEndsWithTheUnresolvedAnswer) {
  ScratchDir dir;
  dir.write(msg::kNetworkFile,
            "Nodes: 7\n* 1\n*b 2\na* 2\nb 1\nb* 2\nbb 2\nbba 3\n"
            "Links: 5\n* 0.0975 b\n* 0.05 bb\nb 0.05 *\nb 0.05 a*\nb 0.05 b\n"
            "Family: 3 end\n*b 3bba 0.25\n3bba a* 0.2\n3bba bb 0.2\n");
  const ProgramRun run = runProgram(dir, "2\nb\n|\n");
  const std::string rating = "bba 25%  \nCertainty: 10\n";
  EXPECT_EQ(run.output,
            kPrompt +
                "Loading Nodes:\nLoading Links:\nLoading Family:\nDone Loading.\n\n"
                "Nodes: 7\nLinks: 5\nFamily: 3\nWords: 1\n" +
                kWordPrompt + ".\nRecognized: *b * b b* * \n\n" + rating +
                "\n\nPredictions: b b* a* * b bb \n\n" +
                "New Word: * b a * \n..\nRecognized: *b * b a * \n\n" + rating +
                "New Word: * b b * \n..\nRecognized: *b * bb b b b* * \n\n" + rating +
                "\n\nPredictions: b b* a* \n\n" +
                "New Word: * b b * \n..\nRecognized: *b * bb b b b* * \n\n" + rating +
                "\nAnswer: ^bba\n" + kWordPrompt);
  EXPECT_EQ(run.exitStatus, 1);
}

// A hand-made network on which every new word for "ab" is one "a" longer than
// the last (aa, aaa, aaaa, ...), each rated 0 like the typed word: the search
// stops before the hundred-and-first.
TEST(SearchBound, AGrowingWordEndsWithTheUnresolvedAnswer) {
  ScratchDir dir;
  dir.write(msg::kNetworkFile,
            "Nodes: 5\n* 1\na 1\naa 2\naabb 3\nb* 2\n"
            "Links: 4\n* 0.0975 aa\na 0.142625 a\na 0.05 aa\nb 0.142625 *\n"
            "Family: 3 end\n3aabb aa 0.2\naa 3aabb 0.2\nb* 3aabb 0.2\n");
  const ProgramRun run = runProgram(dir, "2\nab\n|\n");
  const std::string rating = "aabb 20%  \nCertainty: 0\n";
  std::string search = ".." "\nRecognized: * a b b* * \n\n" + rating + "\n\nPredictions: * a aa \n\n";
  for (int letters = 2; letters <= 101; ++letters) {
    search += "New Word: * ";
    for (int i = 0; i < letters; ++i) search += "a ";
    search += "* \n" + dots(static_cast<std::size_t>(letters)) + "\nRecognized: * ";
    for (int i = 1; i < letters; ++i) search += "aa a ";
    search += "a * \n\n" + rating + "\n\nPredictions: a a aa \n\n";
  }
  EXPECT_EQ(run.output, kPrompt +
                            "Loading Nodes:\nLoading Links:\nLoading Family:\nDone Loading.\n\n"
                            "Nodes: 5\nLinks: 4\nFamily: 3\nWords: 1\n" +
                            kWordPrompt + search + "\nAnswer: ^aabb\n" + kWordPrompt);
  EXPECT_EQ(run.exitStatus, 1);
}

}  // namespace
}  // namespace pairnet
