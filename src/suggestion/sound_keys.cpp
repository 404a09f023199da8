/*
 * Reduces a word to a short string of sound codes and finds the lexicon words that reduce to the
 * same string. Typed letters and stored text take different routes to plain lower-case letters,
 * then share one left-to-right scan that writes the codes. The index is filled with a hash of each
 * word's key, not the key itself, so a lookup works the key out again from the word's text and
 * compares it. Building and looking up must therefore go through the same key rules.
 */
#include "suggestion/sound_keys.h"


#include "suggestion/letter_case.h"

namespace pairnet {
namespace {

// The word as plain lower-case ASCII letters, '#' for a letter with none.
void plainLettersOf(LettersView word, std::string& out) {
  out.clear();
  for (const Letter c : word) {
    if (c < 0x80) {
      // ASCII that is no letter is dropped without a mark, so the letters around it become
      // neighbours for the scan: "don't" reads as "dont".
      if (c >= 'a' && c <= 'z') out.push_back(static_cast<char>(c));
      else if (c >= 'A' && c <= 'Z') out.push_back(static_cast<char>(c - 'A' + 'a'));
      continue;
    }
    const Letter plain = plainLetter(c);
    if (plain >= 'a' && plain <= 'z') {
      out.push_back(static_cast<char>(plain));
    } else if (isUpperLetter(c) || isLowerLetter(c)) {
      out.push_back('#');
    }
  }
}

// y is left out: the rules that accept it ask frontVowelAt instead.
bool isVowelByte(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }


}  // namespace

std::string soundKeyOf(LettersView word) {
  std::string plain, key;
  soundKeyOf(word, plain, key);
  return key;
}

void soundKeyOf(LettersView letters, std::string& plain, std::string& key) {
  plainLettersOf(letters, plain);
  keyOfPlain(plain, key);
}

void soundKeyOfText(std::string_view text, Letters& letters, std::string& plain, std::string& key) {
  // Most words are ASCII: their letters are read as they are.
  plain.resize(text.size());
  std::size_t size = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // One byte past ASCII abandons the quick copy; the word is decoded and started afresh, which
    // overwrites the letters copied so far.
    if (byte >= 0x80) {
      decodeLetters(text, letters);
      soundKeyOf(letters, plain, key);
      return;
    }
    // Setting this bit lowers A to Z and moves no other ASCII byte into a to z: '@' becomes 0x60
    // and '[' becomes 0x7B, just outside the range.
    const auto lower = static_cast<unsigned char>(byte | 0x20);
    if (lower >= 'a' && lower <= 'z') plain[size++] = static_cast<char>(lower);
  }
  // The scan takes the string's size as the word's length, so the unused tail must be cut first.
  plain.resize(size);
  keyOfPlain(plain, key);
}

