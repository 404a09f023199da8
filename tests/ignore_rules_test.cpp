// The patterns of .gitignore files as git reads them: a table of what git
// documents, the nearest file deciding, and the matcher against a plain
// regular expression on many random patterns and paths.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "cli/ignore_rules.h"

namespace pairnet::cli {
namespace {

struct Case {
  const char* content;
  const char* path;
  bool isFolder;
  bool ignored;
};

TEST(IgnoreRules, PatternsMatchAsGitReadsThem) {
  const Case cases[] = {
      // A name matches at any depth, a file or a folder.
      {"*.log", "a.log", false, true},
      {"*.log", "x/y/a.log", false, true},
      {"*.log", "a.log", true, true},
      {"*.log", "a.txt", false, false},
      {"build", "src/build", true, true},
      // "*" and "?" stop at "/"; a "/" anywhere but the end anchors.
      {"doc/*.txt", "doc/a.txt", false, true},
      {"doc/*.txt", "doc/x/a.txt", false, false},
      {"doc/*.txt", "x/doc/a.txt", false, false},
      {"/build", "build", true, true},
      {"/build", "src/build", true, false},
      {"a?c", "abc", false, true},
      {"a?c", "a/c", false, false},
      // A trailing "/" asks for a folder.
      {"build/", "build", true, true},
      {"build/", "src/build", true, true},
      {"build/", "build", false, false},
      // "**" as a whole part.
      {"**/foo", "foo", false, true},
      {"**/foo", "a/b/foo", false, true},
      {"a/**/b", "a/b", false, true},
      {"a/**/b", "a/x/y/b", false, true},
      {"a/**/b", "a/x/c", false, false},
      {"abc/**", "abc/x/y", false, true},
      {"abc/**", "abc", true, false},
      // Sets and escapes.
      {"[a-c]x", "bx", false, true},
      {"[a-c]x", "dx", false, false},
      {"[!a-c]x", "dx", false, true},
      {"[^a-c]x", "ax", false, false},
      {"[]]x", "]x", false, true},
      {"[ab", "[ab", false, true},
      {"\\#file", "#file", false, true},
      {"\\!x", "!x", false, true},
      {"\\*", "*", false, true},
      {"\\*", "a", false, false},
      // Comments, blank lines, trailing spaces, Windows line ends.
      {"# a.txt\n\n   \n", "# a.txt", false, false},
      {"a.txt   ", "a.txt", false, true},
      {"a\\ ", "a ", false, true},
      {"a\\ ", "a", false, false},
      {"*.tmp\r\n", "b.tmp", false, true},
      // The last pattern that matches decides.
      {"*.log\n!keep.log", "keep.log", false, false},
      {"*.log\n!keep.log", "other.log", false, true},
      {"!keep.log\n*.log", "keep.log", false, true},
      {"a\\", "a", false, false},
  };
  for (const Case& c : cases) {
    const IgnoreFile file("", c.content);
    const IgnoreFile files[] = {file};
    EXPECT_EQ(isIgnored(files, c.path, c.isFolder), c.ignored)
        << "pattern \"" << c.content << "\" path \"" << c.path << "\" folder " << c.isFolder;
  }
}

TEST(IgnoreRules, TheNearestFileWithAMatchDecidesForPathsBelowItsFolder) {
  const IgnoreFile files[] = {IgnoreFile("", "*.txt\n/top.md\n"), IgnoreFile("sub", "!keep.txt\n/x\n")};
  EXPECT_TRUE(isIgnored(files, "keep.txt", false));
  EXPECT_FALSE(isIgnored(files, "sub/keep.txt", false));
  EXPECT_TRUE(isIgnored(files, "sub/other.txt", false));
  EXPECT_TRUE(isIgnored(files, "sub/deeper/other.txt", false));
  EXPECT_FALSE(isIgnored(files, "sub/deeper/keep.txt", false));
  // Anchored to its own file's folder.
  EXPECT_TRUE(isIgnored(files, "sub/x", false));
  EXPECT_FALSE(isIgnored(files, "x", false));
  EXPECT_FALSE(isIgnored(files, "sub/y/x", false));
  EXPECT_TRUE(isIgnored(files, "top.md", false));
  EXPECT_FALSE(isIgnored(files, "sub/top.md", false));
  // A folder whose name only begins like the file's says nothing there.
  EXPECT_FALSE(isIgnored(files, "subway/x", false));
  EXPECT_EQ(files[1].decides("subway/keep.txt", false), std::nullopt);
}

// The plain form: one regular expression per pattern, from what git says
// the parts mean.
std::string regexOf(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    if (parts[i] == "**") {
      out += last ? "[^/]+(/[^/]+)*" : "([^/]+/)*";
      continue;
    }
    for (std::size_t k = 0; k < parts[i].size(); ++k) {
      const char c = parts[i][k];
      if (c == '*') {
        out += "[^/]*";
      } else if (c == '?') {
        out += "[^/]";
      } else if (c == '[') {
        const std::size_t close = parts[i].find(']', k + 2);
        std::string set = parts[i].substr(k + 1, close - k - 1);
        // No set holds a "/".
        if (set[0] == '!') set = "^/" + set.substr(1);
        out += "[" + set + "]";
        k = close;
      } else {
        out += c;
      }
    }
    if (!last) out += "/";
  }
  return out;
}

TEST(IgnoreRules, MatchingAgreesWithAPlainRegularExpression) {
  std::mt19937 random(20261218);
  const std::vector<std::string> pieces = {"a", "b", "ab", "*", "?", "[ab]", "[!a]", "a*b", "**"};
  std::size_t matched = 0;
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> parts(1 + random() % 4);
    std::string pattern;
    for (std::string& part : parts) {
      if (random() % 5 == 0) {
        part = "**";
      } else {
        for (std::size_t k = 1 + random() % 3; k-- > 0;) part += pieces[random() % (pieces.size() - 1)];
      }
      pattern += "/" + part;
    }
    const std::regex plain(regexOf(parts));
    const IgnoreFile file("", pattern);
    for (int p = 0; p < 20; ++p) {
      std::string path;
      for (std::size_t n = 1 + random() % 5; n-- > 0;) {
        if (!path.empty()) path += "/";
        for (std::size_t k = 1 + random() % 3; k-- > 0;) path += "ab"[random() % 2];
      }
      const bool expected = std::regex_match(path, plain);
      matched += expected;
      EXPECT_EQ(file.decides(path, false).value_or(false), expected) << pattern << " on " << path;
    }
  }
  // The random cases reach both answers.
  EXPECT_GT(matched, 1000u);
}

}  // namespace
}  // namespace pairnet::cli
