// Arbitrary bytes as a side file of word counts (NETWORK.counts) or as a
// frequency list (`pairnet learn --frequencies`), then as the counts of a
// suggester.
//
// Input: a first byte choosing the reader (even: the side file, odd: the
// frequency list), then the file's bytes.  The reader must read them or
// name a line at fault (one of the input's lines, or the one after the
// last), never crash, and keep nothing of a faulty input.  What it keeps,
// written as a side file and read again, must come back the same, and
// writing that once more must give the same bytes.  Then a lexicon of the
// first words read, weighed by the counts, must answer a slip of each word
// with confidences in [0, 1] that never rise down the list.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "netfile/word_counts_file.h"
#include "pairnet/network.h"
#include "pairnet/suggester.h"
#include "pairnet/word_counts.h"

namespace {

constexpr std::size_t kMostLexiconWords = 32;

std::size_t linesIn(std::string_view bytes) {
  std::size_t lines = 1;
  for (const char c : bytes) lines += c == '\n';
  return lines;
}

bool fitsTrainingText(std::string_view word) {
  return !word.empty() && word.find_first_of("*\n\r \t") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pairnet;
  if (size == 0) return 0;
  const bool frequencies = data[0] % 2 == 1;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::istringstream in(bytes);
  WordCountsTable table;
  const auto fault = frequencies ? readFrequencyList(in, table) : readWordCounts(in, table);
  if (fault) {
    FUZZ_CHECK(fault->line >= 1 && fault->line <= linesIn(bytes) + 1);
    FUZZ_CHECK(!fault->expected.empty());
    FUZZ_CHECK(table.words.empty() && table.total == 0);
    return 0;
  }
  std::uint64_t total = 0;
  bool held = false;
  for (std::size_t k = 0; k < table.words.size(); ++k) {
    FUZZ_CHECK(!table.words[k].word.empty());
    FUZZ_CHECK(k == 0 || table.words[k - 1].word < table.words[k].word);
    FUZZ_CHECK(table.countOf(table.words[k].word) == table.words[k].count);
    held = held || total + table.words[k].count < total;
    total += table.words[k].count;
  }
  if (!held) FUZZ_CHECK(table.total == total);

  std::ostringstream written;
  writeWordCounts(written, table);
  std::istringstream again(written.str());
  WordCountsTable back;
  FUZZ_CHECK(!readWordCounts(again, back));
  FUZZ_CHECK(back.words.size() == table.words.size());
  for (std::size_t k = 0; k < back.words.size(); ++k) {
    FUZZ_CHECK(back.words[k].word == table.words[k].word);
    FUZZ_CHECK(back.words[k].count == table.words[k].count);
  }
  std::ostringstream rewritten;
  writeWordCounts(rewritten, back);
  FUZZ_CHECK(rewritten.str() == written.str());

  // The counts weigh a small lexicon of the words read.
  std::string training;
  std::size_t taken = 0;
  for (const CountedWord& w : table.words) {
    if (taken == kMostLexiconWords) break;
    if (!fitsTrainingText(w.word)) continue;
    training += w.word + "*";
    ++taken;
  }
  std::istringstream side(written.str());
  Status status;
  const WordCounts counts = WordCounts::read(side, &status);
  FUZZ_CHECK(status.isOk());
  Suggester suggester{Lexicon(Network::learn(training), counts)};
  for (std::size_t k = 0, tried = 0; k < table.words.size() && tried < kMostLexiconWords; ++k) {
    const std::string& word = table.words[k].word;
    if (!fitsTrainingText(word) || word.size() < 2) continue;
    ++tried;
    const std::string slip = word.substr(1);
    const Suggestions s = suggester.suggest(slip, 10);
    for (std::size_t i = 0; i < s.words.size(); ++i) {
      FUZZ_CHECK(s.words[i].confidence >= 0 && s.words[i].confidence <= 1);
      FUZZ_CHECK(i == 0 || s.words[i].confidence <= s.words[i - 1].confidence);
    }
  }
  return 0;
}
