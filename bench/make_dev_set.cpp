// Makes a set of realistic misspellings with the words they stand for, to
// measure ranked suggestions: each output line is "misspelling<TAB>intended".
// The same word list, count and seed give the same lines on any platform: the
// generator is std::mt19937_64, whose output the C++ standard fixes, and every
// range reduction and probability draw below is our own (the standard
// distributions differ between libraries).
//
// Usage: make_dev_set WORDLIST COUNT SEED [EXCLUDE] > set.tsv
//   WORDLIST  one word per line (a trailing "*", the training-text form, is
//             dropped; lines with blanks are left out)
//   EXCLUDE   a set made before (misspelling<TAB>intended): its intended words
//             are never drawn, so that a check set shares no word with the
//             development set it checks
//
// The error model, with its weights and why.  The weights follow the shape
// that studies of typed misspellings keep finding (Damerau 1964, Pollock and
// Zamora 1983, Kukich 1992): about four misspellings in five are one
// omission, insertion, substitution or swap of neighbours; omissions come
// first, then substitutions and insertions, swaps last; the first letter is
// seldom wrong; and within each kind the errors cluster on double letters,
// on vowels (whose spelling English sound does not settle) and on keys next
// to the intended key.
//
//   errors per word   1: 80%   2: 20% (applied one after the other)
//   kind of error     omission 35%, substitution 28%, insertion 25%,
//                     swap of neighbouring letters 12%
//   omission          one letter of a double letter 30% ("begining"; falls
//                     back to a vowel when the word has no double letter),
//                     a vowel 35% ("seprate"), any letter 35%
//   insertion         doubling a letter 45% ("untill"), a QWERTY neighbour of
//                     the letter before or after, typed next to it 35%
//                     ("drsink"), a vowel 20% ("momentoum")
//   substitution      a vowel for another vowel 45% ("seperate"), a QWERTY
//                     neighbour key 40% ("wprd"), a letter that often
//                     sounds alike 10% (c/k/s, s/z, g/j, f/v, m/n, d/t, b/p),
//                     any other letter 5%
//   swap              two neighbouring letters that differ ("teh")
//   position          every letter that a kind can touch is equally likely,
//                     except the first: a draw that lands on it is kept only
//                     15% of the time (one draw at most is redone), since
//                     people rarely get a word's first letter wrong
//
// The keys around each key, the sound-alike letters and the vowels are those
// of src/suggestion/slip_letters.h, which the slip model that ranks
// suggestions uses too.
//
// Only ASCII letters are touched (a word such as "Asunción" keeps its "ó").
// Case is kept: a substituted letter takes the case of the letter it
// replaces; an inserted letter is lower case unless both its neighbours are
// upper case.  Left out, with a new draw in their place:
//   - intended words with fewer than three letters (too short to misspell
//     into something a checker could still place);
//   - misspellings equal to the intended word (a second error undoing the
//     first);
//   - misspellings that begin or end with an apostrophe ("intent'" for
//     "intent's"): checkers take an apostrophe at a word's edge for a quote
//     and check the word without it, so the error is not theirs to see;
//   - misspellings that are words of the list, ignoring case: a spell
//     checker cannot flag them, and "polish" for "Polish" is not an error a
//     checker that accepts capitalised words could see;
//   - a line already written (the same word misspelt the same way twice).
//
// Intended words are drawn uniformly from the list, possessives and proper
// names included, since all of them are words a checker built from the list
// must place.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "suggestion/ascii_case.h"
#include "suggestion/slip_letters.h"

namespace {

using pairnet::isAsciiLetter;
using pairnet::isPlainVowel;
using pairnet::isUpperAscii;
using pairnet::keysAround;
using pairnet::kPlainVowels;
using pairnet::lowerAscii;
using pairnet::soundsAlike;
using pairnet::upperAscii;

// Portable draws from std::mt19937_64.
class Draws {
 public:
  explicit Draws(std::uint64_t seed) : engine_(seed) {}

  // Uniform in [0, bound), bound > 0: rejection of the top partial block, so
  // that no value is favoured.
  std::size_t below(std::size_t bound) {
    const std::uint64_t n = bound;
    const std::uint64_t limit = (0 - n) % n;  // 2^64 mod n
    for (;;) {
      const std::uint64_t x = engine_();
      if (x >= limit) return static_cast<std::size_t>(x % n);
    }
  }

  // True with probability `percent` / 100.
  bool chance(unsigned percent) { return below(100) < percent; }

