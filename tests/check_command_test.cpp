// `pairnet check`, run as the built program: where findings are reported
// and in which order, both output formats, --fix (the bytes it leaves alone,
// case, permissions, the threshold), which files a folder walk reads, and
// the exit statuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace pairnet {
namespace {
using namespace testing_support;
namespace fs = std::filesystem;

constexpr const char* kWords = "the cat sat on a mat dog ran see and at café end here word some text McDonald\n";

// A scratch directory with a network learnt from kWords.
class CheckDir : public ScratchDir {
 public:
  CheckDir() {
    write("words.txt", kWords);
    EXPECT_EQ(runCommand(*this, {"learn", "--words", "-q", "-o", "words.net", "words.txt"}).exitStatus, 0);
  }
  CommandRun check(std::vector<std::string> arguments, const std::string& input = "") const {
    arguments.insert(arguments.begin(), {"check", "-n", "words.net"});
    return runCommand(*this, arguments, input);
  }
};

// Files holding "teh", their folders made first.
void writeTehFiles(const CheckDir& dir, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    fs::create_directories(dir.file(name).parent_path());
    dir.write(name, "teh\n");
  }
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// "FILE:LINE:COLUMN: WORD" of each text line, the suggestion part checked
// for its form and dropped.
std::vector<std::string> placesOf(const std::string& output) {
  static const std::regex kLine(R"((.*:[0-9]+:[0-9]+: [^ ]+)( -> [^ ]+ \((0|1)\.[0-9]{3}\)| \(unknown\))( fixed)?)");
  std::vector<std::string> places;
  for (const std::string& line : linesOf(output)) {
    std::smatch match;
    EXPECT_TRUE(std::regex_match(line, match, kLine)) << line;
    places.push_back(match[1]);
  }
  return places;
}

// The confidence of the best suggestion for the first finding of `file`.
double bestConfidence(const CheckDir& dir, const std::string& file) {
  const CommandRun run = dir.check({"--format", "json", file});
  const nlohmann::json finding = nlohmann::json::parse(linesOf(run.output).at(0));
  return finding.at("suggestions").at(0).at("confidence").get<double>();
}

// "--fix=P" with P just below the confidence of the first finding of
// `file`: what it changes is what that confidence reaches.
std::string fixJustBelow(const CheckDir& dir, const std::string& file) {
  char below[16];
  std::snprintf(below, sizeof below, "%.3f", bestConfidence(dir, file) - 0.001);
  return std::string("--fix=") + below;
}

TEST(Check, ReportsUnknownWordsWhereTheyStand) {
  CheckDir dir;
  dir.write("notes.txt", "The cat sat on teh mat.\nCafé dgo ran, «teh» end\n\nsee wrod");
  dir.write("doc.md",
            "# Some txet\n\n```\nteh code\n```\n\nSee `teh` and https://x.org/teh, the_cta and\n\n    teh\n\nend");
  const CommandRun run = dir.check({"notes.txt", "doc.md"});
  EXPECT_EQ(run.exitStatus, 1) << run.errors;
  EXPECT_EQ(run.errors, "");
  // Columns count characters: "é" and "«" are one each.
  EXPECT_EQ(placesOf(run.output), (std::vector<std::string>{
                                       "notes.txt:1:16: teh",
                                       "notes.txt:2:6: dgo",
                                       "notes.txt:2:16: teh",
                                       "notes.txt:4:5: wrod",
                                       "doc.md:1:8: txet",
                                       "doc.md:7:38: cta",
                                   }));
  EXPECT_NE(run.output.find("notes.txt:1:16: teh -> the ("), std::string::npos) << run.output;
}

TEST(Check, IdentifiersAreCheckedByTheirPartsUnlessKnownWhole) {
  CheckDir dir;
  const CommandRun run = dir.check({"-"}, "McDonald catSat dogRna the_cta McDonlad\n");
  // A misspelt name with a capital inside is one finding, the whole word.
  EXPECT_EQ(placesOf(run.output), (std::vector<std::string>{"-:1:20: Rna", "-:1:28: cta", "-:1:32: McDonlad"}));
  EXPECT_NE(run.output.find("McDonlad -> McDonald ("), std::string::npos) << run.output;
}

TEST(Check, ThreadsGiveTheSameLines) {
  CheckDir dir;
  // Enough words for every thread to take a slice.
  std::string text;
  const char* words[] = {"the", "cat", "sta", "on", "a", "mat", "dgo", "ran", "see", "teh", "wrod"};
  for (std::size_t i = 0; i < 120000; ++i) text.append(words[(i * 7) % 11]).append(i % 13 == 0 ? "\n" : " ");
  dir.write("long.txt", text);
  const CommandRun one = dir.check({"-j", "1", "long.txt"});
  const CommandRun three = dir.check({"-j", "3", "long.txt"});
  EXPECT_EQ(one.exitStatus, 1);
  EXPECT_GT(one.output.size(), 0u);
  EXPECT_EQ(three.output, one.output);
}

// Words met again are answered from what was found the first time: among
// thousands of words alike in length and in their first bytes, each is
// still told known or unknown on its own.
TEST(Check, EachWordMetAgainIsToldAsTheFirstTime) {
  ScratchDir dir;
  const std::string stem = "antidisestablish";  // as long as the bytes a word is told by at first
  std::string known;
  std::string text;
  std::vector<std::string> unknown;
  for (char a = 'a'; a <= 'z'; ++a) {
    for (char b = 'a'; b <= 'z'; ++b) {
      for (const std::string& word : {stem + a + b, std::string(1, a) + b + "x", stem.substr(0, 9) + a + b}) {
        // Half of them known, told apart by their last letter alone.
        if (b < 'n') {
          known += word + "\n";
        } else {
          unknown.push_back(word);
        }
        text += word + " " + word + "\n";
      }
    }
  }
  dir.write("words.txt", known);
  ASSERT_EQ(runCommand(dir, {"learn", "--words", "-q", "-o", "words.net", "words.txt"}).exitStatus, 0);
  dir.write("text.txt", text);
  const CommandRun run = runCommand(dir, {"check", "-n", "words.net", "text.txt"});
  EXPECT_EQ(run.errors, "");
  std::vector<std::string> flagged;
  for (const std::string& line : linesOf(run.output)) {
    const std::size_t at = line.find(": ");
    ASSERT_NE(at, std::string::npos) << line;
    flagged.push_back(line.substr(at + 2, line.find(' ', at + 2) - at - 2));
  }
  std::vector<std::string> expected;
  for (const std::string& word : unknown) expected.insert(expected.end(), {word, word});
  std::sort(flagged.begin(), flagged.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(flagged, expected);
}

TEST(Check, ADamagedNetworkFileIsToldWhereverTheDamageLies) {
  CheckDir dir;
  // The network is opened whole, as for suggest: damage in its links counts
  // as much as damage among its words, with the compiled form or without.
  const std::string network = dir.read("words.net");
  dir.write("tail.net", network.substr(0, network.find("Links:")) + "Links: 1\nbroken");
  dir.write("head.net", "Nodes: 2\nthe 3\ncat");
  dir.write("notes.txt", "the cat\n");
  for (const char* noCache : {"", "--no-cache"}) {
    for (const auto& [file, line] : {std::pair{"tail.net", "damaged at line "}, std::pair{"head.net", "damaged at line 3"}}) {
      std::vector<std::string> arguments = {"check", "-n", file, "notes.txt"};
      if (*noCache) arguments.push_back(noCache);
      const CommandRun damaged = runCommand(dir, arguments);
      EXPECT_EQ(damaged.exitStatus, 1) << file << noCache;
      EXPECT_TRUE(damaged.errors.starts_with("pairnet: " + std::string(file) + ": " + line)) << damaged.errors;
      EXPECT_FALSE(dir.exists(std::string(file) + ".compiled"));
    }
  }
}

TEST(Check, JsonLinesCarryTheTextLinesFindings) {
  CheckDir dir;
  dir.write("notes.txt", "teh cat\n  Café xyzzyq dgo \"quote\\\" teh\n");
  const CommandRun text = dir.check({"notes.txt"});
  const CommandRun json = dir.check({"--format", "json", "notes.txt"});
  EXPECT_EQ(json.exitStatus, 1);
  const std::vector<std::string> textLines = linesOf(text.output);
  const std::vector<std::string> jsonLines = linesOf(json.output);
  ASSERT_EQ(jsonLines.size(), textLines.size());
  for (std::size_t i = 0; i < jsonLines.size(); ++i) {
    SCOPED_TRACE(jsonLines[i]);
    const nlohmann::json finding = nlohmann::json::parse(jsonLines[i]);
    const std::string place = "notes.txt:" + std::to_string(finding.at("line").get<int>()) + ":" +
                              std::to_string(finding.at("column").get<int>()) + ": " +
                              finding.at("word").get<std::string>();
    EXPECT_EQ(finding.at("file"), "notes.txt");
    ASSERT_EQ(textLines[i].substr(0, place.size()), place);
    const nlohmann::json& suggestions = finding.at("suggestions");
    ASSERT_TRUE(suggestions.is_array());
    if (suggestions.empty()) {
      EXPECT_EQ(textLines[i], place + " (unknown)");
      continue;
    }
    for (const nlohmann::json& s : suggestions) {
      EXPECT_TRUE(s.at("word").is_string());
      EXPECT_GE(s.at("confidence").get<double>(), 0);
      EXPECT_LE(s.at("confidence").get<double>(), 1);
    }
    char confidence[16];
    std::snprintf(confidence, sizeof confidence, "%.3f", suggestions[0].at("confidence").get<double>());
    EXPECT_EQ(textLines[i], place + " -> " + suggestions[0].at("word").get<std::string>() + " (" + confidence + ")");
  }
  EXPECT_EQ(nlohmann::json::parse(jsonLines.at(1)).at("column"), 8);
}

TEST(Check, ExitStatusTellsWhatHappened) {
  CheckDir dir;
  dir.write("good.txt", "the cat sat on a mat\n");
  dir.write("bad.txt", "the cta\n");
  const std::string seeHelp = "Run with --help for more information.\n";
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
  const Case cases[] = {
      {{"good.txt"}, 0},
      {{"good.txt", "bad.txt"}, 1},
      {{"--format", "xml", "good.txt"}, 2},
      {{"--fix=0", "good.txt"}, 2},
      {{"--fix=1.5", "good.txt"}, 2},
      {{"--fix=most", "good.txt"}, 2},
      {{"--fix=1", "good.txt"}, 0},
      {{"--colour", "good.txt"}, 2},
      {{"-n"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const CommandRun run = dir.check(c.arguments);
    EXPECT_EQ(run.exitStatus, c.status) << run.errors;
    if (c.status == 2) {
      EXPECT_TRUE(run.errors.ends_with(seeHelp)) << run.errors;
    }
    if (c.status == 0) {
      EXPECT_EQ(run.output + run.errors, "");
    }
  }
  const CommandRun noNetwork = runCommand(dir, {"check", "-n", "missing.net", "good.txt"});
  EXPECT_EQ(noNetwork.exitStatus, 1);
  EXPECT_EQ(noNetwork.errors, "pairnet: missing.net: cannot open for reading\n");
}

TEST(Check, AFileThatCannotBeReadIsToldAndTheOthersChecked) {
  CheckDir dir;
  dir.write("first.txt", "teh\n");
  dir.write("last.txt", "teh\n");
  fs::create_symlink("nowhere.txt", dir.file("dangling.txt"));
  std::vector<std::string> arguments{"first.txt", "missing.txt", "dangling.txt", "last.txt"};
  std::string expectedErrors =
      "pairnet: missing.txt: No such file or directory\npairnet: dangling.txt: No such file or directory\n";
  // Permission bits stop every user but root.
  dir.write("locked.txt", "teh\n");
  fs::permissions(dir.file("locked.txt"), fs::perms::none);
  if (::access(dir.file("locked.txt").c_str(), R_OK) != 0) {
    arguments.insert(arguments.end() - 1, "locked.txt");
    expectedErrors += "pairnet: locked.txt: cannot read\n";
  }
  const CommandRun run = dir.check(arguments);
  fs::permissions(dir.file("locked.txt"), fs::perms::owner_all);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.errors, expectedErrors);
  EXPECT_EQ(placesOf(run.output), (std::vector<std::string>{"first.txt:1:1: teh", "last.txt:1:1: teh"}));
}

TEST(Check, FoldersAreWalkedInOrderWithoutBinariesVersionControlOrLinks) {
  CheckDir dir;
  fs::create_directories(dir.file("tree/a"));
  fs::create_directories(dir.file("tree/.git"));
  dir.write("tree/b.txt", "teh\n");
  dir.write("tree/B.txt", "teh\n");
  dir.write("tree/a/z.md", "teh\n");
  dir.write("tree/.git/COMMIT_EDITMSG", "teh\n");
  dir.write("tree/picture.png", std::string("teh\0\x89PNG teh", 12));
  fs::create_symlink(".", dir.file("tree/loop"));
  fs::create_symlink("b.txt", dir.file("tree/link.txt"));
  const CommandRun run = dir.check({"tree", "tree/link.txt"});
  EXPECT_EQ(run.exitStatus, 1) << run.errors;
  // Sorted byte by byte ("B" before "a"); a link named on the command line
  // is followed.
  EXPECT_EQ(placesOf(run.output), (std::vector<std::string>{"tree/B.txt:1:1: teh", "tree/a/z.md:1:1: teh",
                                                            "tree/b.txt:1:1: teh", "tree/link.txt:1:1: teh"}));
  // A binary file is skipped even when named.
  EXPECT_EQ(dir.check({"tree/picture.png"}).exitStatus, 0);
}

TEST(Check, FoldersLeaveOutWhatGitignoreFilesLeaveOut) {
  CheckDir dir;
  // A repository whose top ignores build output and logs; a folder below
  // takes one log back in; its own .gitignore is read too.
  writeTehFiles(dir, {"repo/a.txt", "repo/build/out.txt", "repo/run.log", "repo/scratch.txt", "repo/docs/b.txt",
                      "repo/docs/keep.log", "repo/docs/other.log", "repo/docs/build/c.txt", "repo/docs/notes/d.txt"});
  fs::create_directories(dir.file("repo/.git/info"));
  dir.write("repo/.git/info/exclude", "scratch.txt\n");
  dir.write("repo/.gitignore", "# build output\nbuild/\n*.log\n");
  dir.write("repo/docs/.gitignore", "!keep.log\n/notes/\n");
  EXPECT_EQ(placesOf(dir.check({"repo"}).output),
            (std::vector<std::string>{"repo/a.txt:1:1: teh", "repo/docs/b.txt:1:1: teh", "repo/docs/keep.log:1:1: teh"}));
  // A folder below the top: the top's files still apply, paths as given.
  EXPECT_EQ(placesOf(dir.check({"repo/docs"}).output),
            (std::vector<std::string>{"repo/docs/b.txt:1:1: teh", "repo/docs/keep.log:1:1: teh"}));
  // What is named is read whatever the ignore files say.
  EXPECT_EQ(placesOf(dir.check({"repo/run.log", "repo/build"}).output),
            (std::vector<std::string>{"repo/run.log:1:1: teh", "repo/build/out.txt:1:1: teh"}));
  // --exclude leaves out more, relative to each folder named, whatever the
  // ignore files take back in, and with --no-ignore too.
  EXPECT_EQ(placesOf(dir.check({"--exclude", "keep.log", "repo/docs"}).output),
            std::vector<std::string>{"repo/docs/b.txt:1:1: teh"});
  EXPECT_EQ(placesOf(dir.check({"--no-ignore", "--exclude", "/build", "--exclude", "notes/", "repo/docs"}).output),
            (std::vector<std::string>{"repo/docs/b.txt:1:1: teh", "repo/docs/keep.log:1:1: teh",
                                      "repo/docs/other.log:1:1: teh"}));
  // --no-ignore walks what they leave out too.
  EXPECT_EQ(placesOf(dir.check({"--no-ignore", "repo/docs"}).output),
            (std::vector<std::string>{"repo/docs/b.txt:1:1: teh", "repo/docs/build/c.txt:1:1: teh",
                                      "repo/docs/keep.log:1:1: teh", "repo/docs/notes/d.txt:1:1: teh",
                                      "repo/docs/other.log:1:1: teh"}));
}

TEST(Check, HiddenFilesAndFoldersAreWalkedOnlyWhenAskedOrNamed) {
  CheckDir dir;
  writeTehFiles(dir, {"tree/.cache/x.txt", "tree/.draft.txt", "tree/.git/HEAD", "tree/seen.txt"});
  EXPECT_EQ(placesOf(dir.check({"tree"}).output), std::vector<std::string>{"tree/seen.txt:1:1: teh"});
  EXPECT_EQ(placesOf(dir.check({"--hidden", "tree"}).output),
            (std::vector<std::string>{"tree/.cache/x.txt:1:1: teh", "tree/.draft.txt:1:1: teh",
                                      "tree/seen.txt:1:1: teh"}));
  EXPECT_EQ(placesOf(dir.check({"tree/.draft.txt", "tree/.cache"}).output),
            (std::vector<std::string>{"tree/.draft.txt:1:1: teh", "tree/.cache/x.txt:1:1: teh"}));
}

TEST(Check, StandardInputIsTheFileDash) {
  CheckDir dir;
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, std::vector<std::string>{"-"}}) {
    const CommandRun run = dir.check(arguments, "the cat\nsat on teh mat\n");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(placesOf(run.output), std::vector<std::string>{"-:2:8: teh"});
  }
}

TEST(Check, FixChangesOnlyTheSureWordsAndKeepsEveryOtherByte) {
  CheckDir dir;
  // CRLF and LF, tabs, runs of blanks, bytes that are not UTF-8, a URL with
  // the same misspelling, a word without suggestions, no line feed at the end.
  const std::string before = "Teh cat\r\n\tsat  on teh mat \xff\xfe TEH!\nhttps://x.org/teh xyzzyq teh";
  dir.write("notes.txt", before);
  fs::permissions(dir.file("notes.txt"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const double sure = bestConfidence(dir, "notes.txt");  // of "Teh" -> "The", as of "teh" -> "the"
  ASSERT_GT(sure, 0.002);

  // A threshold above the confidence changes nothing.
  char above[16];
  std::snprintf(above, sizeof above, "%.3f", std::min(1.0, sure + 0.001));
  CommandRun run = dir.check({std::string("--fix=") + above, "notes.txt"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(dir.read("notes.txt"), before);
  EXPECT_EQ(run.output.find(" fixed\n"), std::string::npos) << run.output;

  run = dir.check({fixJustBelow(dir, "notes.txt"), "notes.txt"});
  EXPECT_EQ(run.exitStatus, 1) << run.errors;
  const std::string after = dir.read("notes.txt");
  // Only the misspellings changed, each in the case it was typed in.
  EXPECT_EQ(after, "The cat\r\n\tsat  on the mat \xff\xfe THE!\nhttps://x.org/teh xyzzyq the");
  EXPECT_NE(run.output.find("notes.txt:1:1: Teh -> The ("), std::string::npos) << run.output;
  EXPECT_EQ(linesOf(run.output).at(0).substr(linesOf(run.output).at(0).size() - 6), " fixed") << run.output;
  EXPECT_NE(run.output.find("notes.txt:2:21: TEH -> THE ("), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("notes.txt:3:19: xyzzyq (unknown)\n"), std::string::npos) << run.output;
  EXPECT_EQ(fs::status(dir.file("notes.txt")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(Check, FixOnStandardInputWritesTheTextToStandardOutput) {
  CheckDir dir;
  dir.write("notes.txt", "teh cat\n");
  const CommandRun run = dir.check({fixJustBelow(dir, "notes.txt"), "-"}, "Teh cat\r\nsat on xyzzyq teh\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.output, "The cat\r\nsat on xyzzyq the\n");
  EXPECT_EQ(placesOf(run.errors), (std::vector<std::string>{"-:1:1: Teh", "-:2:8: xyzzyq", "-:2:15: teh"}));
}

// A word met three times in a run, spelt exactly so, is taken as meant: a
// name or a term the network lacks is reported but not rewritten.
TEST(Check, FixLeavesAWordTheRunMeetsAgainAndAgain) {
  CheckDir dir;
  dir.write("one.txt", "teh\n");
  const std::string fix = fixJustBelow(dir, "one.txt");
  dir.write("a.txt", "teh cat Teh teh\n");
  dir.write("b.txt", "teh dog\n");

  // Two files: "teh" three times, "Teh" once.
  CommandRun run = dir.check({fix, "a.txt", "b.txt"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(dir.read("a.txt"), "teh cat The teh\n");
  EXPECT_EQ(dir.read("b.txt"), "teh dog\n");
  EXPECT_EQ(placesOf(run.output),
            (std::vector<std::string>{"a.txt:1:1: teh", "a.txt:1:9: Teh", "a.txt:1:13: teh", "b.txt:1:1: teh"}));

  // One of them: twice is not yet taken as meant.
  run = dir.check({fix, "a.txt"});
  EXPECT_EQ(dir.read("a.txt"), "the cat The the\n");
  EXPECT_NE(run.output.find("a.txt:1:1: teh -> the ("), std::string::npos) << run.output;

  // Standard input counts like a file.
  run = dir.check({fix, "-"}, "teh teh teh sta\n");
  EXPECT_EQ(run.output.substr(0, 12), "teh teh teh ") << run.output;
}

// A part of an identifier is reported, never rewritten: that would rename it.
TEST(Check, FixLeavesThePartsOfIdentifiers) {
  CheckDir dir;
  dir.write("one.txt", "teh\n");
  const CommandRun run = dir.check({fixJustBelow(dir, "one.txt"), "-"}, "cat_teh catTeh teh\n");
  EXPECT_EQ(run.output, "cat_teh catTeh the\n");
  EXPECT_EQ(placesOf(run.errors), (std::vector<std::string>{"-:1:5: teh", "-:1:12: Teh", "-:1:16: teh"}));
}

TEST(Check, TheKeyboardOptionChoosesTheNeighbouringKeys) {
  ScratchDir dir;
  dir.write("Text.txt", "wote*zote*yote*\n");
  dir.write("typed.txt", "xote\n");
  ASSERT_EQ(runCommand(dir, {"learn", "-q"}).exitStatus, 0);
  for (const auto& [layout, first] : {std::pair{"qwerty", "zote"}, {"qwertz", "yote"}, {"azerty", "wote"}}) {
    const CommandRun run = runCommand(dir, {"check", "--keyboard", layout, "typed.txt"});
    EXPECT_EQ(run.exitStatus, 1) << run.errors;
    EXPECT_TRUE(run.output.starts_with(std::string("typed.txt:1:1: xote -> ") + first + " (")) << layout << run.output;
  }
  const CommandRun wrong = runCommand(dir, {"check", "--keyboard", "dvorak", "typed.txt"});
  EXPECT_EQ(wrong.exitStatus, 2);
  EXPECT_EQ(wrong.output, "");
}

}  // namespace
}  // namespace pairnet
