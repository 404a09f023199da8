// The command line, run as the built program in a scratch directory:
// `pairnet correct` answers what mode 3 writes to Recognized.txt, on any
// number of threads, in every output format and from every kind of input;
// `pairnet learn` writes the file mode 1 writes; failures give their exit
// status and a message naming the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/cat_car_network.h"
#include "support/program_run.h"

namespace pairnet {
namespace {
using namespace testing_support;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// --- Reading the program's output.

// The lines of `text`, line feeds dropped (a last piece without one counts).
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> fieldsOf(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = line.find(separator, start);
    fields.push_back(line.substr(start, end - start));
    if (end == std::string::npos) return fields;
    start = end + 1;
  }
}

// The answer column of tsv lines as mode 3 writes Recognized.txt: each
// answer followed by a blank.
std::string answersOf(const std::string& tsv) {
  std::string answers;
  for (const std::string& line : linesOf(tsv)) {
    const std::vector<std::string> fields = fieldsOf(line, '\t');
    answers += (fields.size() == 4 ? fields[1] : "<not four fields: " + line + ">") + " ";
  }
  return answers;
}

// The white-space separated words of `text`, as mode 3 reads them.
std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string oneWordALine(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += word + "\n";
  return text;
}

// --- The menu program, for what the command line must equal.

struct Mode3Run {
  std::string console;  // everything after the menu prompt
  std::string answers;  // Recognized.txt
};

// Mode 3 over `words` with the Network.txt of `dir`.
Mode3Run mode3(const ScratchDir& dir, const std::string& words) {
  dir.write("2bRecognized.txt", words);
  const ProgramRun run = runProgram(dir, "3\n");
  EXPECT_TRUE(run.output.starts_with(kModePrompt));
  EXPECT_TRUE(run.output.ends_with("Done!\n"));
  return {run.output.substr(std::min(run.output.size(), std::strlen(kModePrompt))), dir.read("Recognized.txt")};
}

// The Network.txt that mode 1 writes for the training text `text`, and its
// console text.
struct Mode1Run {
  std::string network;
  std::string console;
};

Mode1Run mode1(const std::string& text) {
  ScratchDir dir;
  dir.write("Text.txt", text);
  const ProgramRun run = runProgram(dir, "1\n");
  EXPECT_TRUE(run.output.ends_with("Yes! Yes! I worked!\n")) << run.output;
  return {dir.read("Network.txt"), run.output};
}

// The line `pairnet learn` writes on standard error for the counts mode 1
// shows on its console ("Nodes: N", "Links: N", "Family: N", "Left out: N").
std::string learnSummaryFor(const std::string& output, const std::string& mode1Console) {
  std::map<std::string, std::string> counts{{"Left out", "0"}};
  for (const std::string& line : linesOf(mode1Console)) {
    for (const char* label : {"Nodes", "Links", "Family", "Left out"}) {
      const std::string prefix = std::string(label) + ": ";
      if (line.starts_with(prefix)) counts[label] = line.substr(prefix.size());
    }
  }
  return "pairnet: " + output + ": " + counts["Nodes"] + " nodes, " + counts["Links"] + " links, " +
         counts["Family"] + " families, " + counts["Left out"] + " left out\n";
}

// --- Networks and words.

std::string exampleText() { return readSourceFile("examples/Text.txt"); }

// The network of "cat*car*" with the link c -> a weighing 4: its ratings
// leave scores above 3 behind, which later words see.
std::string carryingCatCarNetwork() {
  std::string file = kCatCarNetwork;
  file.replace(file.find("c 0.0975 a\n"), 11, "c 4 a\n");
  return file;
}

// Typing slips of the words of `text` (white space and "*" separate them):
// a letter dropped, two swapped, one doubled or replaced, one put in.
std::vector<std::string> misspellings(const std::string& text, std::size_t count, unsigned seed) {
  std::string spaced = text;
  std::replace(spaced.begin(), spaced.end(), '*', ' ');
  const std::vector<std::string> words = wordsOf(spaced);
  std::mt19937 random(seed);
  std::vector<std::string> out;
  while (out.size() < count) {
    std::string word = words[random() % words.size()];
    const std::size_t at = random() % word.size();
    const char letter = static_cast<char>('a' + random() % 26);
    switch (random() % 5) {
      case 0: if (word.size() > 1) word.erase(at, 1); break;
      case 1: if (at + 1 < word.size()) std::swap(word[at], word[at + 1]); break;
      case 2: word.insert(at, 1, word[at]); break;
      case 3: word[at] = letter; break;
      default: word.insert(at, 1, letter); break;
    }
    out.push_back(word);
  }
  return out;
}

// Words of other shapes than a slip: capitals, digits, punctuation, the
// marker "*", UTF-8, a long word, single letters.
const std::vector<std::string> kOddWords = {
    "A", "THE", "x", "qqqq", "don't", "well-known", "42", "caf\xc3\xa9", "a|b", "th*e", "*", "|",
    "supercalifragilisticexpialidocious", "peopleeeeeeeeeeeeeeeee", "e", "zz"};

// The example network learnt by mode 1 in `dir`, as Network.txt.
void learnExample(const ScratchDir& dir) { dir.write("Network.txt", mode1(exampleText()).network); }

// The example's misspelled words, many more slips and the odd words.
std::string exampleWords(std::size_t slips) {
  std::string words = readSourceFile("examples/2bRecognized.txt") + "\n";
  words += oneWordALine(misspellings(exampleText(), slips, 7));
  words += oneWordALine(kOddWords);
  return words;
}

// --- correct answers as mode 3.

TEST(CorrectAnswersAsMode3, OnTheExampleNetwork) {
  ScratchDir dir;
  learnExample(dir);
  const std::string words = exampleWords(300);
  dir.write("words.txt", words);
  const CommandRun run = runCommand(dir, {"correct", "-f", "words.txt"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(answersOf(run.output), mode3(dir, words).answers);
  // One line a word, in input order, the word first and the counts numbers.
  const std::vector<std::string> lines = linesOf(run.output);
  const std::vector<std::string> expected = wordsOf(words);
  ASSERT_EQ(lines.size(), expected.size());
  const std::regex number("-?[0-9]+");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> fields = fieldsOf(lines[i], '\t');
    ASSERT_EQ(fields.size(), 4u) << lines[i];
    EXPECT_EQ(fields[0], expected[i]);
    EXPECT_TRUE(std::regex_match(fields[2], number)) << lines[i];
    EXPECT_TRUE(std::regex_match(fields[3], number)) << lines[i];
  }
}

// A random training text over a small alphabet: short words (empty ones
// too, which "**" makes), line ends of both kinds or none between words, and
// sometimes a last word without its "*".
std::string randomTrainingText(std::mt19937& random) {
  const std::string letters = "abc";
  std::string text;
  const std::size_t words = 1 + random() % 14;
  for (std::size_t w = 0; w < words; ++w) {
    const std::size_t length = random() % 5;
    for (std::size_t i = 0; i < length; ++i) text += letters[random() % letters.size()];
    text += '*';
    switch (random() % 4) {
      case 0: break;
      case 1: text += "\r\n"; break;
      default: text += '\n'; break;
    }
  }
  if (random() % 4 == 0) text += "ab";
  return text;
}

std::vector<std::string> randomWords(std::mt19937& random, std::size_t count) {
  const std::string letters = "abcd";
  std::vector<std::string> words;
  for (std::size_t w = 0; w < count; ++w) {
    std::string word;
    const std::size_t length = 1 + random() % 6;
    for (std::size_t i = 0; i < length; ++i) word += letters[random() % letters.size()];
    words.push_back(word);
  }
  return words;
}

TEST(CorrectAnswersAsMode3, OnRandomLearntNetworks) {
  // Each network is learnt by `pairnet learn`, which must write mode 1's
  // file and say mode 1's counts; then mode 3 and `correct` take the same
  // random words.
  std::mt19937 random(20240611);
  for (int round = 0; round < 25; ++round) {
    const std::string text = randomTrainingText(random);
    SCOPED_TRACE("training text " + ::testing::PrintToString(text));
    const Mode1Run byMode1 = mode1(text);
    ScratchDir dir;
    dir.write("Text.txt", text);
    const CommandRun learnt = runCommand(dir, {"learn"});
    ASSERT_EQ(learnt.exitStatus, 0) << learnt.errors;
    EXPECT_EQ(learnt.output, "");
    EXPECT_EQ(learnt.errors, learnSummaryFor("Network.txt", byMode1.console));
    ASSERT_EQ(dir.read("Network.txt"), byMode1.network);

    const std::string words = oneWordALine(randomWords(random, 30));
    const CommandRun run = runCommand(dir, {"correct"}, words);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(answersOf(run.output), mode3(dir, words).answers) << words;
  }
}

// --- Threads: any number of jobs, the same bytes.  (In the Threads suite,
// which CI runs again under ThreadSanitizer.)

TEST(Threads, CorrectWritesTheSameBytesOnOneTwoAndEightJobs) {
  ScratchDir dir;
  learnExample(dir);
  const std::string words = exampleWords(400);
  const std::vector<std::vector<std::string>> formats = {
      {}, {"--format", "json"}, {"--transcript"}, {"--explain"}};
  for (const std::vector<std::string>& format : formats) {
    SCOPED_TRACE(format.empty() ? "tsv" : format.back());
    std::string first;
    for (const char* jobs : {"1", "2", "8"}) {
      SCOPED_TRACE(std::string("-j ") + jobs);
      std::vector<std::string> arguments{"correct", "-j", jobs};
      arguments.insert(arguments.end(), format.begin(), format.end());
      // The words come on standard input, read while the workers write.
      const CommandRun run = runCommand(dir, arguments, words);
      EXPECT_EQ(run.exitStatus, 0);
      EXPECT_EQ(run.errors, "");
      if (first.empty()) {
        first = run.output;
        EXPECT_GT(linesOf(first).size(), 400u);
      } else {
        EXPECT_TRUE(run.output == first) << "the output differs from that of -j 1";
      }
    }
  }
}

TEST(Threads, CorrectAnswersEachWordBeforeTheInputEnds) {
  // A word written to a pipe gets its answer while the pipe stays open: a
  // program that answered only at the end of its input would time out here.
  ScratchDir dir;
  dir.write("Network.txt", kCatCarNetwork);
  const std::vector<std::pair<std::string, std::string>> exchanges = {
      {"ct\n", "ct\tcat\t140\t2\n"},
      {"cot\n", "cot\tcat\t75\t0\n"},
      {"abc|\n", "abc|\t^\t0\t0\n"},
      {"  car\t", "car\tcar\t150\t0\n"},
      {"cat\n", "cat\tcat\t150\t0\n"},
  };
  for (const char* jobs : {"1", "4"}) {
    SCOPED_TRACE(std::string("-j ") + jobs);
    PipedCommand pairnet(dir, {"correct", "-j", jobs});
    ASSERT_TRUE(pairnet.started());
    for (const auto& [input, answer] : exchanges) {
      ASSERT_TRUE(pairnet.write(input));
      const std::optional<std::string> line = pairnet.readLine(30s);
      ASSERT_TRUE(line.has_value()) << "no answer for " << input << " before the input ended";
      EXPECT_EQ(*line, answer);
    }
    pairnet.closeInput();
    EXPECT_EQ(pairnet.readRest(30s), "");
    EXPECT_EQ(pairnet.wait(30s), 0);
    EXPECT_EQ(pairnet.errors(), "");
  }
}

// --- A network whose scores carry over from word to word.

TEST(CarryingScores, CorrectOnEightJobsGivesMode3sAnswersInOrder) {
  ScratchDir dir;
  dir.write("Network.txt", carryingCatCarNetwork());
  std::vector<std::string> pool;
  const std::string letters = "cart";
  for (const char a : letters) {
    pool.emplace_back(1, a);
    for (const char b : letters) {
      pool.push_back(std::string{a, b});
      for (const char c : letters) pool.push_back(std::string{a, b, c});
    }
  }
  std::mt19937 random(3);
  std::vector<std::string> sequence = pool;
  std::shuffle(sequence.begin(), sequence.end(), random);
  sequence.insert(sequence.end(), pool.begin(), pool.end());
  const std::string words = oneWordALine(sequence);
  dir.write("words.txt", words);
  const Mode3Run byMode3 = mode3(dir, words);

  const CommandRun run = runCommand(dir, {"correct", "-j", "8", "-f", "words.txt"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(answersOf(run.output), byMode3.answers);
  const CommandRun transcript = runCommand(dir, {"correct", "-j", "8", "--transcript", "-f", "words.txt"});
  EXPECT_TRUE(transcript.output == byMode3.console) << "the transcript differs from mode 3's console";

  // The order matters on this network: some word of the sequence is
  // answered otherwise when it is corrected alone, so correcting the words
  // on separate threads would have given other answers.
  const std::vector<std::string> inSequence = fieldsOf(byMode3.answers, ' ');
  std::string differing;
  for (std::size_t i = 0; i < sequence.size() && differing.empty(); ++i) {
    const CommandRun alone = runCommand(dir, {"correct", sequence[i]});
    if (answersOf(alone.output) != inSequence[i] + " ") {
      differing = sequence[i] + ": " + inSequence[i] + " in order, " + answersOf(alone.output) + "alone";
    }
  }
  EXPECT_NE(differing, "") << "no word's answer depends on the words before it";
  RecordProperty("order_dependent_answer", differing);
}

// --- JSON lines.

// Checks every line of a file as JSON with python3's parser: the fields,
// their types, and that the answer is the best word with "^" when not sure.
// Prints the word and the answer of each line as hex of their UTF-8 bytes.
constexpr const char* kJsonChecker = R"(import json, sys
types = {"word": str, "answer": str, "sure": bool, "best": str, "certainty": int, "new_words": int}
data = open(sys.argv[1], "rb").read()
if data and not data.endswith(b"\n"):
    sys.exit("the last line has no line feed")
for number, raw in enumerate(data.split(b"\n")[:-1], 1):
    line = json.loads(raw.decode("utf-8"))
    if not isinstance(line, dict) or set(line) != set(types):
        sys.exit("line %d: fields %r" % (number, line))
    for name, kind in types.items():
        if type(line[name]) is not kind:
            sys.exit("line %d: %s is %r" % (number, name, line[name]))
    if line["answer"] != ("" if line["sure"] else "^") + line["best"]:
        sys.exit("line %d: answer %r, best %r" % (number, line["answer"], line["best"]))
    print(line["word"].encode("utf-8").hex(), line["answer"].encode("utf-8").hex())
)";

bool hasPython() { return std::system("command -v python3 >/dev/null 2>&1") == 0; }

std::string hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    out += kDigits[static_cast<unsigned char>(c) >> 4];
    out += kDigits[static_cast<unsigned char>(c) & 0xF];
  }
  return out;
}

TEST(JsonLines, AreValidJsonWhateverTheWordsBytes) {
  if (!hasPython()) GTEST_SKIP() << "python3 is not installed";
  const std::string kReplacement = "\xef\xbf\xbd";
  struct Case {
    std::string word;
    std::string decoded;  // what a JSON parser reads back
    bool known;           // learnt, so answered with itself
  };
  const std::vector<Case> cases = {
      {"say\"hi", "say\"hi", true},
      {"back\\slash", "back\\slash", true},
      {"\x01" "ctl\x1f", "\x01" "ctl\x1f", true},
      {"bell\x07\x08", "bell\x07\x08", false},
      {"del\x7f", "del\x7f", false},
      {"caf\xc3\xa9", "caf\xc3\xa9", true},
      {"\xe6\x97\xa5\xe6\x9c\xac", "\xe6\x97\xa5\xe6\x9c\xac", false},
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80", false},
      {"\xef\xbf\xbd", "\xef\xbf\xbd", false},
      // Not UTF-8: every byte that is not part of a valid sequence becomes
      // U+FFFD, one for each.
      {"caf\xe9", "caf" + kReplacement, true},
      {"\xff\xfe", kReplacement + kReplacement, false},
      {"x\xc3", "x" + kReplacement, false},                                     // cut short at the end
      {"\xe6\x97x", kReplacement + kReplacement + "x", false},                  // cut short
      {"\xc0\xaf", kReplacement + kReplacement, false},                         // overlong
      {"\xed\xa0\x80", kReplacement + kReplacement + kReplacement, false},      // a surrogate
      {"\xf4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement, false},  // past U+10FFFF
      {"a\x80" "b", "a" + kReplacement + "b", false},                             // a lone continuation byte
  };
  ScratchDir dir;
  std::string training;
  for (const Case& c : cases) {
    if (c.known) training += c.word + "*\n";
  }
  dir.write("Text.txt", training + "cat*car*\n");
  ASSERT_EQ(runCommand(dir, {"learn"}).exitStatus, 0);
  dir.write("check.py", kJsonChecker);

  // The words as arguments, and the same from a file.
  std::vector<std::string> arguments{"correct", "--format", "json"};
  std::string wordFile;
  for (const Case& c : cases) {
    arguments.push_back(c.word);
    wordFile += c.word + "\n";
  }
  dir.write("words.txt", wordFile);
  for (const bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "from a file" : "as arguments");
    const CommandRun run = fromFile ? runCommand(dir, {"correct", "--format", "json", "-f", "words.txt"})
                                    : runCommand(dir, arguments);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    dir.write("out.jsonl", run.output);
    const CommandRun checked = runExternal(dir, {"python3", "check.py", "out.jsonl"});
    ASSERT_EQ(checked.exitStatus, 0) << checked.errors << "\n" << run.output;
    const std::vector<std::string> lines = linesOf(checked.output);
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE("word " + ::testing::PrintToString(cases[i].word));
      const std::vector<std::string> fields = fieldsOf(lines[i], ' ');
      ASSERT_EQ(fields.size(), 2u);
      EXPECT_EQ(fields[0], hex(cases[i].decoded));
      if (cases[i].known) {
        EXPECT_EQ(fields[1], hex(cases[i].decoded));
      }
    }
  }
}