  // An index into `weights` (percentages adding up to 100).
  template <std::size_t N>
  std::size_t pick(const unsigned (&weights)[N]) {
    std::size_t roll = below(100);
    for (std::size_t i = 0; i + 1 < N; ++i) {
      if (roll < weights[i]) return i;
      roll -= weights[i];
    }
    return N - 1;
  }

 private:
  std::mt19937_64 engine_;
};

char withCaseOf(char letter, char model) { return isUpperAscii(model) ? upperAscii(letter) : letter; }

// One of `positions`, seldom the first letter of the word.
std::size_t pickPosition(const std::vector<std::size_t>& positions, Draws& draws) {
  std::size_t at = positions[draws.below(positions.size())];
  if (at == 0 && positions.size() > 1 && !draws.chance(15)) at = positions[draws.below(positions.size())];
  return at;
}

// Each function below applies one error of its kind, or returns false when the
// word offers no place for it (the caller then draws another kind).

bool omit(std::string& word, Draws& draws) {
  static const unsigned kWeights[] = {30, 35, 35};  // double letter, vowel, any
  std::vector<std::size_t> doubles, vowels, letters;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (!isAsciiLetter(word[i])) continue;
    letters.push_back(i);
    if (isPlainVowel(word[i])) vowels.push_back(i);
    if (i > 0 && lowerAscii(word[i - 1]) == lowerAscii(word[i])) doubles.push_back(i);
  }
  if (letters.empty()) return false;
  std::size_t kind = draws.pick(kWeights);
  if (kind == 0 && doubles.empty()) kind = 1;
  if (kind == 1 && vowels.empty()) kind = 2;
  const auto& from = kind == 0 ? doubles : kind == 1 ? vowels : letters;
  word.erase(pickPosition(from, draws), 1);
  return true;
}

// An inserted letter: lower case unless both neighbours are upper case.
char insertedCase(const std::string& word, std::size_t at, char letter) {
  const bool upperBefore = at > 0 && isUpperAscii(word[at - 1]);
  const bool upperAfter = at < word.size() && isUpperAscii(word[at]);
  return upperBefore && upperAfter ? withCaseOf(letter, 'A') : letter;
}

bool insert(std::string& word, Draws& draws) {
  static const unsigned kWeights[] = {45, 35, 20};  // doubling, neighbour key, vowel
  std::vector<std::size_t> letters;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (isAsciiLetter(word[i])) letters.push_back(i);
  if (letters.empty()) return false;
  switch (draws.pick(kWeights)) {
    case 0: {  // the letter typed twice: "untill"
      const std::size_t at = pickPosition(letters, draws);
      word.insert(at + 1, 1, insertedCase(word, at + 1, lowerAscii(word[at])));
      return true;
    }
    case 1: {  // a finger also catches the key beside the one it meant
      const std::size_t at = pickPosition(letters, draws);
      const std::string_view around = keysAround(word[at]);
      const char stray = around[draws.below(around.size())];
      const std::size_t where = draws.chance(50) ? at : at + 1;
      word.insert(where, 1, insertedCase(word, where, stray));
      return true;
    }
    default: {  // a vowel where the sound suggests one; never before the first letter
      const std::size_t at = pickPosition(letters, draws) + 1;
      word.insert(at, 1, insertedCase(word, at, kPlainVowels[draws.below(kPlainVowels.size())]));
      return true;
    }
  }
}

bool substitute(std::string& word, Draws& draws) {
  static const unsigned kWeights[] = {45, 40, 10, 5};  // vowel, neighbour key, sound, any
  std::vector<std::size_t> letters, vowels, alike;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (!isAsciiLetter(word[i])) continue;
    letters.push_back(i);
    if (isPlainVowel(word[i])) vowels.push_back(i);
    if (!soundsAlike(word[i]).empty()) alike.push_back(i);
  }
  if (letters.empty()) return false;
  std::size_t kind = draws.pick(kWeights);
  if (kind == 0 && vowels.empty()) kind = 1;
  if (kind == 2 && alike.empty()) kind = 1;
  const std::size_t at = pickPosition(kind == 0 ? vowels : kind == 2 ? alike : letters, draws);
  const char was = lowerAscii(word[at]);
  char now = was;
  switch (kind) {
    case 0:
      while (now == was) now = kPlainVowels[draws.below(kPlainVowels.size())];
      break;
    case 1: {
      const std::string_view around = keysAround(was);
      now = around[draws.below(around.size())];
      break;
    }
    case 2: {
      const std::string_view options = soundsAlike(was);
      now = options[draws.below(options.size())];
      break;
    }
    default:
      while (now == was) now = static_cast<char>('a' + draws.below(26));
  }
  word[at] = withCaseOf(now, word[at]);
  return true;
}

