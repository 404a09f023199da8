// The library as other programs use it: a Network learnt or loaded once and
// shared, a Corrector per caller, the console text through a Sink.  What it
// answers is compared with what the menu program does on the same files.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pairnet/pairnet.h"
#include "support/cat_car_network.h"
#include "support/program_run.h"

namespace pairnet {
namespace {
using testing_support::ProgramRun;
using testing_support::readSourceFile;
using testing_support::runProgram;
using testing_support::ScratchDir;

std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// What mode 3 writes to the console for `words`, put together from the
// Corrector's results and sink text around the load report it printed.
std::string batchConsole(const std::string& loadReport, Corrector& corrector,
                         const std::vector<std::string>& words, std::string& answers) {
  std::string console = std::string(testing_support::kModePrompt) + loadReport;
  for (const std::string& word : words) {
    StringSink sink;
    const Correction c = corrector.correct(word, &sink);
    console += "\nCurrent Word: " + word + "\n" + sink.text() + "\n" + word + " : " + c.answer + "\n\n";
    answers += c.answer + " ";
  }
  return console + "Done!\n";
}

// The load report lines of a run's console: everything from the prompt to
// the first "Current Word:" (or to "Done!").
std::string loadReportOf(const std::string& console) {
  const std::size_t start = std::string(testing_support::kModePrompt).size();
  std::size_t end = console.find("\nCurrent Word: ");
  if (end == std::string::npos) end = console.find("Done!\n");
  return console.substr(start, end - start);
}

TEST(Library, CorrectorGivesModeThreesAnswersAndConsoleText) {
  ScratchDir dir;
  dir.write("Text.txt", readSourceFile("examples/Text.txt"));
  dir.write("2bRecognized.txt", readSourceFile("examples/2bRecognized.txt") + "cat dgo wrod ab x\n");
  ASSERT_EQ(runProgram(dir, "1\n").exitStatus, 1);
  const ProgramRun batch = runProgram(dir, "3\n");

  LoadReport report;
  const Network net = Network::load(dir.file("Network.txt"), &report);
  ASSERT_TRUE(report.status.isOk()) << report.status.message();
  Corrector corrector(net);
  std::string answers;
  const std::vector<std::string> words = wordsOf(dir.read("2bRecognized.txt"));
  EXPECT_EQ(batchConsole(loadReportOf(batch.output), corrector, words, answers), batch.output);
  EXPECT_EQ(answers, dir.read("Recognized.txt"));

  // Without a sink the answers are the same.
  Corrector quiet(net);
  std::string quietAnswers;
  for (const std::string& word : words) quietAnswers += quiet.correct(word).answer + " ";
  EXPECT_EQ(quietAnswers, answers);
}

TEST(Library, CorrectionFieldsDescribeTheSearch) {
  std::istringstream file(testing_support::kCatCarNetwork);
  Corrector corrector(Network::load(file));
  struct Case {
    std::string word;
    std::string answer;
    bool sure;
    std::string best;
    int certainty;
    int newWords;
  };
  const Case cases[] = {
      {"cat", "cat", true, "cat", 150, 0},
      {"cot", "cat", true, "cat", 75, 0},
      {"ct", "cat", true, "cat", 140, 2},
      {"abc|", "^", false, "", 0, 0},
  };
  for (const Case& c : cases) {
    const Correction got = corrector.correct(c.word);
    EXPECT_EQ(got.answer, c.answer) << c.word;
    EXPECT_EQ(got.sure, c.sure) << c.word;
    EXPECT_EQ(got.best, c.best) << c.word;
    EXPECT_EQ(got.certainty, c.certainty) << c.word;
    EXPECT_EQ(got.newWords, c.newWords) << c.word;
    EXPECT_EQ(corrector.certainty(), c.certainty) << c.word;
  }
}

TEST(Library, SinkReceivesTheConsoleTextOfAWord) {
  std::istringstream file(testing_support::kCatCarNetwork);
  Corrector corrector(Network::load(file));
  StringSink sink;
  corrector.correct("ct", &sink);
  EXPECT_EQ(sink.text(), testing_support::kResolveCt);
}

TEST(Library, LearntNetworkIsTheNetworkItsFileHolds) {
  // Weights are kept to the file's six digits and records the file cannot
  // carry are left out, so learning and correcting answers like learning,
  // saving, loading and correcting.
  const std::string text = readSourceFile("examples/Text.txt") + "**a b*\n";
  const Network learnt = Network::learn(text);
  std::ostringstream written;
  ASSERT_TRUE(learnt.write(written).isOk());
  std::istringstream back(written.str());
  LoadReport report;
  const Network loaded = Network::load(back, &report);
  ASSERT_TRUE(report.status.isOk());
  std::ostringstream rewritten;
  ASSERT_TRUE(loaded.write(rewritten).isOk());
  EXPECT_EQ(rewritten.str(), written.str());
  EXPECT_GT(learnt.counts().leftOut, 0u);
  EXPECT_EQ(learnt.counts().nodes, report.nodes);
  EXPECT_EQ(learnt.counts().families, report.families);

  Corrector a(learnt);
  Corrector b(loaded);
  for (const std::string& word : wordsOf(readSourceFile("examples/2bRecognized.txt") + " xyz cat a")) {
    EXPECT_EQ(a.correct(word).answer, b.correct(word).answer) << word;
  }

  // The same text through a stream, line by line.
  std::istringstream lines(text);
  int lineCount = 0;
  const Network streamed = Network::learn(lines, [&] { ++lineCount; });
  std::ostringstream streamedFile;
  ASSERT_TRUE(streamed.write(streamedFile).isOk());
  EXPECT_EQ(streamedFile.str(), written.str());
  EXPECT_EQ(lineCount, 494);
}

TEST(Library, LearntFileEqualsModeOnesFile) {
  ScratchDir dir;
  dir.write("Text.txt", readSourceFile("examples/Text.txt"));
  ASSERT_EQ(runProgram(dir, "1\n").exitStatus, 1);
  std::ostringstream written;
  ASSERT_TRUE(Network::learn(readSourceFile("examples/Text.txt")).write(written).isOk());
  EXPECT_EQ(written.str(), dir.read("Network.txt"));
}

TEST(Library, SaveWritesTheFileAndReportsFailures) {
  ScratchDir dir;
  const Network net = Network::learn(readSourceFile("examples/Text.txt"));
  ASSERT_TRUE(net.save(dir.file("Network.txt")).isOk());
  std::ostringstream expected;
  ASSERT_TRUE(net.write(expected).isOk());
  EXPECT_EQ(dir.read("Network.txt"), expected.str());

  const Status inDirectory = net.save(dir.path());
  EXPECT_EQ(inDirectory.code(), Status::Code::kCannotOpen);
  EXPECT_NE(inDirectory.message().find(dir.path().string()), std::string::npos);
  EXPECT_EQ(net.save("/dev/full").code(), Status::Code::kCannotWrite);
}

TEST(Library, LoadReportsWhatItFound) {
  LoadReport report;
  const Network missing = Network::load("/nonexistent/Network.txt", &report);
  EXPECT_EQ(report.status.code(), Status::Code::kCannotOpen);
  EXPECT_NE(report.status.message().find("/nonexistent/Network.txt"), std::string::npos);
  EXPECT_EQ(missing.counts().nodes, 0u);
  EXPECT_EQ(Corrector(missing).correct("cat").answer, "^");

  std::istringstream damaged("Nodes: 2\na 1\nb x\nLinks: 0\n");
  const Network partial = Network::load(damaged, &report);
  EXPECT_EQ(report.status.code(), Status::Code::kDamaged);
  ASSERT_TRUE(report.damage.has_value());
  EXPECT_EQ(report.damage->line, 3);
  EXPECT_EQ(report.damage->expected, "expected a whole number as node kind");
  EXPECT_EQ(report.status.message(), "stream: damaged at line 3: expected a whole number as node kind");
  EXPECT_EQ(report.nodes, 1u);
  EXPECT_FALSE(report.linksReached);
  EXPECT_EQ(partial.counts().nodes, 1u);

  std::istringstream good(testing_support::kCatCarNetwork);
  const Network catCar = Network::load(good, &report);
  EXPECT_TRUE(report.status.isOk());
  EXPECT_EQ(report.sectionName, "Nodes:");
  EXPECT_TRUE(report.linksReached && report.familiesReached);
  EXPECT_EQ(report.nodes, 13u);
  EXPECT_EQ(report.links, 11u);
  EXPECT_EQ(report.families, 16u);
  EXPECT_EQ(report.words, 2u);
  EXPECT_TRUE(catCar.knowsWord("cat"));
  EXPECT_FALSE(catCar.knowsWord("ca"));  // a pair, not a word
}

TEST(Library, ScoresCarryOverOnlyOnNetworksThatCanRaiseThemAboveThree) {
  const std::string head = "Nodes: 5\na 1\nb 1\nab 2\ncd 2\nx 3\n";
  struct Case {
    const char* name;
    std::string file;
    bool carries;
  };
  const Case cases[] = {
      {"learnt", testing_support::kCatCarNetwork, false},
      {"one strong link", head + "Links: 1\na 4 b\nFamily: 0 end\n", true},
      {"a link learnt twice by hand", head + "Links: 2\na 1.5 b\na 1.5 b\nFamily: 0 end\n", true},
      {"links that never meet", head + "Links: 2\na 2 b\nb 2 a\nFamily: 0 end\n", false},
      {"pairs rated together", head + "Links: 0\nFamily: 2 end\nab 3x 1.3\ncd 3x 1.3\n", true},
      {"pairs that stay below", head + "Links: 0\nFamily: 2 end\nab 3x 1.2\ncd 3x 1.2\n", false},
      {"one word to a pair", head + "Links: 0\nFamily: 1 end\n3x ab 2.6\n", true},
      {"several words to a pair", head + "Links: 0\nFamily: 2 end\n3x ab 2\n3x cd 2\n", false},
      {"weight beyond a float's range", head + "Links: 1\na 3e38 b\nFamily: 0 end\n", true},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.file);
    LoadReport report;
    const Network net = Network::load(in, &report);
    ASSERT_TRUE(report.status.isOk()) << c.name;
    EXPECT_EQ(net.scoresCanCarryOver(), c.carries) << c.name;
  }
  EXPECT_FALSE(Network::learn(readSourceFile("examples/Text.txt")).scoresCanCarryOver());
}

// ---- Threads ---------------------------------------------------------------

struct Outcome {
  std::vector<Correction> corrections;
  std::vector<std::string> consoles;
};

Outcome correctAll(const Network& net, const std::vector<std::string>& words) {
  Corrector corrector(net);
  Outcome outcome;
  for (const std::string& word : words) {
    StringSink sink;
    outcome.corrections.push_back(corrector.correct(word, &sink));
    outcome.consoles.push_back(sink.text());
  }
  return outcome;
}

void expectSame(const Outcome& a, const Outcome& b) {
  ASSERT_EQ(a.corrections.size(), b.corrections.size());
  for (std::size_t i = 0; i < a.corrections.size(); ++i) {
    ASSERT_EQ(a.corrections[i].answer, b.corrections[i].answer) << i;
    ASSERT_EQ(a.corrections[i].certainty, b.corrections[i].certainty) << i;
    ASSERT_EQ(a.corrections[i].newWords, b.corrections[i].newWords) << i;
    ASSERT_EQ(a.consoles[i], b.consoles[i]) << i;
  }
}

// Misspellings of the example's words: deletions, swaps and doubled letters.
std::vector<std::string> misspellings(std::size_t count) {
  const std::vector<std::string> known = wordsOf(readSourceFile("examples/Text.txt"));
  std::mt19937 random(7);
  std::vector<std::string> words;
  while (words.size() < count) {
    std::string word = known[random() % known.size()];
    if (word.size() > 2 && word.find('*') == std::string::npos) {
      const std::size_t at = random() % (word.size() - 1);
      switch (random() % 3) {
        case 0: word.erase(at, 1); break;
        case 1: std::swap(word[at], word[at + 1]); break;
        default: word.insert(at, 1, word[at]); break;
      }
    }
    words.push_back(word);
  }
  return words;
}

// Several threads correct the same words, each with its own Corrector on one
// shared Network, and get what one thread gets.  The sanitizer build runs
// this under ThreadSanitizer.
void expectThreadsAgree(const Network& net, const std::vector<std::string>& words) {
  const Outcome alone = correctAll(net, words);
  constexpr int kThreads = 4;
  std::vector<Outcome> outcomes(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] { outcomes[static_cast<std::size_t>(t)] = correctAll(net, words); });
  }
  for (std::thread& thread : threads) thread.join();
  for (const Outcome& outcome : outcomes) expectSame(outcome, alone);
}

