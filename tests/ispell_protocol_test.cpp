// `pairnet -a`, the ispell pipe protocol: exchanges of input lines and exact
// answers against a small word list, and the built program talking it on a
// learnt network (options, failures, answers before the input ends, the
// personal dictionary).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ispell_protocol.h"
#include "support/program_run.h"

namespace pairnet {
namespace {
using namespace testing_support;
using namespace std::chrono_literals;
using cli::IspellProtocol;

// A word list with fixed suggestions, recording what the protocol asked.
class FakeDictionary : public SpellingDictionary {
 public:
  // The match is exact in case and bytes: "The" and "THE" are not in the list, only "the". That
  // the answers still accept them, and "JOHN" for "John", therefore rests on the protocol trying
  // other readings of a word's case.
  bool knows(std::string_view word) const override { return words.count(std::string(word)) > 0; }
  std::vector<Suggestion> suggest(std::string_view word, std::size_t top) override {
    // Recorded before the lookup, so a request that finds nothing leaves its trace too.
    asked.emplace_back(word);
    std::vector<Suggestion> list;
    if (const auto found = suggestions.find(std::string(word)); found != suggestions.end()) {
      // The scores are all equal, so the order expected in an answer is simply the order in which
      // the suggestions are written below.
      for (const std::string& s : found->second) list.push_back({s, 0.5});
    }
    // The caller's limit is honoured as a real dictionary would. For "mtt" the usable "met" stands
    // seventh, so the protocol has to ask for at least seven to find it behind the entries it
    // drops.
    if (list.size() > top) list.resize(top);
    return list;
  }
  // The set swallows a word added twice, but the log gets an entry for each call, in call order,
  // with the kind of addition in front.
  void add(std::string_view word, bool personal) override {
    words.emplace(word);
    added.push_back((personal ? "personal " : "session ") + std::string(word));
  }
  // Saving succeeds every time here, so these tests count the calls and do not cover a failed
  // save.
  Status save() override {
    ++saves;
    return Status::ok();
  }

