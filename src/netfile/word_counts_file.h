// How often each word occurs: the table, its side file beside a network and
// the plain frequency lists it can be made from.
//
// The side file (NETWORK.counts beside NETWORK) is UTF-8 text: a first line
// naming the format and its version, "pairnet word counts 1", then one line
// "word<TAB>count" a word, the count a decimal number, the words in byte
// order, each once.  A frequency list (`pairnet learn --frequencies`) has
// lines "word count", blanks or tabs between, empty lines allowed; a word
// named twice has its counts added.  Words hold no blank, tab or line end,
// as in a network file.
//
// The table is plain flat data, built once and only read afterwards: the
// words in byte order with their counts, so that it can be stored as it is.
// Reading never throws for bad input: the first bad line is reported with
// its number and what was expected there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pairnet {

inline constexpr std::string_view kWordCountsHeader = "pairnet word counts 1";
inline constexpr std::string_view kWordCountsSuffix = ".counts";

struct CountedWord {
  std::string word;
  std::uint64_t count = 0;
};

struct WordCountsTable {
  std::vector<CountedWord> words;  // byte order, each word once
  std::uint64_t total = 0;         // the sum of the counts (held at the largest value)

  // The count of `word`, 0 when it has none.
  std::uint64_t countOf(std::string_view word) const;
};

// Where a file of counts went wrong: its line (1 is the first) and what
// was expected there.
struct CountsFault {
  std::size_t line = 0;
  std::string expected;
};

// Sorts `words` and adds the counts of a word named twice, into a table.
WordCountsTable tableOf(std::vector<CountedWord> words);

// The side file's lines from `in` into `out`; a fault leaves `out` empty.
std::optional<CountsFault> readWordCounts(std::istream& in, WordCountsTable& out);

// A frequency list's lines from `in` into `out`; a fault leaves `out` empty.
std::optional<CountsFault> readFrequencyList(std::istream& in, WordCountsTable& out);

// The side file's bytes.
void writeWordCounts(std::ostream& out, const WordCountsTable& table);

}  // namespace pairnet