bool swapNeighbours(std::string& word, Draws& draws) {
  std::vector<std::size_t> pairs;
  for (std::size_t i = 0; i + 1 < word.size(); ++i)
    if (isAsciiLetter(word[i]) && isAsciiLetter(word[i + 1]) && lowerAscii(word[i]) != lowerAscii(word[i + 1])) pairs.push_back(i);
  if (pairs.empty()) return false;
  const std::size_t at = pickPosition(pairs, draws);
  // The case stays with the position: "Teh", not "eTh".
  const char first = word[at], second = word[at + 1];
  word[at] = withCaseOf(lowerAscii(second), first);
  word[at + 1] = withCaseOf(lowerAscii(first), second);
  return true;
}

void oneError(std::string& word, Draws& draws) {
  static const unsigned kWeights[] = {35, 28, 25, 12};  // omission, substitution, insertion, swap
  for (;;) {
    bool done = false;
    switch (draws.pick(kWeights)) {
      case 0: done = omit(word, draws); break;
      case 1: done = substitute(word, draws); break;
      case 2: done = insert(word, draws); break;
      default: done = swapNeighbours(word, draws); break;
    }
    if (done) return;
  }
}

std::string lowered(std::string_view word) {
  std::string out(word);
  std::transform(out.begin(), out.end(), out.begin(), lowerAscii);
  return out;
}

// Letters: ASCII letters and every other code point past ASCII, so that "Ré"
// has two and "U's" two.
std::size_t letterCount(std::string_view word) {
  return static_cast<std::size_t>(std::count_if(word.begin(), word.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return isAsciiLetter(c) || byte >= 0xC0;
  }));
}

bool hasLetter(std::string_view word) { return std::any_of(word.begin(), word.end(), isAsciiLetter); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::cerr << "usage: make_dev_set WORDLIST COUNT SEED [EXCLUDE]\n";
    return 2;
  }
  char* end = nullptr;
  const unsigned long long count = std::strtoull(argv[2], &end, 10);
  if (*argv[2] == '\0' || *end != '\0') {
    std::cerr << "make_dev_set: COUNT must be a number\n";
    return 2;
  }
  const unsigned long long seed = std::strtoull(argv[3], &end, 10);
  if (*argv[3] == '\0' || *end != '\0') {
    std::cerr << "make_dev_set: SEED must be a number\n";
    return 2;
  }

  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "make_dev_set: cannot read " << argv[1] << "\n";
    return 2;
  }
  std::vector<std::string> words;
  std::unordered_set<std::string> known;  // every word of the list, lower case
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.back() == '*') line.pop_back();
    if (line.empty() || line.find_first_of(" \t") != std::string::npos) continue;
    known.insert(lowered(line));
    words.push_back(line);
  }

  std::unordered_set<std::string> excluded;
  if (argc == 5) {
    std::ifstream ex(argv[4]);
    if (!ex) {
      std::cerr << "make_dev_set: cannot read " << argv[4] << "\n";
      return 2;
    }
    while (std::getline(ex, line)) {
      const auto tab = line.find('\t');
      if (tab != std::string::npos) excluded.insert(line.substr(tab + 1));
    }
  }

  std::vector<std::string> candidates;
  for (auto& word : words)
    if (letterCount(word) >= 3 && hasLetter(word) && !excluded.count(word)) candidates.push_back(std::move(word));
  if (candidates.empty() && count > 0) {
    std::cerr << "make_dev_set: no word of three letters or more to misspell\n";
    return 1;
  }

  Draws draws(seed);
  std::unordered_set<std::string> written;
  unsigned long long made = 0, tries = 0;
  const unsigned long long maxTries = count * 1000 + 1000;
  while (made < count) {
    if (++tries > maxTries) {
      std::cerr << "make_dev_set: only " << made << " misspellings found in " << maxTries << " tries\n";
      return 1;
    }
    const std::string& intended = candidates[draws.below(candidates.size())];
    std::string typed = intended;
    oneError(typed, draws);
    if (draws.chance(20)) oneError(typed, draws);
    if (typed == intended || known.count(lowered(typed))) continue;
    if (typed.front() == '\'' || typed.back() == '\'') continue;
    std::string out = typed + '\t' + intended;
    if (!written.insert(out).second) continue;
    std::cout << out << '\n';
    ++made;
  }
  return std::cout ? 0 : 1;
}
