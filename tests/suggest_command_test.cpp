// `pairnet suggest`, run as the built program: one line per word in input
// order whatever the number of threads, both output formats, and the exit
// statuses of its failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace pairnet {
namespace {
using namespace testing_support;

constexpr const char* kTraining = "letter*latter*better*cat*cart*The*word*Boston*\n";

// A scratch directory with the network learnt from kTraining.
class LearntDir : public ScratchDir {
 public:
  // `learn` is given no file name, so the training text has to be called Text.txt. The tests then
  // run `suggest` in this directory without `-n` and get the network learnt here.
  LearntDir() {
    write("Text.txt", kTraining);
    // EXPECT, because the ASSERT macros return from the function and cannot be used in a
    // constructor. A failed learn is recorded, but the test body still runs.
    EXPECT_EQ(runCommand(*this, {"learn", "-q"}).exitStatus, 0);
  }
};

TEST(Suggest, GivesKnownWordsAndRankedSuggestionsALine) {
  LearntDir dir;
  // "CAT" must count as known although only "cat" was learnt.
  const CommandRun run = runCommand(dir, {"suggest", "--top", "2", "leter", "cat", "CAT", "Teh", "xyzzyq"});
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  // Each line: word, known, then suggestion and confidence pairs.
  const std::vector<std::string> expectedStarts = {"leter\t0\tletter\t", "cat\t1\n", "CAT\t1\n", "Teh\t0\tThe\t",
                                                   "xyzzyq\t0\n"};
  std::size_t at = 0;
  // An entry ending in a newline fixes its whole line, so "cat\t1\n" also says that a known word
  // gets no suggestions. The others stop before the confidence, which is left open.
  for (const std::string& start : expectedStarts) {
    ASSERT_EQ(run.output.compare(at, start.size(), start), 0) << run.output;
    // Without a newline, npos + 1 wraps to 0, and the next comparison or the final check of `at`
    // fails.
    at = run.output.find('\n', at) + 1;
  }
  EXPECT_EQ(at, run.output.size());
  // At most two suggestions: five fields at most.
  const std::string first = run.output.substr(0, run.output.find('\n'));
  // Tabs are counted here: one between word and known, then two for each suggestion, so 1 + 2 * 2
  // = 5.
  EXPECT_LE(std::count(first.begin(), first.end(), '\t'), 5);
}

TEST(Suggest, TheKeyboardOptionChoosesTheNeighbouringKeys) {
  ScratchDir dir;
  // Each word differs from "xote" in its first letter alone, so the layout has to decide which
  // comes first.
  dir.write("Text.txt", "wote*zote*yote*\n");
  ASSERT_EQ(runCommand(dir, {"learn", "-q"}).exitStatus, 0);
  for (const auto& [layout, first] : {std::pair{"qwerty", "zote"}, {"qwertz", "yote"}, {"azerty", "wote"}}) {
    const CommandRun run = runCommand(dir, {"suggest", "--keyboard", layout, "--top", "1", "xote"});
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    // "xote\t0\t" is 7 characters and the suggestion 4, hence 11.
    EXPECT_EQ(run.output.substr(0, 11), std::string("xote\t0\t") + first) << layout;
  }
  const CommandRun wrong = runCommand(dir, {"suggest", "--keyboard", "dvorak", "xote"});
  EXPECT_EQ(wrong.exitStatus, 2);
  EXPECT_EQ(wrong.output, "");
  EXPECT_NE(wrong.errors.find("dvorak"), std::string::npos);
}

TEST(Suggest, JsonLinesParseAndCarryTheTsvFields) {
  LearntDir dir;
  // The last word holds a quote, which JSON must escape, and a byte that is not valid UTF-8.
  const CommandRun tsv = runCommand(dir, {"suggest", "leter", "word", "a\"b\xff"});
  const CommandRun json = runCommand(dir, {"suggest", "--format", "json", "leter", "word", "a\"b\xff"});
  ASSERT_EQ(json.exitStatus, 0) << json.errors;
  const std::string firstTsv = tsv.output.substr(0, tsv.output.find('\n'));
  // "leter\t0\tletter\t0.xyz..." -> the same word and confidence in JSON.
  const std::size_t wordEnd = firstTsv.find('\t', 8);
  // "leter\t0\t" takes 8 characters, so the suggestion starts at offset 8.
  const std::string topWord = firstTsv.substr(8, wordEnd - 8);
  // Five characters are a zero, the point and three decimals. The brace expected right after them
  // below means JSON must write exactly these.
  const std::string topConfidence = firstTsv.substr(wordEnd + 1, 5);
  EXPECT_NE(json.output.find("{\"word\":\"leter\",\"known\":false,\"suggestions\":[{\"word\":\"" + topWord +
                             "\",\"confidence\":" + topConfidence + "}"),
            std::string::npos)
      << json.output;
  EXPECT_NE(json.output.find("{\"word\":\"word\",\"known\":true,\"suggestions\":[]}\n"), std::string::npos);
  EXPECT_NE(json.output.find("{\"word\":\"a\\\"b\\ufffd\""), std::string::npos);
  // The skip leaves out only the parse by Python; the string checks above have already run.
  if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  dir.write("out.jsonl", json.output);
  dir.write("check.py",
            "import json, sys\n"
            "for raw in open(sys.argv[1], 'rb').read().split(b'\\n')[:-1]:\n"
            "    line = json.loads(raw.decode('utf-8'))\n"
            "    assert set(line) == {'word', 'known', 'suggestions'}, line\n"
            "    assert isinstance(line['known'], bool)\n"
            "    for s in line['suggestions']:\n"
            "        assert set(s) == {'word', 'confidence'} and 0 <= s['confidence'] <= 1, s\n"
            "print('ok')\n");
  const CommandRun checked = runExternal(dir, {"python3", "check.py", "out.jsonl"});
  // A failed assertion or a decoding error ends the script before it prints "ok", and its
  // traceback is shown from `errors`.
  EXPECT_EQ(checked.output, "ok\n") << checked.errors;
}

TEST(Threads, SuggestWritesTheSameBytesOnOneTwoAndEightJobs) {
  LearntDir dir;
  // The fixed seed gives the same words on every run.
  std::mt19937 random(5);
  const std::string letters = "abcelrtTwo";
  std::string words;
  for (int i = 0; i < 2000; ++i) {
    // At least one letter each, since an empty word would upset the count of 2000 below.
    for (std::size_t k = 0, n = 1 + random() % 7; k < n; ++k) words += letters[random() % letters.size()];
    // Ten words to a line, so output lines must follow words and not input lines.
    words += i % 10 == 9 ? "\n" : " ";
  }
  dir.write("words.txt", words);
  const CommandRun one = runCommand(dir, {"suggest", "-j", "1", "-f", "words.txt"});
  ASSERT_EQ(one.exitStatus, 0);
  // Keeps the comparisons below from passing on empty or shortened output.
  EXPECT_EQ(std::count(one.output.begin(), one.output.end(), '\n'), 2000);
  for (const char* jobs : {"2", "8"}) {
    EXPECT_EQ(runCommand(dir, {"suggest", "-j", jobs, "-f", "words.txt"}).output, one.output) << jobs;
    EXPECT_EQ(runCommand(dir, {"suggest", "-j", jobs}, words).output, one.output) << jobs << " from standard input";
  }
}

TEST(ExitStatus, SuggestFailuresGiveTheirStatusAndAMessage) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string errorsStart;
  };
  // Status 1 is for files that cannot be read or are damaged, 2 for a wrong command line.
  const std::vector<Case> cases = {
      {{"suggest", "-n", "missing.net", "cat"}, 1, "pairnet: missing.net: cannot open for reading\n"},
      {{"suggest", "-n", "bad.net", "cat"}, 1, "pairnet: bad.net: damaged at line 2"},
      {{"suggest", "-f", "missing.txt"}, 1, "pairnet: missing.txt: cannot open for reading\n"},
      {{"suggest", "--top", "0", "cat"}, 2, "pairnet: "},
      {{"suggest", "--format", "xml", "cat"}, 2, "pairnet: "},
      {{"suggest", "-f", "words.txt", "cat"}, 2, "pairnet: "},
  };
  LearntDir dir;
  dir.write("bad.net", "Nodes: 13\n* x\n");
  // This file exists, so `-f` together with a word fails for the combination and not for a missing
  // file.
  dir.write("words.txt", "cat\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[1] + " " + c.arguments[2]);
    const CommandRun run = runCommand(dir, c.arguments);
    EXPECT_EQ(run.exitStatus, c.status);
    EXPECT_EQ(run.errors.compare(0, c.errorsStart.size(), c.errorsStart), 0) << run.errors;
  }
  const CommandRun help = runCommand(dir, {"suggest", "--help"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_NE(help.output.find("--top"), std::string::npos);
}

}  // namespace
}  // namespace pairnet
