#include "recognition/word_tally.h"

#include <algorithm>
#include <bit>
#include <type_traits>
#include <utility>

#include "recognition/ranking.h"

namespace pairnet {
namespace {

// Starting the counts over costs a copy of two bytes a node; moving a word
// costs about as much as that copy for this many nodes.
constexpr std::size_t kCopiesPerMove = 8;

// A pair's words are strewn over the count array, further apart than the
// processor's own fetching follows: the counts of the words this far ahead
// in its list are fetched while the current ones are moved.
constexpr std::size_t kFetchAhead = 16;

}  // namespace

WordTally::WordTally(const PairWeights& weights) : weights_(weights) {
  emptyBucket_.resize(weights.wordClass.size());
  for (std::size_t t = 0; t < emptyBucket_.size(); ++t) {
    emptyBucket_[t] = static_cast<std::uint16_t>(weights.firstBucket[weights.wordClass[t]]);
  }
  bucket_ = emptyBucket_;
  foundIn_ = ZeroedArray<std::uint32_t>(emptyBucket_.size());
  const std::size_t buckets = weights.score.size();
  countOf_.assign(buckets, 0);
  for (std::size_t c = 0; c + 1 < weights.firstBucket.size(); ++c) {
    for (std::uint32_t b = weights.firstBucket[c]; b < weights.firstBucket[c + 1]; ++b) {
      countOf_[b] = b - weights.firstBucket[c];
    }
  }
  wordsIn_.assign(buckets, 0);
  laneWords_.assign(buckets * kLanes, 0);
  wanted_.assign(buckets, 0);
}

void WordTally::count(std::span<const std::uint32_t> seeds) {
  // Mostly a changed word follows the word it was changed from, and moving
  // the words of the pairs that differ costs least; but when the next word
  // typed is rated, starting over from a copy of the empty counts and
  // adding every pair costs less.
  std::size_t leaving = 0;
  for (const std::uint32_t pair : seeds_) {
    if (!std::binary_search(seeds.begin(), seeds.end(), pair)) leaving += weights_.targetsOf(pair).size();
  }
  std::size_t entering = 0;
  std::size_t all = 0;
  for (const std::uint32_t pair : seeds) {
    all += weights_.targetsOf(pair).size();
    if (!std::binary_search(seeds_.begin(), seeds_.end(), pair)) entering += weights_.targetsOf(pair).size();
  }
  if (leaving + entering > all + bucket_.size() / kCopiesPerMove) {
    std::copy(emptyBucket_.begin(), emptyBucket_.end(), bucket_.begin());
    std::fill(laneWords_.begin(), laneWords_.end(), 0);
    seeds_.clear();
  }
  std::uint16_t* const bucket = bucket_.data();
  // The arrays count, for each bucket of count k > 0, the words of its class
  // with a count of at least k: a move up or down then changes one number
  // rather than two (the words in a bucket are its number less the next's).
  // Neighbouring words mostly share a bucket: counted in one array, each
  // move would wait for the one before.  So the moves are dealt out to
  // kLanes arrays in turn, which are summed when the buckets are read.
  // Eight of them: with four, the long runs of words of one class that a
  // restart adds still waited on their lane (a whole correction run on the
  // 663,000-word network took 6% longer).
  const std::size_t buckets = wordsIn_.size();
  std::uint32_t* const lanes = laneWords_.data();
  // Moves every word that `pair` reaches one bucket up or down.
  const auto move = [&](std::uint32_t pair, auto up) {
    const std::span<const std::uint32_t> words = weights_.targetsOf(pair);
    const auto one = [&](std::uint32_t word, std::uint32_t* const lane) {
      std::uint16_t& b = bucket[word];
      if constexpr (decltype(up)::value) {
        ++b;
        ++lane[b];
      } else {
        --lane[b];
        --b;
      }
    };
    std::size_t e = 0;
    for (; e + kLanes <= words.size(); e += kLanes) {
      if (e + kFetchAhead + kLanes <= words.size()) {
        for (std::size_t k = 0; k < kLanes; ++k) __builtin_prefetch(bucket + words[e + kFetchAhead + k], 1);
      }
      [&]<std::size_t... k>(std::index_sequence<k...>) {
        (one(words[e + k], lanes + k * buckets), ...);
      }(std::make_index_sequence<kLanes>{});
    }
    for (; e < words.size(); ++e) one(words[e], lanes);
  };
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < seeds_.size() || j < seeds.size()) {
    if (j == seeds.size() || (i < seeds_.size() && seeds_[i] < seeds[j])) {
      move(seeds_[i++], std::false_type{});
    } else if (i == seeds_.size() || seeds[j] < seeds_[i]) {
      move(seeds[j++], std::true_type{});
    } else {
      ++i;
      ++j;
    }
  }
  seeds_.assign(seeds.begin(), seeds.end());
}

