/*
 * Reads word counts from two text formats into one sorted table, looks words up in it and writes
 * it out again. Both readers turn a line into a word, its count and its line number, then pass the
 * list to finish(), which sorts it, adds up or rejects repeated words and sums the total. The
 * readers clear the output first and finish() fills it only on success, so a fault leaves it
 * empty.
 */
#include "netfile/word_counts_file.h"

#include <algorithm>
#include <istream>
#include <limits>
#include <ostream>

namespace pairnet {
namespace {

constexpr std::uint64_t kMostCount = std::numeric_limits<std::uint64_t>::max();

// Adds, but stops at the largest value instead of wrapping round. The test subtracts because a + b
// itself could overflow: with b = 5, an a above kMostCount - 5 gives kMostCount.
std::uint64_t addHeld(std::uint64_t a, std::uint64_t b) { return a > kMostCount - b ? kMostCount : a + b; }

// A count: decimal digits only, no sign, at most the largest 64-bit number.
std::optional<std::uint64_t> countIn(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before the multiplication, so the next line cannot wrap. The largest count is
    // 18446744073709551615: after 1844674407370955161 a digit 5 still passes, while a 6 is
    // refused.
    if (value > (kMostCount - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The next line of `in` without its line end (a carriage return before the
// line feed included); false at the end of the input.
bool nextLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// The line number travels with the word, since sorting loses the input order that a fault has to
// refer to.
struct NumberedWord {
  CountedWord counted;
  std::size_t line;
};

// The words read, sorted; a word named twice is a fault unless `addTwice`.
std::optional<CountsFault> finish(std::vector<NumberedWord> read, bool addTwice, WordCountsTable& out) {
  const auto byWord = [](const NumberedWord& a, const NumberedWord& b) { return a.counted.word < b.counted.word; };
  // A side file comes in order already.
  if (!std::is_sorted(read.begin(), read.end(), byWord)) std::stable_sort(read.begin(), read.end(), byWord);
  WordCountsTable table;
  for (NumberedWord& w : read) {
    // Sorting has put equal words side by side, so comparing with the last entry finds every
    // repeat. The sort is stable, so the line reported is that of the later occurrence.
    if (!table.words.empty() && table.words.back().word == w.counted.word) {
      if (!addTwice) return CountsFault{w.line, "each word once, but \"" + w.counted.word + "\" is there before"};
      table.words.back().count = addHeld(table.words.back().count, w.counted.count);
    } else {
      table.words.push_back(std::move(w.counted));
    }
  }
  for (const CountedWord& w : table.words) table.total = addHeld(table.total, w.count);
  out = std::move(table);
  return std::nullopt;
}

}  // namespace

std::uint64_t WordCountsTable::countOf(std::string_view word) const {
  // A binary search, which relies on the words being in byte order. It finds the first word not
  // less than the key, hence the test for equality afterwards.
  const auto at = std::lower_bound(words.begin(), words.end(), word,
                                   [](const CountedWord& w, std::string_view key) { return w.word < key; });
  return at != words.end() && at->word == word ? at->count : 0;
}

WordCountsTable tableOf(std::vector<CountedWord> words) {
  std::vector<NumberedWord> numbered;
  numbered.reserve(words.size());
  for (CountedWord& w : words) numbered.push_back({std::move(w), 0});
  WordCountsTable table;
  // With repeats added up, finish() has no fault to return, so its result is ignored and the line
  // numbers of 0 are never shown.
  finish(std::move(numbered), true, table);
  return table;
}

std::optional<CountsFault> readWordCounts(std::istream& in, WordCountsTable& out) {
  out = WordCountsTable{};
  std::string line;
  if (!nextLine(in, line) || line != kWordCountsHeader) {
    return CountsFault{1, "the first line \"" + std::string(kWordCountsHeader) + "\""};
  }
  std::vector<NumberedWord> read;
  for (std::size_t number = 2; nextLine(in, line); ++number) {
    if (line.empty()) continue;
    const std::size_t tab = line.find('\t');
    // Without a tab, `tab` is npos and substr() takes the whole line, so this is well defined
    // before the test below.
    const std::string_view word = std::string_view(line).substr(0, tab);
    if (tab == std::string::npos || tab == 0 || word.find(' ') != std::string_view::npos) {
      return CountsFault{number, "a word, a tab and its count"};
    }
    // Everything after the first tab has to be digits, so a second tab or a trailing blank is
    // refused here too.
    const std::optional<std::uint64_t> count = countIn(std::string_view(line).substr(tab + 1));
    if (!count) return CountsFault{number, "a count (a whole number, digits only) after the tab"};
    read.push_back({{std::string(word), *count}, number});
  }
  return finish(std::move(read), false, out);
}

std::optional<CountsFault> readFrequencyList(std::istream& in, WordCountsTable& out) {
  out = WordCountsTable{};
  std::string line;
  std::vector<NumberedWord> read;
  for (std::size_t number = 1; nextLine(in, line); ++number) {
    const std::string_view text = line;
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    if (first == text.end()) continue;
    const auto wordEnd = std::find_if(first, text.end(), isBlank);
    const auto countStart = std::find_if_not(wordEnd, text.end(), isBlank);
    const auto countEnd = std::find_if(countStart, text.end(), isBlank);
    // A line with one field leaves countStart at the end, and a third field shows up as a
    // non-blank after countEnd: "the 12" passes, "the" and "the 12 x" do not.
    if (countStart == text.end() || std::find_if_not(countEnd, text.end(), isBlank) != text.end()) {
      return CountsFault{number, "a word and its count"};
    }
    const std::optional<std::uint64_t> count = countIn(std::string_view(countStart, countEnd));
    if (!count) return CountsFault{number, "a count (a whole number, digits only) after the word"};
    read.push_back({{std::string(first, wordEnd), *count}, number});
  }
  return finish(std::move(read), true, out);
}

void writeWordCounts(std::ostream& out, const WordCountsTable& table) {
  out << kWordCountsHeader << '\n';
  for (const CountedWord& w : table.words) out << w.word << '\t' << w.count << '\n';
}

}  // namespace pairnet