  // "café" takes five bytes for four characters, which is what lets a case tell character offsets
  // from byte offsets.
  std::set<std::string> words{"the", "cat", "sat", "on", "mat", "well", "known", "don't", "café", "John"};
  // Keys are matched as typed. "jhon" and "Jhon" have separate entries, so the answer shows which
  // spelling was asked about: "Jhon" must yield "John" alone, without "john" beside it.
  std::map<std::string, std::vector<std::string>> suggestions{
      {"teh", {"the", "ten"}},
      {"Teh", {"The", "Ten"}},
      {"TEH", {"THE", "TEN"}},
      {"cta", {"cat"}},
      {"jhon", {"john"}},
      {"Jhon", {"John"}},
      // Words an "&" line cannot carry, and the typed word itself.
      {"mtt", {"mat", "a, b", "m t", "", "mtt", "tab\tbed", "met"}},
      {"many", {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10", "a11", "a12"}},
  };
  std::vector<std::string> asked;
  std::vector<std::string> added;
  int saves = 0;
};

// The answers to `lines`, given one after the other to one protocol.
std::string conversation(FakeDictionary& dictionary, const std::vector<std::string>& lines) {
  // One protocol serves all the lines, because terse mode has to last from one line to the next.
  // Each call starts a new one, so no mode leaks into another conversation.
  IspellProtocol protocol(dictionary);
  std::string out;
  for (const std::string& line : lines) out += protocol.answer(line);
  return out;
}

TEST(IspellProtocol, AnswersLinesAsIspellDoes) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string answer;
  };
  // One character above the limit, the shortest word that must get a "#" answer without a request
  // for suggestions.
  const std::string longWord(IspellProtocol::kLongestWordForSuggestions + 1, 'x');
  // Offsets count from 0 and include the caret. In "^the cta" the caret is 0, "the" starts at 1
  // and "cta" at 5. In "^café teh" the word "teh" starts at 6; counted in bytes it would be 7.
  // Every line that is not a command ends its answer with an empty line, even when it holds no
  // word, while commands add nothing at all to the output.
  const Case cases[] = {
      {"known words", {"the cat sat"}, "*\n*\n*\n\n"},
      {"suggestions", {"teh cat"}, "& teh 2 0: the, ten\n*\n\n"},
      {"no suggestion", {"the xyzzy"}, "*\n# xyzzy 4\n\n"},
      {"offsets count the caret", {"^teh", "^the cta"}, "& teh 2 1: the, ten\n\n*\n& cta 1 5: cat\n\n"},
      {"a caret line may start like a command", {"^*teh", "^!"}, "& teh 2 2: the, ten\n\n\n"},
      {"offsets count characters, not bytes", {"^café teh"}, "*\n& teh 2 6: the, ten\n\n"},
      {"an invalid byte is one character", {"\xff\xfe teh"}, "& teh 2 3: the, ten\n\n"},
      {"a NUL byte separates words", {std::string("te\0h cat", 8)}, "# te 0\n# h 3\n*\n\n"},
      {"punctuation around words", {"(teh), \"cat\"."}, "& teh 2 1: the, ten\n*\n\n"},
      {"a joiner only between letters", {"'teh' don't well-known -cat-"}, "& teh 2 1: the, ten\n*\n*\n*\n\n"},
      {"hyphenated: every part known", {"well-known well-knwn"}, "*\n# well-knwn 11\n\n"},
      {"capitalised and capitals", {"The THE Teh TEH"}, "*\n*\n& Teh 2 8: The, Ten\n& TEH 2 12: THE, TEN\n\n"},
      {"a known capitalised word in capitals", {"JOHN"}, "*\n\n"},
      {"capitalised suggestions take turns with the word's own", {"Jhon"}, "& Jhon 1 0: John\n\n"},
      {"suggestions that cannot be listed are dropped", {"mtt"}, "& mtt 2 0: mat, met\n\n"},
      {"at most ten suggestions", {"many"}, "& many 10 0: a1, a2, a3, a4, a5, a6, a7, a8, a9, a10\n\n"},
      {"a line end of CRLF", {"teh\r", "\r"}, "& teh 2 0: the, ten\n\n\n"},
      {"empty lines and lines without words", {"", "^", "42 ... --", "\t"}, "\n\n\n\n"},
      {"terse mode leaves out known words", {"!", "the teh cat", "%", "the"}, "& teh 2 4: the, ten\n\n*\n\n"},
      {"commands have no answer", {"*", "@", "&", "#", "!", "%", "+", "-", "~", "+latex", "~tex", "*zorb"}, ""},
      {"an added word is known", {"^zorb", "*zorb", "^zorb", "@blip", "blip", "&Zonk", "zonk Zonk"},
       "# zorb 1\n\n*\n\n*\n\n*\n*\n\n"},
      {"a long word", {"the " + longWord}, "*\n# " + longWord + " 4\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, as some cases add words that would turn later "#" answers into "*".
    FakeDictionary dictionary;
    EXPECT_EQ(conversation(dictionary, c.lines), c.answer);
  }
}

TEST(IspellProtocol, CommandsReachTheDictionary) {
  FakeDictionary dictionary;
  // The trailing blank of "*zorb " is no part of the word, "&ZONK" is stored in small letters, and
  // a bare "*" or "@ " adds nothing. Both "#" lines save, although nothing was added between them.
  conversation(dictionary, {"*zorb ", "@blip", "&ZONK", "*", "@ ", "#", "#"});
  EXPECT_EQ(dictionary.added, (std::vector<std::string>{"personal zorb", "session blip", "personal zonk"}));
  EXPECT_EQ(dictionary.saves, 2);
}

TEST(IspellProtocol, AsksForSuggestionsOnlyWhereTheyCanHelp) {
  FakeDictionary dictionary;
  const std::string longWord(IspellProtocol::kLongestWordForSuggestions + 1, 'x');
  // Four words go in: two are known, one is over the length limit, and only "Teh" is left to ask
  // about.
  conversation(dictionary, {"the cat " + longWord, "Teh"});
  // Not for known words, nor for a word too long; a capitalised word once,
  // as typed: the dictionary weighs its readings.
  EXPECT_EQ(dictionary.asked, (std::vector<std::string>{"Teh"}));
}

TEST(IspellProtocol, ConversationStartsWithTheVersionLine) {
  FakeDictionary dictionary;
  IspellProtocol protocol(dictionary);
  std::istringstream in("teh\n*teh\nteh");  // the last line without its line feed
  std::ostringstream out;
  protocol.run(in, out);
  // The middle line adds "teh" and prints nothing, so the same word gets suggestions on the first
  // line and "*" on the third.
  EXPECT_EQ(out.str(), IspellProtocol::banner() + "& teh 2 0: the, ten\n\n*\n\n");
  // ispell.el takes the first version number for ispell's and needs 3.1.12
  // or later; "(but really Aspell" or "Hunspell" would make it ask for
  // dictionary lists pairnet does not have.
  EXPECT_TRUE(std::regex_match(IspellProtocol::banner(),
                               std::regex(R"(@\(#\) International Ispell Version 3\.1\.20 \(but really pairnet [0-9.]+\)\n)")));
}

TEST(IspellProtocol, AnswersAnyBytes) {
  FakeDictionary dictionary;
  IspellProtocol protocol(dictionary);
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  // The lines go straight to answer(), so line feeds and carriage returns can stand inside them,
  // which run() would not let through in the same way. The caret variant sends the same bytes
  // explicitly as text. The last input is a run of UTF-8 lead bytes, none followed by the
  // continuation byte it calls for.
  for (const std::string& line : {bytes, "^" + bytes, std::string(100000, 'a') + " teh", std::string(50000, '\xc3')}) {
    // A line without words gives just "\n". With words, the last word's line end and the empty
    // line make "\n\n". Only this ending is checked, since the words found depend on how the bytes
    // are split.
    const std::string answer = protocol.answer(line);
    // One line a word and the empty line, whatever came in.
    EXPECT_TRUE(answer == "\n" || answer.ends_with("\n\n")) << answer.substr(0, 100);
  }
}

// --- The built program.

class IspellCommand : public ::testing::Test {
 protected:
  // Learns from "Text.txt", which need not be named, into words.net. A fatal failure here makes
  // GoogleTest skip the test body, so no test runs without its network.
  void SetUp() override {
    dir.write("Text.txt", "the*cat*sat*on*mat*dog*café*\n");
    ASSERT_EQ(runCommand(dir, {"learn", "-q", "-o", "words.net"}).exitStatus, 0);
  }
  // GoogleTest builds a new fixture for each test, so each gets its own directory and network, and
  // files written by one are not seen by another.
  ScratchDir dir;
};

TEST_F(IspellCommand, TalksTheProtocolWithEditorsOptions) {
  const std::string banner = IspellProtocol::banner();
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"-a", "-m", "-B", "-d", "words.net"},
                                             {"-a", "-m", "-C", "-dwords.net", "--encoding=utf-8"},
                                             {"-S", "-W", "3", "-a", "-d", "words.net", "-B", "-w'-", "-i", "UTF-8"},
                                             {"-a", "", "--master=words.net", "--lang=en", "--sug-mode=fast"}}) {
    SCOPED_TRACE(arguments[1] + " " + arguments[2]);
    const CommandRun run = runCommand(dir, arguments, "^The cat sat\n!\n^café dog on\n");
    // The first line gives three "*" and an empty line. "!" is silent but switches to terse mode,
    // so the last line, all of whose words are known, leaves only its empty line.
    EXPECT_EQ(run.output, banner + "*\n*\n*\n\n\n");
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.exitStatus, 0);
  }
  // Network.txt when no -d is given.
  dir.write("Network.txt", dir.read("words.net"));
  EXPECT_EQ(runCommand(dir, {"-a"}, "^dog\n").output, banner + "*\n\n");
}

