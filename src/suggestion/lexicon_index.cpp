#include "suggestion/lexicon_index.h"

#include <algorithm>
#include <unordered_map>

#include "network/records.h"

namespace pairnet {
namespace {

constexpr std::uint16_t capped(std::size_t n) { return static_cast<std::uint16_t>(std::min<std::size_t>(n, 0xFFFF)); }

}  // namespace

std::size_t sharedPairsOf(const std::vector<PairKey>& wordPairs, const std::vector<PairKey>& typedPairs) {
  std::size_t shared = 0;
  for (const PairKey pair : wordPairs) shared += std::find(typedPairs.begin(), typedPairs.end(), pair) != typedPairs.end();
  return shared;
}

void distinctPairsOf(LettersView word, std::vector<PairKey>& pairs) {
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
  build();
}

LexiconIndex::LexiconIndex(const std::vector<std::string>& words) {
  // Keep the first of equal words, in the given order.
  std::unordered_map<std::string_view, bool> seen;
  for (const std::string& word : words) {
    if (seen.emplace(word, true).second) add(word);
  }
  build();
}

void LexiconIndex::add(std::string_view word) {
  bytes_.append(word.begin(), word.end());
  begin_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

std::span<const PairPlace> LexiconIndex::placesOf(PairKey pair) const {
  const auto at = std::lower_bound(pairKeys_.begin(), pairKeys_.end(), pair);
  if (at == pairKeys_.end() || *at != pair) return {};
  const auto k = static_cast<std::size_t>(at - pairKeys_.begin());
  return {postings_.data() + pairBegin_[k], postings_.data() + pairBegin_[k + 1]};
}

void LexiconIndex::build() {
  const std::size_t words = size();
  letters_.resize(words);
  pairs_.resize(words);
  kinds_.resize(words);
  twice_.resize(words);
  // Counting first, then filling: two passes instead of a vector per pair.
  // The key's slot is found through a map while building only, and kept per
  // place of each word for the second pass; the index itself keeps the
  // sorted keys.
  std::unordered_map<PairKey, std::uint32_t> slotOf;
  std::vector<std::uint32_t> counts;
  std::vector<std::uint32_t> slots;            // per place of each word
  std::vector<std::size_t> slotsBegin(words + 1, 0);
  Letters letters;
  std::vector<PairKey> distinct;
  for (WordId id = 0; id < words; ++id) {
    decodeLetters(word(id), letters);
    letters_.at(id) = capped(letters.size());
    kinds_.at(id) = letterKindsOf(letters);
    twice_.at(id) = twiceKindsOf(letters);
    distinctPairsOf(letters, distinct);
    pairs_.at(id) = capped(distinct.size());
    longest_ = std::max(longest_, letters.size());
    for (std::size_t place = 0; place <= letters.size(); ++place) {
      const auto [at, isNew] = slotOf.try_emplace(pairAt(letters, place), static_cast<std::uint32_t>(counts.size()));
      if (isNew) counts.push_back(0);
      ++counts[at->second];
      slots.push_back(at->second);
    }
    slotsBegin[id + 1] = slots.size();
  }
  pairKeys_.clear();
  for (const auto& [key, slot] : slotOf) pairKeys_.push_back(key);
  std::sort(pairKeys_.mutableData(), pairKeys_.mutableData() + pairKeys_.size());
  pairBegin_.assign(pairKeys_.size() + 1, 0);
  std::vector<std::uint32_t> rank(counts.size());
  for (std::size_t k = 0; k < pairKeys_.size(); ++k) {
    const std::uint32_t slot = slotOf[pairKeys_[k]];
    rank[slot] = static_cast<std::uint32_t>(k);
    pairBegin_.at(k + 1) = pairBegin_[k] + counts[slot];
  }
  lengthBegin_.assign(longest_ + 2, 0);
  for (WordId id = 0; id < words; ++id) ++lengthBegin_.at(letters_[id] + 1u);
  for (std::size_t length = 0; length <= longest_; ++length) lengthBegin_.at(length + 1) += lengthBegin_[length];
  byLength_.resize(words);
  std::vector<std::uint32_t> nextOfLength(lengthBegin_.begin(), lengthBegin_.end() - 1);
  for (WordId id = 0; id < words; ++id) byLength_.at(nextOfLength[letters_[id]]++) = id;
  kindsByLength_.resize(words);
  twiceByLength_.resize(words);
  for (std::size_t k = 0; k < words; ++k) {
    kindsByLength_.at(k) = kinds_[byLength_[k]];
    twiceByLength_.at(k) = twice_[byLength_[k]];
  }
  // Each pair's places filled by length, then place, then word: the words
  // of each length in id order, one place at a time.  (A length or place
  // past 65535 is held as 65535, in the same order.)
  postings_.resize(pairBegin_.back());
  std::vector<std::uint32_t> next(pairBegin_.begin(), pairBegin_.end() - 1);
  for (std::size_t length = 0; length + 1 < lengthBegin_.size(); ++length) {
    const std::span<const WordId> ids = wordsOfLength(length);
    std::size_t mostPlaces = 0;
    for (const WordId id : ids) mostPlaces = std::max(mostPlaces, slotsBegin[id + 1] - slotsBegin[id]);
    for (std::size_t place = 0; place < mostPlaces; ++place) {
      for (const WordId id : ids) {
        if (place >= slotsBegin[id + 1] - slotsBegin[id]) continue;
        const std::uint32_t k = rank[slots[slotsBegin[id] + place]];
        postings_.at(next[k]++) = PairPlace{id, capped(place), letters_[id]};
      }
    }
  }
  placeKinds_.resize(postings_.size());
  placeTwice_.resize(postings_.size());
  for (std::size_t k = 0; k < postings_.size(); ++k) {
    placeKinds_.at(k) = kinds_[postings_[k].word];
    placeTwice_.at(k) = twice_[postings_[k].word];
  }
  // The common pairs: the most places, then the lower key.
  std::vector<std::uint32_t> bySize(pairKeys_.size());
  for (std::uint32_t k = 0; k < bySize.size(); ++k) bySize[k] = k;
  const std::size_t common = std::min(kCommonPairs, bySize.size());
  std::partial_sort(bySize.begin(), bySize.begin() + static_cast<std::ptrdiff_t>(common), bySize.end(),
                    [&](std::uint32_t a, std::uint32_t b) {
                      const std::uint32_t aSize = pairBegin_[a + 1] - pairBegin_[a];
                      const std::uint32_t bSize = pairBegin_[b + 1] - pairBegin_[b];
                      return aSize != bSize ? aSize > bSize : a < b;
                    });
  bySize.resize(common);
  std::sort(bySize.begin(), bySize.end());
  commonPairs_.resize(common);
  std::vector<std::uint64_t> bitOfRank(pairKeys_.size(), 0);
  for (std::size_t bit = 0; bit < common; ++bit) {
    commonPairs_.at(bit) = pairKeys_[bySize[bit]];
    bitOfRank[bySize[bit]] = std::uint64_t{1} << bit;
  }
  commonOf_.assign(words, 0);
  for (WordId id = 0; id < words; ++id) {
    std::uint64_t bits = 0;
    for (std::size_t at = slotsBegin[id]; at < slotsBegin[id + 1]; ++at) bits |= bitOfRank[rank[slots[at]]];
    commonOf_.at(id) = bits;
  }
  byBytes_.resize(words);
  for (WordId id = 0; id < words; ++id) byBytes_.at(id) = id;
  std::sort(byBytes_.mutableData(), byBytes_.mutableData() + byBytes_.size(), [&](WordId a, WordId b) { return word(a) < word(b); });
}

std::optional<WordId> LexiconIndex::find(std::string_view text) const {
  const auto at = std::lower_bound(byBytes_.begin(), byBytes_.end(), text,
                                   [&](WordId id, std::string_view t) { return word(id) < t; });
  if (at == byBytes_.end() || word(*at) != text) return std::nullopt;
  return *at;
}

}  // namespace pairnet
