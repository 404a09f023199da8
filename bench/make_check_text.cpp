// Makes an English-like text to time document checkers on: words of a word
// list in sentences and paragraphs, with misspellings of a generated set
// (bench/make_dev_set) among them.  The same inputs and seed give the same
// bytes on any platform (draws.h).
//
// Usage: make_check_text WORDLIST SET BYTES SEED PER_THOUSAND [INSERTED] > text.txt
//   WORDLIST  one word per line (a trailing "*" dropped, lines with blanks
//             left out)
//   SET       misspelling<TAB>intended lines, taken in order, round again
//             when used up
//   BYTES     the text stops at the first paragraph end past this size
//   PER_THOUSAND  misspellings per thousand words (10: one word in a
//             hundred, about the rate of unedited typing; 1: an edited text)
//   INSERTED  where to write each misspelling put in the text, as written
//             there, with its intended word: misspelling<TAB>intended
//
// The text: words drawn with a Zipf law (the word of rank r with weight
// 1/r, ranks given by a shuffle of the list), so that a few words come
// often and most seldom, as in prose; PER_THOUSAND words in a thousand are
// the next misspelling of the set instead.  Sentences of 6 to 18 words, the first
// capitalised, a comma after one word in ten, a full stop at the end; lines
// broken before 72 characters; paragraphs of 3 to 7 sentences with an empty
// line between them.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "draws.h"

namespace {

using bench::Draws;

void capitalise(std::string& word) {
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 'a' + 'A');
}

std::vector<std::string> linesOf(const char* file, bool words) {
  std::ifstream in(file);
  if (!in) {
    std::cerr << "make_check_text: cannot read " << file << '\n';
    std::exit(1);
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (words) {
      if (!line.empty() && line.back() == '*') line.pop_back();
      if (line.empty() || line.find_first_of(" \t") != std::string::npos) continue;
    } else if (line.find('\t') == std::string::npos) {
      continue;
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6 || argc > 7) {
    std::cerr << "usage: make_check_text WORDLIST SET BYTES SEED PER_THOUSAND [INSERTED] > text.txt\n";
    return 2;
  }
  std::vector<std::string> words = linesOf(argv[1], true);
  const std::vector<std::string> set = linesOf(argv[2], false);
  const std::size_t bytes = std::strtoull(argv[3], nullptr, 10);
  Draws draws(std::strtoull(argv[4], nullptr, 10));
  const std::size_t perThousand = std::strtoull(argv[5], nullptr, 10);
  std::ofstream inserted;
  if (argc == 7) inserted.open(argv[6]);
  if (words.empty() || set.empty()) {
    std::cerr << "make_check_text: no words or no misspellings\n";
    return 1;
  }

  // Ranks: a shuffle of the list (Fisher-Yates with our own draws).
  for (std::size_t i = words.size() - 1; i > 0; --i) std::swap(words[i], words[draws.below(i + 1)]);
  std::vector<double> cumulative(words.size());
  double total = 0;
  for (std::size_t r = 0; r < words.size(); ++r) cumulative[r] = total += 1.0 / static_cast<double>(r + 1);

  std::string text;
  std::size_t nextMisspelling = 0;
  std::size_t lineLength = 0;
  const auto put = [&](const std::string& word, const char* after) {
    const std::size_t length = word.size() + std::char_traits<char>::length(after);
    if (lineLength > 0 && lineLength + 1 + length > 72) {
      text += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      text += ' ';
      ++lineLength;
    }
    text.append(word).append(after);
    lineLength += length;
  };
  while (text.size() < bytes) {
    const std::size_t sentences = 3 + draws.below(5);
    for (std::size_t s = 0; s < sentences; ++s) {
      const std::size_t length = 6 + draws.below(13);
      for (std::size_t w = 0; w < length; ++w) {
        std::string word;
        if (draws.below(1000) < perThousand) {
          const std::string& line = set[nextMisspelling++ % set.size()];
          word = line.substr(0, line.find('\t'));
          std::string intended = line.substr(line.find('\t') + 1);
          if (w == 0) {
            capitalise(word);
            capitalise(intended);
          }
          if (inserted) inserted << word << '\t' << intended << '\n';
        } else {
          const double at = draws.unit() * total;
          const std::size_t rank = std::min<std::size_t>(
              std::lower_bound(cumulative.begin(), cumulative.end(), at) - cumulative.begin(), words.size() - 1);
          word = words[rank];
          if (w == 0) capitalise(word);
        }
        put(word, w + 1 == length ? "." : draws.below(10) == 0 ? "," : "");
      }
    }
    text += "\n\n";
    lineLength = 0;
  }
  std::cout << text;
  return std::cout ? 0 : 1;
}
