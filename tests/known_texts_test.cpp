// The table `pairnet check` keeps of the words it has asked about: each
// distinct text asked once, and every later answer the first one, however
// alike the texts are.
#include "cli/known_texts.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace pairnet::cli {
namespace {

TEST(KnownTexts, AsksOnceForEachDistinctTextAndAnswersAsFirstTold) {
  // Many texts alike in their first bytes and their lengths, from a short
  // one to ones far longer than a slot keeps, each met several times, in
  // one text as the checker's words are.
  std::mt19937 random(20261218);
  std::string text;
  std::vector<std::pair<std::size_t, std::size_t>> places;
  for (int i = 0; i < 60000; ++i) {
    const std::size_t length = 1 + random() % 24;
    places.emplace_back(text.size(), length);
    for (std::size_t c = 0; c < length; ++c) text += random() % 4 == 0 ? 'b' : 'a';
  }
  for (int i = 0; i < 60000; ++i) places.push_back(places[random() % places.size()]);

  std::map<std::string, int> asked;
  const auto knows = [](std::string_view word) {
    std::size_t bs = 0;
    for (const char c : word) bs += c == 'b';
    return bs % 2 == 0;
  };
  KnownTexts known([&](std::string_view word) {
    ++asked[std::string(word)];
    return knows(word);
  });
  for (const auto& [at, length] : places) {
    const std::string_view word(text.data() + at, length);
    ASSERT_EQ(known(word), knows(word)) << word;
  }
  for (const auto& [word, times] : asked) EXPECT_EQ(times, 1) << word;
  // Every distinct text was asked about: none answered for another.
  std::map<std::string, int> distinct;
  for (const auto& [at, length] : places) distinct[text.substr(at, length)] = 0;
  EXPECT_EQ(asked.size(), distinct.size());
}

TEST(KnownTexts, AnEmptyTextIsAskedEachTime) {
  int asked = 0;
  KnownTexts known([&](std::string_view) {
    ++asked;
    return false;
  });
  EXPECT_FALSE(known(""));
  EXPECT_FALSE(known(""));
  EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace pairnet::cli