TEST_F(IspellCommand, AnswersUnknownWordsWithTheirOffsets) {
  const CommandRun run = runCommand(dir, {"-a", "-d", "words.net"}, "^The café sta on teh mta\n");
  std::istringstream lines(run.output);
  std::string line;
  // Takes the version line out of the way, so that the loop below starts at the first word's
  // answer.
  std::getline(lines, line);
  // An unknown word is written as "WORD OFFSET" and cut apart by position: three letters, a blank,
  // then the offset. A word of another length would break the pattern. "sta" is at 10 because the
  // caret, "The", "café" and two blanks fill 0 to 9, with "é" counted once.
  const std::vector<std::string> expected{"*", "*", "sta 10", "*", "teh 17", "mta 21"};
  for (const std::string& want : expected) {
    ASSERT_TRUE(std::getline(lines, line));
    if (want == "*") {
      EXPECT_EQ(line, "*");
    } else {
      // "& WORD N OFFSET: ..." or "# WORD OFFSET", whichever the network gives.
      EXPECT_TRUE(std::regex_match(line, std::regex("(& " + want.substr(0, 3) + " [1-9][0-9]* " + want.substr(4) +
                                                    ": [^,]+(, [^,]+)*)|(# " + want + ")")))
          << line;
    }
  }
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "");
  // Nothing may follow the empty line, so an answer too many is noticed as well as one missing.
  EXPECT_FALSE(std::getline(lines, line));
}