TEST(JsonLines, CarryTheFieldsOfTheTsvLine) {
  ScratchDir dir;
  dir.write("Network.txt", kCatCarNetwork);
  const CommandRun run = runCommand(dir, {"correct", "--format", "json", "ct", "abc|", "cat"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.output,
            "{\"word\":\"ct\",\"answer\":\"cat\",\"sure\":true,\"best\":\"cat\",\"certainty\":140,\"new_words\":2}\n"
            "{\"word\":\"abc|\",\"answer\":\"^\",\"sure\":false,\"best\":\"\",\"certainty\":0,\"new_words\":0}\n"
            "{\"word\":\"cat\",\"answer\":\"cat\",\"sure\":true,\"best\":\"cat\",\"certainty\":150,\"new_words\":0}\n");
}

// --- The transcript and the explanation.

TEST(Transcript, EqualsMode3sConsoleAfterTheMenuPrompt) {
  struct Case {
    const char* name;
    std::string network;
    std::string words;
  };
  ScratchDir example;
  learnExample(example);
  const std::vector<Case> cases = {
      {"cat-car, several words a line and blank lines", kCatCarNetwork, "ct cot\n\n  abc|\ncat"},
      {"cat-car, no words", kCatCarNetwork, " \n"},
      {"the example", example.read("Network.txt"), exampleWords(60)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    dir.write("Network.txt", c.network);
    dir.write("words.txt", c.words);
    const CommandRun run = runCommand(dir, {"correct", "--transcript", "-f", "words.txt"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.errors, "");
    const Mode3Run byMode3 = mode3(dir, c.words);
    EXPECT_TRUE(run.output == byMode3.console) << "pairnet correct --transcript:\n"
                                               << run.output.substr(0, 2000) << "\nmode 3:\n"
                                               << byMode3.console.substr(0, 2000);
  }
}

TEST(Explain, GivesAnAccountOfEachWord) {
  ScratchDir dir;
  dir.write("Network.txt", kCatCarNetwork);
  const CommandRun run = runCommand(dir, {"correct", "--explain", "ct", "abc|", "cot"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.output,
            "word: ct\n"
            "  confirmed pairs: *c t*\n"
            "  best words: cat 50%, car 25%\n"
            "  certainty: 65\n"
            "new word tried: ca\n"
            "  confirmed pairs: *c ca\n"
            "  best words: cat 50%, car 50%\n"
            "  certainty: 40\n"
            "new word tried: cat\n"
            "  confirmed pairs: *c ca at t*\n"
            "  best words: cat 100%, car 50%\n"
            "  certainty: 140\n"
            "answer: cat (sure)\n"
            "\n"
            "word: abc|\n"
            "  confirmed pairs: none\n"
            "  best words: none\n"
            "  certainty: 0\n"
            "answer: ^ (not sure: certainty below 75)\n"
            "\n"
            "word: cot\n"
            "  confirmed pairs: *c t*\n"
            "  best words: cat 50%, car 25%\n"
            "  certainty: 75\n"
            "answer: cat (sure)\n"
            "\n");
}

TEST(Explain, ShowsAtMostTenBestWordsAndAnswersAsTheTsvLine) {
  ScratchDir dir;
  learnExample(dir);
  const std::string words = exampleWords(40);
  const CommandRun explained = runCommand(dir, {"correct", "--explain"}, words);
  const CommandRun tsv = runCommand(dir, {"correct"}, words);
  ASSERT_EQ(explained.exitStatus, 0);
  // Each account: the word, then per rating its pairs, best words and
  // certainty (a new word before every rating but the first), the answer
  // and an empty line.
  const std::regex bestWords("  best words: (none|[^ ,]+ [0-9]+%(, [^ ,]+ [0-9]+%){0,9})");
  const std::regex certainty("  certainty: -?[0-9]+");
  const std::vector<std::string> lines = linesOf(explained.output);
  const std::vector<std::string> tsvLines = linesOf(tsv.output);
  std::size_t at = 0;
  for (const std::string& tsvLine : tsvLines) {
    const std::vector<std::string> fields = fieldsOf(tsvLine, '\t');
    SCOPED_TRACE("word " + fields[0]);
    ASSERT_LT(at, lines.size());
    EXPECT_EQ(lines[at++], "word: " + fields[0]);
    int ratings = 0;
    int newWords = 0;
    std::string lastCertainty;
    while (at < lines.size() && !lines[at].starts_with("answer: ")) {
      if (ratings > 0) {
        EXPECT_TRUE(lines[at].starts_with("new word tried: ")) << lines[at];
        ++newWords;
        ++at;
      }
      ASSERT_LE(at + 3, lines.size());
      EXPECT_TRUE(lines[at++].starts_with("  confirmed pairs: "));
      EXPECT_TRUE(std::regex_match(lines[at++], bestWords)) << lines[at - 1];
      EXPECT_TRUE(std::regex_match(lines[at], certainty)) << lines[at];
      lastCertainty = lines[at++];
      ++ratings;
    }
    ASSERT_LT(at + 1, lines.size());
    // The word's certainty is that of its last rating.
    EXPECT_EQ(lastCertainty, "  certainty: " + fields[2]);
    EXPECT_EQ(newWords, std::stoi(fields[3]));
    const bool sure = !fields[1].starts_with("^");
    EXPECT_EQ(lines[at++], "answer: " + fields[1] + (sure ? " (sure)" : " (not sure: certainty below 75)"));
    EXPECT_EQ(lines[at++], "");
  }
  EXPECT_EQ(at, lines.size());
}

// --- Where the words come from.

TEST(CorrectInputs, ArgumentsStandardInputAndFilesInOrder) {
  const std::map<std::string, std::string> lineOf = {{"ct", "ct\tcat\t140\t2\n"},
                                                     {"cot", "cot\tcat\t75\t0\n"},
                                                     {"cat", "cat\tcat\t150\t0\n"},
                                                     {"car", "car\tcar\t150\t0\n"}};
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    std::vector<std::string> answered;  // the words of the output, in order
  };
  const std::vector<Case> cases = {
      {{"ct", "cot"}, "cat", {"ct", "cot"}},  // arguments: standard input is not read
      {{}, "ct\n cot\t\n\ncat", {"ct", "cot", "cat"}},
      {{"-f", "-"}, "ct cot", {"ct", "cot"}},
      {{"-f", "a.txt", "-f", "-", "-f", "b.txt"}, "cot\n", {"ct", "cot", "cat", "car"}},
      {{"--file", "b.txt", "-f", "a.txt"}, "", {"cat", "car", "ct"}},
      {{"-f", "a.txt", "-f", "a.txt"}, "", {"ct", "ct"}},
      {{"-fa.txt", "--file=b.txt"}, "", {"ct", "cat", "car"}},
      // An argument holds words as a line of a file does.
      {{"ct cot", "\tcat\n"}, "", {"ct", "cot", "cat"}},
      // Nothing to correct: no output, and success.
      {{}, "", {}},
      {{}, " \n\t\n", {}},
      {{"-f", "empty.txt"}, "", {}},
      {{"-f", "-", "-f", "empty.txt"}, "", {}},
      {{""}, "ct", {}},
      {{"--format", "json"}, "", {}},
      {{"--format", "JSON"}, "", {}},
      {{"--explain"}, "", {}},
  };
  ScratchDir dir;
  dir.write("Network.txt", kCatCarNetwork);
  dir.write("a.txt", "ct\n");
  dir.write("b.txt", "cat car");
  dir.write("empty.txt", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments) + " with input " + ::testing::PrintToString(c.input));
    std::vector<std::string> arguments{"correct"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CommandRun run = runCommand(dir, arguments, c.input);
    std::string expected;
    for (const std::string& word : c.answered) expected += lineOf.at(word);
    EXPECT_EQ(run.output, expected);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.exitStatus, 0);
  }
}

// --- Exit statuses and messages.

TEST(ExitStatus, FilesThatCannotBeUsedGiveOneAndAMessageNamingThem) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::function<void(const ScratchDir&)> setUp;
    std::string output;  // what was done before the failure
    std::string errors;
  };
  const auto nothing = [](const ScratchDir&) {};
  std::string damagedWeight = kCatCarNetwork;
  damagedWeight.replace(damagedWeight.find("a 0.05 r\n"), 9, "a zero r\n");
  const std::vector<Case> cases = {
      {"missing network", {"correct", "-n", "missing.net", "ct"}, nothing, "",
       "pairnet: missing.net: cannot open for reading\n"},
      {"network is a directory", {"correct", "--network", "net.d", "ct"},
       [](const ScratchDir& d) { fs::create_directory(d.file("net.d")); }, "",
       "pairnet: net.d: cannot open for reading\n"},
      {"network damaged at its second line", {"correct", "-n", "bad.net", "ct"},
       [](const ScratchDir& d) { d.write("bad.net", "Nodes: 13\n* x\n"); }, "",
       "pairnet: bad.net: damaged at line 2: expected a whole number as node kind\n"},
      {"network damaged in a link", {"correct", "ct"},
       [damagedWeight](const ScratchDir& d) { d.write("Network.txt", damagedWeight); }, "",
       "pairnet: Network.txt: damaged at line 18: expected a number as link weight\n"},
      {"missing word file after a good one", {"correct", "-f", "a.txt", "-f", "missing.txt", "-f", "a.txt"}, nothing,
       "ct\tcat\t140\t2\n", "pairnet: missing.txt: cannot open for reading\n"},
      {"word file is a directory", {"correct", "-f", "words.d"},
       [](const ScratchDir& d) { fs::create_directory(d.file("words.d")); }, "",
       "pairnet: words.d: cannot open for reading\n"},
      {"missing training text", {"learn", "-o", "new.net", "missing.txt"}, nothing, "",
       "pairnet: missing.txt: cannot open for reading\n"},
      {"missing default training text", {"learn"}, nothing, "", "pairnet: Text.txt: cannot open for reading\n"},
      {"training text is a directory", {"learn", "text.d"},
       [](const ScratchDir& d) { fs::create_directory(d.file("text.d")); }, "",
       "pairnet: text.d: cannot open for reading\n"},
      {"learn output is a directory", {"learn", "-o", "out.d", "a.txt"},
       [](const ScratchDir& d) { fs::create_directory(d.file("out.d")); }, "",
       "pairnet: out.d: cannot open for writing\n"},
      {"learn output in a missing directory", {"learn", "-o", "no/such/Network.txt", "a.txt"}, nothing, "",
       "pairnet: no/such/Network.txt: cannot open for writing\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    dir.write("Network.txt", kCatCarNetwork);
    dir.write("a.txt", "ct\n");
    c.setUp(dir);
    const CommandRun run = runCommand(dir, c.arguments);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(run.errors, c.errors);
  }
}