void keyOfPlain(std::string& w, std::string& key) {
  // Taken before the padding, so the loop ends at the last real letter and the tests for a word's
  // end compare with n.
  const std::size_t n = w.size();
  // No rule looks more than three letters ahead: past the end reads as none.
  w.append(4, '\0');
  auto at = [&](std::size_t k) { return w[k]; };
  auto vowelAt = [&](std::size_t k) { return isVowelByte(at(k)); };
  auto frontVowelAt = [&](std::size_t k) { return at(k) == 'e' || at(k) == 'i' || at(k) == 'y'; };
  key.clear();
  auto put = [&](char code) {
    if (key.empty() || key.back() != code) key.push_back(code);
  };
  std::size_t k = 0;
  // Each turn reads one spelling and steps over the letters it used. "knowledge" goes kn to N, l
  // to L, dge to J, with o, w and e adding nothing: NLJ.
  while (k < n) {
    const char c = w[k];
    const char next = at(k + 1);
    std::size_t used = 1;
    switch (c) {
      case 'a': case 'e': case 'i': case 'o': case 'u':
        if (k == 0) put('A');
        break;
      case 'y':
        if (k == 0) put(vowelAt(1) ? 'Y' : 'A');
        break;
      case 'w':
        if (next == 'r') {
          put('R');
          used = 2;
        } else if (next == 'h') {
          if (vowelAt(k + 2)) put('W');
          used = 2;
        } else if (vowelAt(k + 1)) {
          put('W');
        }
        break;
      case 'h':
        if (vowelAt(k + 1)) put('H');
        break;
      case 'b':
        // A b after m at the end (climb) or before t (debt) is not heard.
        if (!((k > 0 && w[k - 1] == 'm' && k + 1 == n) || next == 't')) put('B');
        break;
      case 'c':
        if (next == 'h' || next == 'k' || next == 'q') {
          put('K');
          used = 2;
        } else if (next == 'c' && frontVowelAt(k + 2)) {
          put('K');
          put('S');
          // "social" gives S X L, while a first ci, as in "ciao", falls through to S.
          used = 2;
        } else if (k > 0 && next == 'i' && vowelAt(k + 2)) {
          put('X');
          used = 2;
        } else {
          put(frontVowelAt(k + 1) ? 'S' : 'K');
        }
        break;
      case 'd':
        if (next == 'j' || (next == 'g' && frontVowelAt(k + 2))) {
          put('J');
          used = 2;
        } else {
          put('D');
        }
        break;
      case 'g':
        // By place: "ghost" starts with G, "enough" ends with F, and "night" gives just N T.
        if (next == 'h') {
          if (k == 0) put('G');
          else if (k + 2 == n) put('F');
          used = 2;
        } else if (next == 'n' && (k == 0 || k + 2 == n)) {
          put('N');
          used = 2;
        } else {
          put(frontVowelAt(k + 1) ? 'J' : 'G');
        }
        break;
      case 'k':
        if (k == 0 && next == 'n') {
          put('N');
          used = 2;
        } else {
          put('K');
        }
        break;
      case 'p':
        if (next == 'h') {
          put('F');
          used = 2;
        } else if (k == 0 && (next == 's' || next == 'n')) {
          put(next == 's' ? 'S' : 'N');
          used = 2;
        } else {
          put('P');
        }
        break;
      case 'q':
        put('K');
        // Taking the u as W lets "quick" and "kwik" meet at K W K.
        if (next == 'u') {
          put('W');
          used = 2;
        }
        break;
      case 'r':
        put('R');
        // The h is stepped over, or the vowel after it in "rhino" would make it an H.
        if (next == 'h') used = 2;
        break;
      case 's':
        if (next == 'h') {
          put('X');
          used = 2;
        } else if (next == 'c' && at(k + 2) == 'h') {
          put('S');
          put('K');
          used = 3;
        } else if (next == 'c' && at(k + 2) == 'i' && vowelAt(k + 3)) {
          put('X');
          used = 3;
        } else if (next == 'c' && frontVowelAt(k + 2)) {
          put('S');
          used = 2;
        } else if (next == 's' && at(k + 2) == 'i' && vowelAt(k + 3)) {
          put('X');
          used = 3;
        } else if (next == 's') {
          // The second s says which sound the two spell ("pressure").
        } else if (k > 0 && next == 'i' && at(k + 2) == 'o' && at(k + 3) == 'n') {
          put('X');
          used = 2;
        } else if (next == 'u' && at(k + 2) == 'r' && at(k + 3) == 'e') {
          put('X');
          used = 2;
        } else {
          put('S');
        }
        break;
      case 't':
        if (next == 'h') {
          put('0');
          used = 2;
        } else if (next == 'c' && at(k + 2) == 'h') {
          put('K');
          used = 3;
        } else if (k > 0 && next == 'i' && vowelAt(k + 2)) {
          put('X');
          used = 2;
        } else if (k > 0 && next == 'u' && (at(k + 2) == 'r' || at(k + 2) == 'a')) {
          put('K');
          used = 2;
        } else {
          put('T');
        }
        break;
      case 'x':
        // A first x sounds as S alone; later ones give both codes, so "box" and "boks" agree on B
        // K S.
        if (k == 0) {
          put('S');
        } else {
          put('K');
          put('S');
        }
        break;
      case 'z':
        put('S');
        break;
      case 'f': put('F'); break;
      case 'j': put('J'); break;
      case 'l': put('L'); break;
      case 'm': put('M'); break;
      case 'n': put('N'); break;
      case 'v': put('V'); break;
      default: put(c); break;  // '#'
    }
    k += used;
  }
}

namespace {

std::vector<HashedWords::Entry> keyHashesOf(const LexiconIndex& index) {
  std::vector<HashedWords::Entry> entries(index.size());
  Letters word;
  std::string plain, key;
  for (WordId id = 0; id < index.size(); ++id) {
    soundKeyOfText(index.word(id), word, plain, key);
    // Entries stand in word id order, one for each word, even where keys are equal.
    entries[id] = {hashOfUnits(key), id};
  }
  return entries;
}

}  // namespace

SoundKeyIndex::SoundKeyIndex(const LexiconIndex& index) : words_(keyHashesOf(index), kBucketBits) {}

// No reference to the lexicon is kept, so `index` must be the one this was built from: the stored
// ids are looked up in it.
void SoundKeyIndex::wordsWithKey(const LexiconIndex& index, const std::string& key, Letters& word,
                                 std::vector<WordId>& out) const {
  out.clear();
  std::string plain, wordKey;
  words_.forEachWithHash(hashOfUnits(key), [&](WordId id) {
    soundKeyOfText(index.word(id), word, plain, wordKey);
    // Different keys can share a hash; comparing the full key drops those words.
    if (wordKey == key) out.push_back(id);
  });
}

}  // namespace pairnet
