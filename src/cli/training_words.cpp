#include "cli/training_words.h"

namespace pairnet::cli {
namespace {

bool isAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A byte of a letter: ASCII letters, and the bytes of UTF-8 sequences.
bool isLetterByte(unsigned char c) { return isAsciiLetter(c) || c >= 0x80; }

bool isJoiner(unsigned char c) { return c == '\'' || c == '-'; }

}  // namespace

std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!isLetterByte(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    // Letters, and a joiner only between two letters.
    while (end < text.size()) {
      const auto c = static_cast<unsigned char>(text[end]);
      if (isLetterByte(c)) {
        ++end;
      } else if (isJoiner(c) && end + 1 < text.size() && isLetterByte(static_cast<unsigned char>(text[end + 1]))) {
        ++end;
      } else {
        break;
      }
    }
    words.emplace_back(text.substr(i, end - i));
    i = end;
  }
  return words;
}

std::string trainingTextOfWords(std::string_view text) {
  std::string training;
  for (const std::string& word : wordsOf(text)) training.append(word).append("*\n");
  return training;
}

}  // namespace pairnet::cli