TEST(ExitStatus, AnOutputThatCannotBeWrittenGivesOne) {
  ScratchDir dir;
  dir.write("Network.txt", kCatCarNetwork);
  const CommandRun run = runExternal(dir, {PAIRNET_BINARY, "correct", "ct", "cat"}, "", "/dev/full");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.errors, "pairnet: standard output: cannot write\n");
}

TEST(ExitStatus, UsageErrorsGiveTwoAndAMessage) {
  struct Case {
    std::vector<std::string> arguments;
    std::string named;  // what the message must mention
  };
  const std::vector<Case> cases = {
      {{"frobnicate"}, "frobnicate"},
      {{"-q"}, "subcommand"},
      {{"correct", "--bogus", "ct"}, "--bogus"},
      {{"learn", "--jobs", "2"}, "--jobs"},
      {{"correct", "--format", "xml", "ct"}, "xml"},
      {{"correct", "--format", "1", "ct"}, "--format"},
      {{"correct", "--format"}, "--format"},
      {{"correct", "-j", "0", "ct"}, "--jobs"},
      {{"correct", "-j", "many", "ct"}, "many"},
      {{"correct", "-j", "2000", "ct"}, "--jobs"},
      {{"correct", "-n"}, "--network"},
      {{"correct", "--transcript", "--explain", "ct"}, "--explain"},
      {{"correct", "--format", "json", "--explain", "ct"}, "--explain"},
      {{"correct", "-f", "a.txt", "ct"}, "--file"},
      {{"learn", "-o"}, "--output"},
  };
  ScratchDir dir;
  dir.write("Network.txt", kCatCarNetwork);
  dir.write("a.txt", "ct\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const CommandRun run = runCommand(dir, c.arguments, "cat\n");
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_TRUE(run.errors.starts_with("pairnet: ")) << run.errors;
    EXPECT_NE(run.errors.find(c.named), std::string::npos) << run.errors;
    EXPECT_TRUE(run.errors.ends_with("Run with --help for more information.\n")) << run.errors;
  }
  EXPECT_FALSE(dir.exists("Recognized.txt"));
}