TEST(Threads, ShareALearntNetwork) {
  // The network is learnt, not loaded, and its indexes are built by
  // whichever thread asks first.
  const Network net = Network::learn(readSourceFile("examples/Text.txt"));
  expectThreadsAgree(net, misspellings(300));
}

TEST(Threads, ShareAHandMadeNetworkWhoseScoresCarryOver) {
  // A link weight of 4 leaves a score above 3 behind that every later word
  // sees; each thread still gets one thread's answers for the same words in
  // the same order.
  std::string file = testing_support::kCatCarNetwork;
  file.replace(file.find("c 0.0975 a\n"), 11, "c 4 a\n");
  std::istringstream in(file);
  LoadReport report;
  const Network net = Network::load(in, &report);
  ASSERT_TRUE(report.status.isOk());
  std::vector<std::string> words;
  const char* pool[] = {"ct", "cat", "car", "ca", "cr", "tac", "cta", "a", "at", "rat"};
  for (int i = 0; i < 200; ++i) words.emplace_back(pool[(i * 7) % 10]);
  const Outcome alone = correctAll(net, words);
  // The carried scores do change answers: a fresh corrector for the last
  // word alone rates it otherwise.
  Corrector fresh(net);
  StringSink sink;
  fresh.correct(words.back(), &sink);
  EXPECT_NE(sink.text(), alone.consoles.back());
  expectThreadsAgree(net, words);
}

}  // namespace
}  // namespace pairnet
