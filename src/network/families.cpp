#include "network/families.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "network/compact_network.h"
#include "network/ordered_insert.h"

namespace pairnet {
namespace {

using PairCode = std::uint16_t;  // first byte * 256 + second byte: sorts like the text
constexpr std::size_t kPairCodes = 256 * 256;

std::string pairText(PairCode code) {
  return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// The distinct word texts of `nodes`, sorted.
std::vector<const std::string*> distinctWords(const NodeList& nodes) {
  std::vector<const std::string*> words;
  for (const Node& node : nodes) {
    if (node.kind() == kWord) words.push_back(&node.text());
  }
  const auto less = [](const std::string* a, const std::string* b) { return *a < *b; };
  if (!std::is_sorted(words.begin(), words.end(), less)) {
    std::sort(words.begin(), words.end(), less);
  }
  words.erase(std::unique(words.begin(), words.end(),
                          [](const std::string* a, const std::string* b) { return *a == *b; }),
              words.end());
  return words;
}

// The sorted distinct pairs of every word's framed word, one run per word.
struct WordPairs {
  std::vector<PairCode> codes;
  std::vector<std::size_t> start;  // word i's run is codes[start[i], start[i + 1])

  explicit WordPairs(const std::vector<const std::string*>& words) {
    start.reserve(words.size() + 1);
    start.push_back(0);
    for (const std::string* word : words) {
      const std::size_t runStart = codes.size();
      auto previous = static_cast<unsigned char>(kMarker);
      const auto add = [&](unsigned char c) {
        codes.push_back(static_cast<PairCode>(previous * 256u + c));
        previous = c;
      };
      for (const char c : *word) add(static_cast<unsigned char>(c));
      add(static_cast<unsigned char>(kMarker));
      const auto run = codes.begin() + static_cast<std::ptrdiff_t>(runStart);
      std::sort(run, codes.end());
      codes.erase(std::unique(run, codes.end()), codes.end());
      start.push_back(codes.size());
    }
  }

  std::size_t begin(std::size_t word) const { return start[word]; }
  std::size_t end(std::size_t word) const { return start[word + 1]; }
};

// For every pair, the words whose framed word holds it, in word order.
struct PairWords {
  std::vector<std::uint32_t> words;
  std::vector<std::size_t> start;  // pair code c's run is words[start[c], start[c + 1])

  explicit PairWords(const WordPairs& pairs, std::size_t wordCount)
      : words(pairs.codes.size()), start(kPairCodes + 1, 0) {
    for (const PairCode code : pairs.codes) ++start[code + 1u];
    for (std::size_t c = 0; c < kPairCodes; ++c) start[c + 1] += start[c];
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    for (std::size_t w = 0; w < wordCount; ++w) {
      for (std::size_t i = pairs.begin(w); i < pairs.end(w); ++i) {
        words[next[pairs.codes[i]]++] = static_cast<std::uint32_t>(w);
      }
    }
  }
};

}  // namespace

void appendFamiliesOf(const NodeList& nodes, CompactNetwork& net) {
  const std::vector<const std::string*> words = distinctWords(nodes);
  // Texts are interned once each: a pair stands in the families of every
  // word that holds it, a key in one family per pair of its word.
  std::vector<TextId> keys;
  keys.reserve(words.size());
  std::string keyText;
  for (const std::string* word : words) {
    keyText.assign(1, kWordKeyPrefix);
    keyText += *word;
    keys.push_back(net.texts.intern(keyText));
  }
  std::vector<float> pairToWordWeight;
  pairToWordWeight.reserve(words.size());
  for (const std::string* word : words) {
    pairToWordWeight.push_back(familyWeight(static_cast<float>(word->size() + 1)));
  }
  const float wordToPairWeight = familyWeight(1.0f);

  const WordPairs wordPairs(words);
  const PairWords pairWords(wordPairs, words.size());
  constexpr TextId kNone = 0xFFFFFFFFu;
  std::vector<TextId> pairIds(kPairCodes, kNone);
  const auto pairId = [&](PairCode code) {
    if (pairIds[code] == kNone) pairIds[code] = net.texts.intern(pairText(code));
    return pairIds[code];
  };
  const auto keyOf = [&](std::size_t w) { return net.text(keys[w]); };

  reserveLarge(net.families, net.families.size() + 2 * wordPairs.codes.size());
  // Families from a pair, to the keys of the words that hold it.
  const auto emitFromPair = [&](PairCode code, std::size_t from, std::size_t to) {
    const TextId text = pairId(code);
    for (std::size_t i = from; i < to; ++i) {
      const std::uint32_t w = pairWords.words[i];
      net.families.push_back(EdgeRecord{text, keys[w], pairToWordWeight[w]});
    }
  };
  // Families from a word key, to the pairs of its word.
  const auto emitFromKey = [&](std::size_t w, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      net.families.push_back(EdgeRecord{keys[w], pairId(wordPairs.codes[i]), wordToPairWeight});
    }
  };

  // Merge the two kinds of `from` (pairs and word keys) in text order.  A
  // pair text can equal a key ("3x" for the word "x"); the two groups then
  // merge by `to`.  They never hold the same (from, to): that would need a
  // word key "3y" to be a pair of the framed word "*x*" and "3x" a pair of
  // "*y*", which forces x = "3" and y = "*", but a word never holds "*".
  std::size_t key = 0;
  for (std::size_t c = 0; c < kPairCodes; ++c) {
    const std::size_t first = pairWords.start[c];
    const std::size_t last = pairWords.start[c + 1];
    if (first == last) continue;
    const auto code = static_cast<PairCode>(c);
    const std::string text = pairText(code);
    for (; key < keys.size() && keyOf(key) < text; ++key) {
      emitFromKey(key, wordPairs.begin(key), wordPairs.end(key));
    }
    if (key < keys.size() && keyOf(key) == text) {
      std::size_t i = first;
      std::size_t j = wordPairs.begin(key);
      const std::size_t jEnd = wordPairs.end(key);
      while (i < last || j < jEnd) {
        if (j == jEnd || (i < last && keyOf(pairWords.words[i]) < pairText(wordPairs.codes[j]))) {
          emitFromPair(code, i, i + 1);
          ++i;
        } else {
          emitFromKey(key, j, j + 1);
          ++j;
        }
      }
      ++key;
      continue;
    }
    emitFromPair(code, first, last);
  }
  for (; key < keys.size(); ++key) emitFromKey(key, wordPairs.begin(key), wordPairs.end(key));
}

FamilyList familiesOf(const NodeList& nodes) {
  CompactNetwork net;
  appendFamiliesOf(nodes, net);
  return net.familyList();
}

}  // namespace pairnet