TEST(ExitStatus, HelpAndVersionGiveZeroOnStandardOutput) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {{"--help"}, {"Usage: pairnet [OPTIONS] SUBCOMMAND", "learn", "correct"}},
      {{"-h"}, {"Usage: pairnet [OPTIONS] SUBCOMMAND"}},
      {{"learn", "--help"}, {"Usage: pairnet learn", "--output", "--words", "TEXT"}},
      {{"correct", "--help"},
       {"Usage: pairnet correct", "--network", "--jobs", "--format", "--file", "--transcript", "--explain", "WORD"}},
      {{"correct", "-h", "ct"}, {"Usage: pairnet correct"}},
      {{"--version"}, {"pairnet "}},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const CommandRun run = runCommand(dir, c.arguments);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.errors, "");
    for (const std::string& text : c.shown) EXPECT_NE(run.output.find(text), std::string::npos) << run.output;
  }
  EXPECT_TRUE(fs::is_empty(dir.path())) << "help wrote a file";
  const CommandRun version = runCommand(dir, {"--version"});
  EXPECT_TRUE(std::regex_match(version.output, std::regex("pairnet [0-9]+\\.[0-9]+(\\.[0-9]+)?\n"))) << version.output;
}

// --- learn.

TEST(Learn, WritesMode1sNetworkFileAndSaysItsCounts) {
  const Mode1Run byMode1 = mode1(exampleText());
  ScratchDir dir;
  dir.write("Text.txt", exampleText());
  const CommandRun run = runCommand(dir, {"learn"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, "pairnet: Network.txt: 830 nodes, 1345 links, 5504 families, 0 left out\n");
  EXPECT_EQ(run.errors, learnSummaryFor("Network.txt", byMode1.console));
  EXPECT_TRUE(dir.read("Network.txt") == byMode1.network);
}

TEST(Learn, SeveralTextsAndStandardInputAreLearntAsOneText) {
  // The example cut at two line ends: the first part a file, the second
  // standard input, the third a file; a fourth, "**" alone, leaves a record out.
  const std::string text = exampleText() + "**\n";
  const std::size_t first = text.find('\n', text.size() / 3) + 1;
  const std::size_t second = text.find('\n', 2 * text.size() / 3) + 1;
  const Mode1Run byMode1 = mode1(text);
  ScratchDir dir;
  dir.write("one.txt", text.substr(0, first));
  dir.write("three.txt", text.substr(second, text.size() - 3 - second));
  dir.write("four.txt", "**\n");
  const CommandRun run = runCommand(dir, {"learn", "-q", "--output", "joined.net", "one.txt", "-", "three.txt",
                                          "four.txt"},
                                    text.substr(first, second - first));
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.errors, learnSummaryFor("joined.net", byMode1.console));
  EXPECT_NE(run.errors.find(" 1 left out"), std::string::npos) << run.errors;
  EXPECT_TRUE(dir.read("joined.net") == byMode1.network);
  EXPECT_FALSE(dir.exists("Network.txt"));
}