TEST_F(IspellCommand, VersionLineForEditorsThatAskFirst) {
  for (const char* option : {"-v", "-vv"}) {
    const CommandRun run = runCommand(dir, {option});
    // There is no Network.txt in this directory, so the version line has to come without the
    // default network.
    EXPECT_EQ(run.output, IspellProtocol::banner());
    EXPECT_EQ(run.exitStatus, 0);
  }
}

TEST_F(IspellCommand, RefusesWhatItCannotDo) {
  // A directory in place of the personal word list: the name exists, yet no words can be read from
  // it.
  std::filesystem::create_directory(dir.file("locked.d"));
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string errors;
  };
  const std::string seeHelp = "Run with --help for more information.\n";
  // Status 1 stands for a file that cannot be opened, status 2 for a wrong command line, and only
  // the latter is followed by the pointer to --help.
  const Case cases[] = {
      {{"-a", "-d", "missing.net"}, 1, "pairnet: missing.net: cannot open for reading\n"},
      {{"-a", "-d", "words.net", "-p", "locked.d"}, 1, "pairnet: locked.d: cannot open for reading\n"},
      {{"-a", "-d"}, 2, "pairnet: -a: option -d needs a value\n" + seeHelp},
      {{"-a", "-p"}, 2, "pairnet: -a: option -p needs a value\n" + seeHelp},
      {{"-a", "-q"}, 2, "pairnet: -a: unknown option -q\n" + seeHelp},
      {{"-a", "--color"}, 2, "pairnet: -a: unknown option --color\n" + seeHelp},
      {{"-a", "words.net"}, 2, "pairnet: -a: unknown option words.net\n" + seeHelp},
      {{"-a", "--encoding=latin1"}, 2, "pairnet: --encoding=latin1: the pipe mode reads and writes UTF-8 only\n" + seeHelp},
      {{"-a", "-i", "ISO8859-1"}, 2, "pairnet: -i ISO8859-1: the pipe mode reads and writes UTF-8 only\n" + seeHelp},
      {{"-a", "--keyboard=dvorak"}, 2, "pairnet: --keyboard=dvorak: the layouts are qwerty, qwertz and azerty\n" + seeHelp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const CommandRun run = runCommand(dir, c.arguments, "the\n");
    // Even the version line must be absent: an editor that saw it would take the session as
    // started.
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(run.exitStatus, c.status);
  }
}

TEST_F(IspellCommand, SuggestsForTheKeyboardGivenAndKnowsAccentedCapitals) {
  // The three words differ from the typed "xote" in one letter only, so the keyboard decides. The
  // key left of x is z on qwerty, y on qwertz and w on azerty, and the word with that letter must
  // come first.
  dir.write("Keys.txt", "wote*zote*yote*\n");
  ASSERT_EQ(runCommand(dir, {"learn", "-q", "-o", "keys.net", "Keys.txt"}).exitStatus, 0);
  struct Case {
    std::vector<std::string> layout;  // the options that choose it
    std::string first;
  };
  const std::vector<Case> cases = {
      {{}, "zote"}, {{"--keyboard=qwerty"}, "zote"}, {{"--keyboard=qwertz"}, "yote"}, {{"--keyboard=azerty"}, "wote"}};
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"-a", "-d", "keys.net"};
    arguments.insert(arguments.end(), c.layout.begin(), c.layout.end());
    const CommandRun run = runCommand(dir, arguments, "^xote Xote\n");
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    // Works for the plain letters a to z only, which is all that the cases use: "z" becomes "Z".
    const std::string capitalFirst(1, static_cast<char>(c.first[0] - 'a' + 'A'));
    // The comma after the word pins it as the whole first suggestion, with others behind it whose
    // order is left open.
    EXPECT_NE(run.output.find("& xote 3 1: " + c.first + ","), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("& Xote 3 6: " + capitalFirst + c.first.substr(1) + ","), std::string::npos)
        << run.output;
  }
  // An accent left out is one slip, likelier than a letter for another; a
  // word in capitals keeps its accent.
  const CommandRun run = runCommand(dir, {"-a", "-d", "words.net"}, "^cafe CAF\xc3\x89 Caf\xc3\xa9\n");
  // Only "café" was learnt, yet "CAFÉ" and "Café" both count as known, so the small form of a word
  // must be found for accented letters as well.
  EXPECT_EQ(run.output, IspellProtocol::banner() + "& cafe 2 1: caf\xc3\xa9, cat\n*\n*\n\n");
}

