// The spell checker shared by the pipe, `pairnet check` and the language
// server: what it adds to a dictionary's answers (the rules of known words
// are exercised through the pipe in ispell_protocol_test.cpp).
#include "spelling/spell_checker.h"
#include "spelling/whole_words.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace pairnet {
namespace {

class ListDictionary : public SpellingDictionary {
 public:
  bool knows(std::string_view word) const override { return words.count(std::string(word)) > 0; }
  std::vector<Suggestion> suggest(std::string_view word, std::size_t top) override {
    ++searches;
    std::vector<Suggestion> list;
    if (const auto found = suggestions.find(std::string(word)); found != suggestions.end()) list = found->second;
    if (list.size() > top) list.resize(top);
    return list;
  }
  void add(std::string_view word, bool) override { words.emplace(word); }
  Status save() override { return Status::ok(); }

  std::set<std::string> words{"the", "ten"};
  std::map<std::string, std::vector<Suggestion>> suggestions{
      {"teh", {{"the", 0.9}, {"ten", 0.3}}},
      {"Teh", {{"The", 0.9}, {"Teh", 0.2}, {"The", 0.1}, {"Ten", 0.05}}},
  };
  int searches = 0;
};

TEST(SpellChecker, SuggestionsAreTheDictionarysOneListWithoutRepeatsOrTheTypedWord) {
  ListDictionary dictionary;
  SpellChecker checker(dictionary);
  const std::vector<Suggestion>& s = checker.suggest("Teh", 5);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].word, "The");
  EXPECT_EQ(s[0].confidence, 0.9);
  EXPECT_EQ(s[1].word, "Ten");
  EXPECT_EQ(s[1].confidence, 0.05);
  // The word in lower case is not asked again: its list's confidences
  // would not be those of a word read as possibly a name.
  EXPECT_EQ(dictionary.searches, 1);
  EXPECT_EQ(checker.suggest("Teh", 1).size(), 1u);
}

TEST(SpellChecker, RemembersSuggestionsUntilAWordIsAdded) {
  ListDictionary dictionary;
  SpellChecker checker(dictionary);
  checker.suggest("teh", 5);
  checker.suggest("teh", 5);
  EXPECT_EQ(dictionary.searches, 1);
  checker.suggest("teh", 1);  // another length is another question
  EXPECT_EQ(dictionary.searches, 2);
  checker.add("tehran", false);
  EXPECT_TRUE(checker.knows("Tehran"));
  checker.suggest("teh", 1);
  EXPECT_EQ(dictionary.searches, 3);
}

TEST(SpellChecker, FixesTakeTheTypedCase) {
  const struct {
    const char* typed;
    const char* suggestion;
    const char* written;
  } cases[] = {
      {"teh", "the", "the"},       {"Teh", "the", "The"},     {"TEH", "the", "THE"},
      {"pariss", "Paris", "Paris"}, {"McDnald", "McDonald", "McDonald"}, {"I", "a", "A"},
  };
  for (const auto& c : cases) EXPECT_EQ(inCaseOf(c.typed, c.suggestion), c.written) << c.typed;
}

// The findings among an identifier's unknown parts: the whole once when its
// best suggestion is a sure word with a capital inside, else the parts.
TEST(WholeWords, AMisspeltNameWithACapitalInsideIsOneFinding) {
  const std::string text = "McDonlad parseConfg JavaScritp iPhoen Mcdonlad";
  const std::map<std::string, std::vector<Suggestion>> suggestions = {
      {"McDonlad", {{"McDonald", 0.95}}},     {"parseConfg", {{"parsecs", 0.2}}},
      {"JavaScritp", {{"JavaScript", 0.4}}},  {"iPhoen", {{"iPhone", 0.9}}},
      {"Mcdonlad", {{"Mcdonald", 0.9}}},
  };
  const std::set<std::string> known = {"parse", "Java", "i", "Mcdonlad"};
  std::vector<ProseWord> unknown;
  for (const ProseWord& w : proseWordsOf(text, TextKind::kPlain)) {
    if (!known.count(text.substr(w.start, w.length))) unknown.push_back(w);
  }
  std::vector<std::string> found;
  const auto suggestionsOf = [&](std::string_view word) {
    const auto at = suggestions.find(std::string(word));
    return at == suggestions.end() ? std::vector<Suggestion>{} : at->second;
  };
  for (const ProseWord& w : findingsOf(text, unknown, suggestionsOf)) found.push_back(text.substr(w.start, w.length));
  // "JavaScritp": not sure enough; "Mcdonlad", one word, is known.
  EXPECT_EQ(found, (std::vector<std::string>{"McDonlad", "Confg", "Scritp", "iPhoen"}));
}

}  // namespace
}  // namespace pairnet
