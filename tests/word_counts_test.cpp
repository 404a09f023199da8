// How common words are: the side file of counts and the frequency lists it
// is made from (read back as written, every bad line named), the
// suggester's ranking with counts (common words first, words without a
// count still there, no counts the same answers as before), and the
// commands that write and read the side file.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pairnet/network.h"
#include "pairnet/suggester.h"
#include "pairnet/word_counts.h"
#include "support/program_run.h"
#include "text/training_words.h"

namespace pairnet {
namespace {
using namespace testing_support;

WordCounts sideFile(const std::string& text, Status* status) {
  std::istringstream in(text);
  return WordCounts::read(in, status);
}

TEST(WordCounts, ReadsTheSideFileItWrites) {
  const WordCounts counts({{"with", 1000}, {"which", 700}, {"The", 3}, {"zürich", 2}, {"with", 5}, {"a b", 9}, {"", 1}});
  EXPECT_EQ(counts.size(), 4u);  // "with" once; words a network cannot hold left out
  EXPECT_EQ(counts.count("with"), 1005u);
  EXPECT_EQ(counts.count("the"), 0u);  // counts are kept as written
  EXPECT_EQ(counts.total(), 1710u);
  std::ostringstream out;
  ASSERT_TRUE(counts.write(out));
  EXPECT_EQ(out.str(), "pairnet word counts 1\nThe\t3\nwhich\t700\nwith\t1005\nz\xc3\xbcrich\t2\n");
  Status status;
  const WordCounts back = sideFile(out.str(), &status);
  ASSERT_TRUE(status) << status.message();
  EXPECT_EQ(back.size(), counts.size());
  EXPECT_EQ(back.count("which"), 700u);
  EXPECT_EQ(back.total(), counts.total());
  // Carriage returns and empty lines are forgiven.
  const WordCounts crlf = sideFile("pairnet word counts 1\r\nwith\t4\r\n\r\n", &status);
  ASSERT_TRUE(status) << status.message();
  EXPECT_EQ(crlf.count("with"), 4u);
}

TEST(WordCounts, NamesTheLineOfEveryFault) {
  struct Case {
    std::string text;
    bool frequencies;
    std::string message;  // what the status says after "stream: damaged at line "
  };
  const std::vector<Case> cases = {
      {"", false, "1: expected the first line \"pairnet word counts 1\""},
      {"pairnet word counts 2\nwith\t1\n", false, "1: expected the first line \"pairnet word counts 1\""},
      {"with\t1\n", false, "1: expected the first line"},
      {"pairnet word counts 1\nwith\t1\nwhich 2\n", false, "3: expected a word, a tab and its count"},
      {"pairnet word counts 1\n\t5\n", false, "2: expected a word, a tab and its count"},
      {"pairnet word counts 1\nwith\t1x\n", false, "2: expected a count (a whole number, digits only)"},
      {"pairnet word counts 1\nwith\t-1\n", false, "2: expected a count"},
      {"pairnet word counts 1\nwith\t\n", false, "2: expected a count"},
      {"pairnet word counts 1\nwith\t1\t2\n", false, "2: expected a count"},
      {"pairnet word counts 1\nwith\t18446744073709551616\n", false, "2: expected a count"},
      {"pairnet word counts 1\nwith\t1\nwhich\t2\nwith\t3\n", false, "4: expected each word once, but \"with\""},
      {"Word FREQcount\nthe 5\n", true, "1: expected a count (a whole number, digits only) after the word"},
      {"the 5\n\nwith\n", true, "3: expected a word and its count"},
      {"the 5\nwith 1 2\n", true, "2: expected a word and its count"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    Status status;
    const WordCounts counts = c.frequencies ? WordCounts::readFrequencies(in, &status) : WordCounts::read(in, &status);
    EXPECT_EQ(status.code(), Status::Code::kDamaged) << c.text;
    EXPECT_EQ(status.message().rfind("stream: damaged at line " + c.message, 0), 0u) << status.message();
    EXPECT_TRUE(counts.empty()) << c.text;  // nothing half read
  }
  Status status;
  const WordCounts missing = WordCounts::load("no/such/file.counts", &status);
  EXPECT_EQ(status.code(), Status::Code::kCannotOpen);
  EXPECT_TRUE(missing.empty());
}

TEST(WordCounts, FrequencyListsAddAWordNamedTwice) {
  std::istringstream in("the 5\n  the\t3  \n\nwith 1\n");
  Status status;
  const WordCounts counts = WordCounts::readFrequencies(in, &status);
  ASSERT_TRUE(status) << status.message();
  EXPECT_EQ(counts.count("the"), 8u);
  EXPECT_EQ(counts.total(), 9u);
}

Network networkOf(const std::string& trainingText) { return Network::learn(trainingText); }

// Words that a slip reaches as easily as the common word meant, or more.
constexpr const char* kLexicon = "with*whit*which*hitch*header*hearer*cat*cart*";

TEST(SuggesterWithCounts, PutsTheCommonWordFirstAndStillSuggestsTheRest) {
  const Network network = networkOf(kLexicon);
  const WordCounts counts({{"with", 700000}, {"which", 200000}, {"whit", 10}, {"hitch", 400}, {"header", 2000},
                           {"hearer", 30}, {"cart", 5000}});
  Suggester plain{Lexicon(network)};
  Suggester weighed{Lexicon(network, counts)};
  struct Case {
    const char* typed;
    const char* withoutCounts;  // first today, a rarer word
    const char* withCounts;
  };
  const std::vector<Case> cases = {{"wiht", "whit", "with"}, {"hich", "hitch", "which"}, {"heaer", "hearer", "header"}};
  for (const Case& c : cases) {
    const Suggestions before = plain.suggest(c.typed);
    const Suggestions after = weighed.suggest(c.typed);
    ASSERT_FALSE(before.words.empty());
    ASSERT_FALSE(after.words.empty());
    EXPECT_EQ(before.words[0].word, c.withoutCounts) << c.typed;
    EXPECT_EQ(after.words[0].word, c.withCounts) << c.typed;
    // The rarer word is not dropped, only put after the common one.
    const auto has = [&](const char* word) {
      for (const Suggestion& s : after.words)
        if (s.word == word) return true;
      return false;
    };
    EXPECT_TRUE(has(c.withoutCounts)) << c.typed;
    for (std::size_t i = 1; i < after.words.size(); ++i) {
      EXPECT_LE(after.words[i].confidence, after.words[i - 1].confidence);
    }
  }
  // "cat" has no count: it still comes first where nothing else is as near.
  const Suggestions cta = weighed.suggest("cta");
  ASSERT_FALSE(cta.words.empty());
  EXPECT_EQ(cta.words[0].word, "cat");
  // A word the caller added has no count either, and is still found.
  weighed.addWord("pairnet");
  const Suggestions added = weighed.suggest("pairnte");
  ASSERT_FALSE(added.words.empty());
  EXPECT_EQ(added.words[0].word, "pairnet");
}

TEST(SuggesterWithCounts, WithoutCountsAnswersAsBefore) {
  const Network network = networkOf(kLexicon);
  Suggester plain{Lexicon(network)};
  Suggester none{Lexicon(network, WordCounts())};
  for (const char* typed : {"wiht", "hich", "heaer", "Wiht", "cta", "ca", "xyzzy", "hitchh", ""}) {
    const Suggestions a = plain.suggest(typed, 10);
    const Suggestions b = none.suggest(typed, 10);
    ASSERT_EQ(a.words.size(), b.words.size()) << typed;
    for (std::size_t i = 0; i < a.words.size(); ++i) {
      EXPECT_EQ(a.words[i].word, b.words[i].word) << typed;
      EXPECT_EQ(a.words[i].confidence, b.words[i].confidence) << typed;
    }
  }
}

// --- The commands.

constexpr const char* kProse = "With the cat. The cat sat with which hat? Which, with whit: with with.\n";

TEST(CountsCommands, LearnWordsWritesTheSideFileAndTheSameNetwork) {
  ScratchDir dir;
  dir.write("prose.txt", kProse);
  dir.write("Text.txt", trainingTextOfWords(kProse));
  ASSERT_EQ(runCommand(dir, {"learn", "-q", "-o", "plain.net", "Text.txt"}).exitStatus, 0);
  EXPECT_FALSE(dir.exists("plain.net.counts"));  // a training text has no counts
  const CommandRun run = runCommand(dir, {"learn", "-q", "--words", "-o", "prose.net", "prose.txt"});
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.read("prose.net"), dir.read("plain.net"));
  EXPECT_EQ(dir.read("prose.net.counts"),
            "pairnet word counts 1\nThe\t1\nWhich\t1\nWith\t1\ncat\t2\nhat\t1\nsat\t1\nthe\t1\nwhich\t1\n"
            "whit\t1\nwith\t4\n");
  // Only whole files: no temporary file left beside them (learn writes each
  // network's compiled form beside it too).
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    files.insert(entry.path().filename().string());
  }
  EXPECT_EQ(files, (std::set<std::string>{"Text.txt", "plain.net", "plain.net.compiled", "prose.net",
                                          "prose.net.compiled", "prose.net.counts", "prose.txt"}));
}

TEST(CountsCommands, FrequenciesGiveAWordListItsCounts) {
  ScratchDir dir;
  dir.write("list.txt", "with\nwhit\nwhich\nhitch\n");
  dir.write("freq.txt", "with 700000\nwhich 200000\nwhit 10\n");
  ASSERT_EQ(runCommand(dir, {"learn", "-q", "--words", "--frequencies", "freq.txt", "-o", "n.net", "list.txt"})
                .exitStatus,
            0);
  EXPECT_EQ(dir.read("n.net.counts"), "pairnet word counts 1\nwhich\t200000\nwhit\t10\nwith\t700000\n");
  // A bad list is named with its line, and nothing is written.
  dir.write("bad.txt", "with 700000\nwhich lots\n");
  const CommandRun bad =
      runCommand(dir, {"learn", "-q", "--words", "--frequencies", "bad.txt", "-o", "m.net", "list.txt"});
  EXPECT_EQ(bad.exitStatus, 1);
  EXPECT_NE(bad.errors.find("bad.txt: damaged at line 2: expected a count"), std::string::npos) << bad.errors;
  EXPECT_FALSE(dir.exists("m.net"));
  EXPECT_FALSE(dir.exists("m.net.counts"));
}

TEST(CountsCommands, SuggestAndThePipeReadTheSideFile) {
  ScratchDir dir;
  dir.write("list.txt", "with\nwhit\nwhich\nhitch\ncat\n");
  ASSERT_EQ(runCommand(dir, {"learn", "-q", "--words", "-o", "plain.net", "list.txt"}).exitStatus, 0);
  dir.write("plain.net.counts", "pairnet word counts 1\n");  // no word has a count: as without counts
  dir.write("freq.txt", "with 700000\nwhich 200000\nwhit 10\n");
  ASSERT_EQ(runCommand(dir, {"learn", "-q", "--words", "--frequencies", "freq.txt", "-o", "n.net", "list.txt"})
                .exitStatus,
            0);
  const CommandRun plain = runCommand(dir, {"suggest", "-n", "plain.net", "--top", "1", "wiht"});
  const CommandRun counted = runCommand(dir, {"suggest", "-n", "n.net", "--top", "1", "wiht"});
  EXPECT_EQ(plain.output.rfind("wiht\t0\twhit\t", 0), 0u) << plain.output;
  EXPECT_EQ(counted.output.rfind("wiht\t0\twith\t", 0), 0u) << counted.output;
  const CommandRun pipe = runCommand(dir, {"-a", "-d", "n.net"}, "wiht\n");
  EXPECT_NE(pipe.output.find("& wiht "), std::string::npos) << pipe.output;
  EXPECT_NE(pipe.output.find(": with"), std::string::npos) << pipe.output;

  // A damaged side file is named with its line; the words are still answered,
  // as without counts.
  dir.write("n.net.counts", "pairnet word counts 1\nwith\t700000\nwhich\n");
  const CommandRun damaged = runCommand(dir, {"suggest", "-n", "n.net", "--top", "1", "wiht"});
  EXPECT_EQ(damaged.exitStatus, 0);
  EXPECT_EQ(damaged.output, plain.output);
  EXPECT_NE(damaged.errors.find("n.net.counts: damaged at line 3: expected a word, a tab and its count"),
            std::string::npos)
      << damaged.errors;
}

}  // namespace
}  // namespace pairnet
