// Arbitrary words through the suggestion search, against a lexicon learnt
// from arbitrary words.
//
// Input: the training words, one per line (what `pairnet learn --words`
// would turn into "word*"), then an empty line, then the typed words, one per
// line.  Bytes of any value, capitals, apostrophes and words that differ only
// in case are all fair, and so is UTF-8, valid or broken: accented, Greek
// and Cyrillic letters, letters cut short.  The input's length picks the
// keyboard layout.
//
// For every typed word the search must end, and the answer must hold: a
// known word gets no suggestions; otherwise every suggestion is a word of the
// lexicon (capitalised when the typed word is, in capitals when it is), none twice, and confidences
// lie in [0, 1] and never rise down the list; and the slip model gives every
// word within two edits of the typed word a likelihood above zero.  Letters
// come back as the bytes they were: decoding and encoding any bytes gives
// them back, and case folding keeps a letter's length in letters.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "pairnet/network.h"
#include "pairnet/suggester.h"
#include "suggestion/letter_case.h"
#include "suggestion/letters.h"
#include "suggestion/shown_candidates.h"
#include "suggestion/slip_likelihood.h"
#include "suggestion/typing_cost.h"

namespace pairnet {
namespace {

constexpr std::size_t kMostWords = 64;

std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size() && lines.size() < kMostWords) {
    const std::size_t end = text.find('\n', start);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    lines.emplace_back(text.substr(start, stop - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

bool fitsTrainingText(std::string_view word) {
  if (word.empty()) return false;
  for (const char c : word) {
    if (c == '*' || c == '\n' || c == '\r' || c == ' ' || c == '\t') return false;
  }
  return true;
}

}  // namespace
}  // namespace pairnet

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pairnet;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find("\n\n");
  const std::string_view trainingPart = input.substr(0, split);
  const std::string_view typedPart = split == std::string_view::npos ? std::string_view() : input.substr(split + 2);

  std::string training;
  std::set<std::string> words;
  for (const std::string& word : linesOf(trainingPart)) {
    if (!fitsTrainingText(word)) continue;
    training += word + "*";
    words.insert(word);
  }
  const Network network = Network::learn(training);
  constexpr Keyboard kLayouts[] = {Keyboard::kQwerty, Keyboard::kQwertz, Keyboard::kAzerty};
  Suggester suggester{Lexicon(network), SuggesterOptions{kLayouts[size % 3]}};

  SlipScratch slip;
  for (const std::string& typed : linesOf(typedPart)) {
    FUZZ_CHECK(textOf(lettersOf(typed)) == typed);
    FUZZ_CHECK(letterCount(lowered(typed)) == letterCount(typed));
    const Suggestions s = suggester.suggest(typed, 10);
    FUZZ_CHECK(s.known == suggester.knows(typed));
    if (s.known) {
      FUZZ_CHECK(s.words.empty());
      continue;
    }
    const ShownCase shown = shownCaseOf(typed);
    const bool capitalised = shown != ShownCase::kAsTheyAre;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < s.words.size(); ++i) {
      const Suggestion& suggestion = s.words[i];
      FUZZ_CHECK(seen.insert(suggestion.word).second);
      FUZZ_CHECK(suggestion.confidence >= 0 && suggestion.confidence <= 1);
      if (i > 0) FUZZ_CHECK(suggestion.confidence <= s.words[i - 1].confidence);
      bool fromLexicon = words.count(suggestion.word) > 0;
      for (auto w = words.begin(); !fromLexicon && capitalised && w != words.end(); ++w) {
        fromLexicon = (shown == ShownCase::kCapitals ? uppered(*w) : withCapital(*w)) == suggestion.word;
      }
      FUZZ_CHECK(fromLexicon);
      if (capitalised) FUZZ_CHECK(!isLowerLetter(lettersOf(suggestion.word)[0]));
    }
    for (const std::string& word : words) {
      if (withinTwoEdits(lettersOf(word), lettersOf(typed))) FUZZ_CHECK(slipCost(word, typed, slip) < INT_MAX / 2);
    }
  }
  return 0;
}
