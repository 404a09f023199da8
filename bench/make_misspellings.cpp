// Makes misspelled words for the batch benchmark, reproducibly: each output
// word is a word of the list with one deletion, insertion, substitution or
// swap of neighbouring characters.  The same list, count and seed always give
// the same words, on any platform (the generator is our own, not <random>'s
// distributions, whose results differ between standard libraries).
//
// Usage: make_misspellings WORDLIST COUNT SEED > 2bRecognized.txt
// WORDLIST holds one word per line; a trailing "*" (the training-text form)
// is dropped.  Words shorter than three characters are not used.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// splitmix64: small, fast and the same everywhere.
class Generator {
 public:
  explicit Generator(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // Uniform enough for a benchmark: the bias of a 64-bit modulo is negligible.
  std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }

 private:
  std::uint64_t state_;
};

char randomLetter(Generator& random) { return static_cast<char>('a' + random.below(26)); }

std::string misspell(const std::string& word, Generator& random) {
  for (;;) {
    std::string changed = word;
    switch (random.below(4)) {
      case 0:
        changed.erase(random.below(word.size()), 1);
        break;
      case 1:
        changed.insert(random.below(word.size() + 1), 1, randomLetter(random));
        break;
      case 2:
        changed[random.below(word.size())] = randomLetter(random);
        break;
      default: {
        const std::size_t at = random.below(word.size() - 1);
        std::swap(changed[at], changed[at + 1]);
        break;
      }
    }
    if (changed != word) return changed;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_misspellings WORDLIST COUNT SEED\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 2;
  }
  std::vector<std::string> words;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.back() == '*') line.pop_back();
    if (line.size() < 3 || line.find_first_of(" \t*") != std::string::npos) continue;
    words.push_back(line);
  }
  if (words.empty()) {
    std::cerr << "no usable words in " << argv[1] << "\n";
    return 2;
  }
  const long count = std::strtol(argv[2], nullptr, 10);
  Generator random(std::strtoull(argv[3], nullptr, 10));
  for (long i = 0; i < count; ++i) {
    std::cout << misspell(words[random.below(words.size())], random) << "\n";
  }
  return 0;
}