TEST_F(IspellCommand, AnswersEachLineBeforeTheNextComes) {
  // The input stays open during the exchanges. A program that held its answers back until the end
  // of the input would pass the tests with runCommand and be caught here.
  PipedCommand pairnet(dir, {"-a", "-d", "words.net"});
  ASSERT_TRUE(pairnet.started());
  EXPECT_EQ(pairnet.readLine(30s).value_or("<nothing>"), IspellProtocol::banner());
  const std::pair<std::string, std::vector<std::string>> exchanges[] = {
      {"^the cat\n", {"*\n", "*\n", "\n"}},
      {"@zorb\n^zorb\n", {"*\n", "\n"}},
      {"!\n^dog\n", {"\n"}},
  };
  for (const auto& [input, answer] : exchanges) {
    ASSERT_TRUE(pairnet.write(input));
    for (const std::string& want : answer) {
      // The time limit turns a missing answer into a failure instead of a test that waits forever.
      const std::optional<std::string> line = pairnet.readLine(30s);
      ASSERT_TRUE(line.has_value()) << "no answer to " << input << " before the input ended";
      EXPECT_EQ(*line, want);
    }
  }
  pairnet.closeInput();
  // Whatever was printed beyond the expected lines would turn up here once the program has ended
  // its output.
  EXPECT_EQ(pairnet.readRest(30s), "");
  EXPECT_EQ(pairnet.wait(30s), 0);
  EXPECT_EQ(pairnet.errors(), "");
}

TEST_F(IspellCommand, KeepsPersonalWordsInTheFileGiven) {
  // An aspell file: its header line is no word, "/flags" are dropped, and
  // a last line without its line feed stays a line of its own.
  dir.write("mine.pws", "personal_ws-1.1 en 2\nzorb/M\nblip");
  const std::vector<std::string> arguments{"-a", "-d", "words.net", "-p", "mine.pws"};
  CommandRun run = runCommand(dir, arguments, "^zorb blip\n*flurb\n@glop\n&Wibble\n*zorb\n#\n^flurb glop wibble\n#\n");
  EXPECT_EQ(run.output, IspellProtocol::banner() + "*\n*\n\n*\n*\n*\n\n");
  EXPECT_EQ(run.exitStatus, 0);
  // Additions go to the end in the order given, and the old lines, header count included, stay as
  // they were. "zorb" was already there and is not repeated, "glop" was for the session only, and
  // the second "#" writes no word again.
  EXPECT_EQ(dir.read("mine.pws"), "personal_ws-1.1 en 2\nzorb/M\nblip\nflurb\nwibble\n");
  // The next session knows them; a session word is gone.
  run = runCommand(dir, arguments, "!\n^flurb wibble\n");
  // In terse mode the lone empty line means that both words are known.
  EXPECT_EQ(run.output, IspellProtocol::banner() + "\n");
  run = runCommand(dir, arguments, "!\n^glop\n");
  // Only a difference is asked for, because the line for the unknown "glop" depends on what the
  // network suggests.
  EXPECT_NE(run.output, IspellProtocol::banner() + "\n");
  // A file that does not exist yet is made on the first save, not before.
  runCommand(dir, {"-a", "-d", "words.net", "-p", "new.pws"}, "^the\n");
  EXPECT_FALSE(dir.exists("new.pws"));
  runCommand(dir, {"-a", "-d", "words.net", "-p", "new.pws"}, "*flurb\n#\n");
  EXPECT_EQ(dir.read("new.pws"), "flurb\n");
  // Without -p nothing is written anywhere.  (The first session wrote the
  // network's compiled form beside it.)
  runCommand(dir, {"-a", "-d", "words.net"}, "*flurb\n#\n");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  // The directory iterator gives names in no fixed order, so they are sorted before the
  // comparison.
  std::sort(names.begin(), names.end());
  // The complete list is compared, so a leftover temporary file would be noticed too.
  EXPECT_EQ(names, (std::vector<std::string>{"Text.txt", "mine.pws", "new.pws", "words.net", "words.net.compiled"}));
}

}  // namespace
}  // namespace pairnet