void WordTally::leadingWords(PositionRanking& leading) {
  leading.clear();
  const FlatArray<float>& score = weights_.score;
  const std::size_t buckets = score.size();
  for (std::size_t b = 0; b < buckets; ++b) {
    std::uint32_t words = 0;
    for (std::size_t lane = 0; lane < kLanes; ++lane) words += laneWords_[lane * buckets + b];
    wordsIn_[b] = words;  // those with at least this count, for now
  }
  for (std::size_t b = 0; b < buckets; ++b) {
    if (countOf_[b] == 0) {
      wordsIn_[b] = 0;  // not kept
    } else if (b + 1 < buckets && countOf_[b + 1] == countOf_[b] + 1) {
      wordsIn_[b] -= wordsIn_[b + 1];
    }
  }
  const auto held = [&](std::size_t b) { return wordsIn_[b] != 0 && countOf_[b] != 0; };
  float top = 0.0f;
  for (std::size_t b = 0; b < buckets; ++b) {
    if (held(b) && score[b] > top) top = score[b];
  }
  if (!(top > 0.0f)) return;
  const float least = leadingFloor(top);
  float next = 0.0f;
  for (std::size_t b = 0; b < buckets; ++b) {
    if (held(b) && score[b] < least && score[b] > next) next = score[b];
  }
  // The words to offer: those of the leading group and those with the best
  // score below it, `wanted` of them.  Each has at least `fewest` counted
  // pairs, so it is reached by one of any seeds_.size() - fewest + 1 of them:
  // the pairs that reach the fewest words are walked first, until every
  // wanted word is found.
  std::uint32_t fewest = 0xFFFFFFFFu;
  std::size_t wanted = 0;
  for (std::size_t b = 0; b < buckets; ++b) {
    const bool isWanted = held(b) && (score[b] >= least || (next > 0.0f && score[b] == next));
    wanted_[b] = isWanted;
    if (isWanted) {
      fewest = std::min(fewest, countOf_[b]);
      wanted += wordsIn_[b];
    }
  }
  scanned_ = seeds_;
  std::sort(scanned_.begin(), scanned_.end(), [&](std::uint32_t a, std::uint32_t b) {
    const std::size_t aWords = weights_.targetsOf(a).size();
    const std::size_t bWords = weights_.targetsOf(b).size();
    return aWords < bWords || (aWords == bWords && a < b);
  });
  scanned_.resize(seeds_.size() - fewest + 1);
  if (++search_ == 0) {
    std::fill(foundIn_.begin(), foundIn_.end(), 0);
    search_ = 1;
  }
  found_.clear();
  // The pairs scanned are the rarest, whose words lie far apart: as in the
  // counting, the buckets of the words a little ahead are fetched early.
  const std::uint16_t* const bucket = bucket_.data();
  const char* const wantedBucket = wanted_.data();
  std::uint32_t* const foundIn = foundIn_.data();
  const std::uint32_t search = search_;
  const auto findAll = [&] {
    for (const std::uint32_t pair : scanned_) {
      const std::span<const std::uint32_t> words = weights_.targetsOf(pair);
      for (std::size_t e = 0; e < words.size(); ++e) {
        if (e + kFetchAhead < words.size()) __builtin_prefetch(bucket + words[e + kFetchAhead]);
        const std::uint32_t word = words[e];
        if (wantedBucket[bucket[word]] && foundIn[word] != search) {
          foundIn[word] = search;
          found_.push_back(word);
          if (found_.size() == wanted) return;
        }
      }
    }
  };
  findAll();
  LeadingPlaces places(least, leading);
  for (const std::uint32_t word : found_) places.offer(weights_.wordAt[word], score[bucket_[word]]);
  places.finish();
}

}  // namespace pairnet