TEST(Learn, ASymlinkedOutputIsReplacedWhereItPoints) {
  ScratchDir dir;
  dir.write("Text.txt", "cat*car*\n");
  fs::create_directory(dir.file("nets"));
  dir.write("nets/real.net", "old\n");
  fs::create_symlink("nets/real.net", dir.file("Network.txt"));
  const CommandRun run = runCommand(dir, {"learn"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_TRUE(fs::is_symlink(dir.file("Network.txt")));
  EXPECT_EQ(fs::read_symlink(dir.file("Network.txt")), "nets/real.net");
  EXPECT_EQ(dir.read("nets/real.net"), kCatCarNetwork);
}

TEST(Learn, WordsDropThePunctuationAroundWords) {
  struct Case {
    std::string prose;
    std::string trainingText;
  };
  const std::vector<Case> cases = {
      {"fox,", "fox*\n"},
      {"The quick, brown fox.", "The*\nquick*\nbrown*\nfox*\n"},
      {"\"hello!\" (said) [she]; end:", "hello*\nsaid*\nshe*\nend*\n"},
      {"why? because... so", "why*\nbecause*\nso*\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prose);
    ScratchDir dir;
    dir.write("words.txt", c.trainingText);
    ASSERT_EQ(runCommand(dir, {"learn", "-o", "expected.net", "words.txt"}).exitStatus, 0);
    const CommandRun run = runCommand(dir, {"learn", "--words", "-o", "prose.net", "-"}, c.prose);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(dir.read("prose.net"), dir.read("expected.net"));
  }
}

// --- GNU parallel: split the input, the same output.

TEST(GnuParallel, PipedThroughParallelGivesOneProcesssOutput) {
  if (std::system("command -v parallel >/dev/null 2>&1") != 0) GTEST_SKIP() << "GNU parallel is not installed";
  ScratchDir dir;
  learnExample(dir);
  const std::string words = oneWordALine(misspellings(exampleText(), 3000, 11));
  const CommandRun alone = runCommand(dir, {"correct", "-n", "Network.txt"}, words);
  ASSERT_EQ(alone.exitStatus, 0);
  ASSERT_EQ(linesOf(alone.output).size(), 3000u);
  const CommandRun split = runExternal(dir, {"parallel", "--pipe", "--keep-order", "-j", "2", "--block", "2k",
                                             PAIRNET_BINARY, "correct", "-n", "Network.txt"},
                                       words);
  EXPECT_EQ(split.exitStatus, 0) << split.errors;
  EXPECT_TRUE(split.output == alone.output) << "parallel's output differs from one process's";
}

}  // namespace
}  // namespace pairnet
