#include "suggestion/lexicon_index.h"

#include <algorithm>

#include "network/records.h"

namespace pairnet {
namespace {

constexpr std::size_t kPairKeys = 1u << 16;

}  // namespace

LetterKinds letterKindsOf(std::string_view word) {
  LetterKinds kinds = 0;
  for (const char c : word) {
    const unsigned char byte = foldedByte(c);
    if (byte >= 'a' && byte <= 'z') {
      kinds |= LetterKinds{1} << (byte - 'a');
    } else if (byte == '\'') {
      kinds |= LetterKinds{1} << 26;
    } else {
      kinds |= LetterKinds{1} << (27 + byte % 5);
    }
  }
  return kinds;
}

void distinctPairsOf(std::string_view word, std::vector<PairKey>& pairs) {
  pairs.clear();
  for (std::size_t place = 0; place <= word.size(); ++place) pairs.push_back(pairAt(word, place));
  // Words are short: a look back is cheaper than sorting, but a long token
  // (any bytes may be a word in a hand-made file) must not cost its square.
  if (pairs.size() <= 32) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      if (std::find(pairs.begin(), pairs.begin() + static_cast<std::ptrdiff_t>(kept), pairs[i]) ==
          pairs.begin() + static_cast<std::ptrdiff_t>(kept)) {
        pairs[kept++] = pairs[i];
      }
    }
    pairs.resize(kept);
  } else {
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  }
}

LexiconIndex::LexiconIndex(const CompactNetwork& network) {
  // Words are ids of the text table; a text seen once is a word once.
  std::vector<bool> seen(network.texts.size(), false);
  for (const NodeRecord& node : network.nodes) {
    if (node.kind != kWord || seen[node.text]) continue;
    seen[node.text] = true;
    add(network.text(node.text));
  }
  buildPostings();
}

LexiconIndex::LexiconIndex(const std::vector<std::string>& words) {
  std::unordered_map<std::string_view, bool> seen;
  for (const std::string& word : words) {
    if (seen.emplace(word, true).second) add(word);
  }
  buildPostings();
}

void LexiconIndex::add(std::string_view word) {
  bytes_.append(word.begin(), word.end());
  begin_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

void LexiconIndex::buildPostings() {
  for (WordId id = 0; id < size(); ++id) longest_ = std::max(longest_, word(id).size());
  // Counting first, then filling: two passes over the words instead of a
  // vector per pair.
  LargeArray<std::uint32_t> pairBegin(kPairKeys + 1, 0);
  for (WordId id = 0; id < size(); ++id) {
    const std::string_view w = word(id);
    for (std::size_t place = 0; place <= w.size(); ++place) ++pairBegin[pairAt(w, place) + 1u];
  }
  for (std::size_t key = 0; key < kPairKeys; ++key) pairBegin[key + 1] += pairBegin[key];
  LargeArray<PairPlace> postings(pairBegin[kPairKeys]);
  std::vector<std::uint32_t> next(pairBegin.begin(), pairBegin.end() - 1);
  for (WordId id = 0; id < size(); ++id) {
    const std::string_view w = word(id);
    for (std::size_t place = 0; place <= w.size(); ++place) {
      postings[next[pairAt(w, place)]++] =
          PairPlace{id, static_cast<std::uint16_t>(std::min<std::size_t>(place, 0xFFFF)),
                    static_cast<std::uint16_t>(std::min<std::size_t>(w.size(), 0xFFFF))};
    }
  }
  LargeArray<std::uint32_t> lengthBegin(longest_ + 2, 0);
  for (WordId id = 0; id < size(); ++id) ++lengthBegin[word(id).size() + 1];
  for (std::size_t length = 0; length <= longest_; ++length) lengthBegin[length + 1] += lengthBegin[length];
  LargeArray<WordId> byLength(size());
  std::vector<std::uint32_t> nextOfLength(lengthBegin.begin(), lengthBegin.end() - 1);
  for (WordId id = 0; id < size(); ++id) byLength[nextOfLength[word(id).size()]++] = id;
  LargeArray<LetterKinds> kinds(size());
  for (WordId id = 0; id < size(); ++id) kinds[id] = letterKindsOf(word(id));
  LargeArray<WordId> byText(size());
  for (WordId id = 0; id < size(); ++id) byText[id] = id;
  std::sort(byText.begin(), byText.end(), [&](WordId a, WordId b) { return word(a) < word(b); });
  pairBegin_ = std::move(pairBegin);
  postings_ = std::move(postings);
  lengthBegin_ = std::move(lengthBegin);
  byLength_ = std::move(byLength);
  kinds_ = std::move(kinds);
  byText_ = std::move(byText);
}

std::optional<WordId> LexiconIndex::find(std::string_view word) const {
  const auto found = std::lower_bound(byText_.begin(), byText_.end(), word,
                                      [&](WordId id, std::string_view w) { return this->word(id) < w; });
  if (found == byText_.end() || this->word(*found) != word) return std::nullopt;
  return *found;
}

}  // namespace pairnet
