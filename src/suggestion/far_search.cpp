#include "suggestion/far_search.h"

#include <algorithm>
#include <climits>
#include <span>

#include "suggestion/bits_set.h"

namespace pairnet {
namespace {

// Shorter typed words share too few pairs with anything to tell words apart.
constexpr std::size_t kShortestTyped = 4;
// The far words measured: the most that share the largest part of their
// pairs with the typed word.
constexpr std::size_t kFarWords = 100;
// Longer typed words are no spelling by sound; and their pairs fit a byte.
constexpr std::size_t kLongestTyped = 60;

}  // namespace

bool wantsFarSearch(const std::vector<NearWord>& near) { return near.empty() || near.front().cost > kFarSearchFrom; }

namespace {

// The far words of the typed word (scratch.typed, its distinct pairs in
// scratch.typedPairs): the kFarWords that share the largest part of their
// pairs with it, most alike first.
void collectFarWords(const LexiconIndex& index, CandidateScratch& scratch, std::vector<FarWord>& far) {
  far.clear();
  const LettersView typed = scratch.typed;
  if (scratch.sharedWith.size() != index.size()) scratch.sharedWith.assign(index.size(), 0);
  const std::size_t typedPairs = scratch.typedPairs.size();
  // How far a word's length may be from the typed word's: a slip by sound
  // changes it by a letter or two, several slips by a few.
  const std::size_t slack = 3 + typed.size() / 4;
  const std::size_t shortest = typed.size() > slack ? typed.size() - slack : 0;
  // Room for every word once: each place's word is written at the end and
  // kept there only when it is new, so that the loop has no branch on
  // whether it is (most are, and no guess is right for long).
  std::vector<WordId>& touched = scratch.wordsTouched;
  if (touched.size() <= index.size()) touched.resize(index.size() + 1);
  std::size_t count = 0;
  // A far word shares at least `least` pairs, so it holds one of any
  // typedPairs - least + 1 of them: the words are found through the lists
  // of all but the least - 1 longest, and only those words count the
  // pairs of those: a common pair by their common-pair bits, another by
  // its list, read for the words found alone.
  const std::size_t least = (typedPairs + 2) / 3;
  std::vector<std::span<const PairPlace>>& lists = scratch.placeLists;
  lists.resize(typedPairs);
  std::vector<std::uint32_t>& order = scratch.order;
  order.resize(typedPairs);
  const std::span<const PairKey> common = index.commonPairs();
  std::vector<std::uint64_t>& bits = scratch.commonBits;
  bits.assign(typedPairs, 0);
  for (std::size_t k = 0; k < typedPairs; ++k) {
    order[k] = static_cast<std::uint32_t>(k);
    lists[k] = placesOfLengths(index.placesOf(scratch.typedPairs[k]), shortest, typed.size() + slack);
    const auto at = std::lower_bound(common.begin(), common.end(), scratch.typedPairs[k]);
    if (at != common.end() && *at == scratch.typedPairs[k]) bits[k] = std::uint64_t{1} << (at - common.begin());
  }
  const std::size_t left = std::min(typedPairs, least > 0 ? least - 1 : 0);
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(left), order.end(),
                    [&](std::uint32_t a, std::uint32_t b) {
                      return lists[a].size() != lists[b].size() ? lists[a].size() > lists[b].size() : a < b;
                    });
  std::uint64_t unread = 0;
  std::vector<std::uint8_t>& finding = scratch.findingPairs;
  finding.assign(typedPairs, 1);
  for (std::size_t q = 0; q < left; ++q) {
    unread |= bits[order[q]];
    finding[order[q]] = 0;
  }
  // Per word, the pairs shared in the low byte and the last one counted in
  // the high byte (at most 61 pairs: one access a place).
  for (std::size_t k = 0; k < typedPairs; ++k) {
    if (!finding[k]) continue;
    const std::span<const PairPlace> places = lists[k];
    const auto mark = static_cast<std::uint16_t>((k + 1) << 8);
    for (const PairPlace& at : places) {
      std::uint16_t& shared = scratch.sharedWith[at.word];
      // A word holding the pair twice shares it once.
      if ((shared & 0xFF00) == mark) continue;
      touched[count] = at.word;
      count += shared == 0 ? 1 : 0;
      shared = static_cast<std::uint16_t>(mark | ((shared & 0xFF) + 1));
    }
  }
  // The longest lists of pairs without a common-pair bit: counted for the
  // words found, and no others.
  for (std::size_t k = 0; k < typedPairs; ++k) {
    if (finding[k] || bits[k] != 0) continue;
    const auto mark = static_cast<std::uint16_t>((k + 1) << 8);
    for (const PairPlace& at : lists[k]) {
      std::uint16_t& shared = scratch.sharedWith[at.word];
      if (shared == 0 || (shared & 0xFF00) == mark) continue;
      shared = static_cast<std::uint16_t>(mark | ((shared & 0xFF) + 1));
    }
  }
  // A word that shares fewer than a third of the typed word's pairs is no
  // spelling of it ("edukashun" shares four of ten with education).
  // The words' bits are read in no order the caches foresee: ask for those
  // of a word a few ahead while this one is counted.
  constexpr std::size_t kReadAhead = 16;
  for (std::size_t t = 0; t < count; ++t) {
    const WordId id = touched[t];
    if (t + kReadAhead < count) __builtin_prefetch(index.commonPairsAt(touched[t + kReadAhead]));
    const auto shared = static_cast<std::uint16_t>((scratch.sharedWith[id] & 0xFF) +
                                                   bitsSet(index.commonPairsOf(id) & unread));
    scratch.sharedWith[id] = 0;
    if (3 * shared >= typedPairs) far.push_back({id, shared});
  }
  // By the share of both words' pairs in common, 2 shared / (pairs + pairs),
  // compared without division; then by id.
  auto moreShared = [&](const FarWord& a, const FarWord& b) {
    const std::uint64_t aShare = std::uint64_t{a.shared} * (index.pairCount(b.id) + typedPairs);
    const std::uint64_t bShare = std::uint64_t{b.shared} * (index.pairCount(a.id) + typedPairs);
    return aShare != bShare ? aShare > bShare : a.id < b.id;
  };
  const std::size_t kept = std::min(far.size(), kFarWords);
  std::partial_sort(far.begin(), far.begin() + static_cast<std::ptrdiff_t>(kept), far.end(), moreShared);
  far.resize(kept);
}

}  // namespace

void joinFarWords(const LexiconIndex& index, CandidateScratch& scratch, std::vector<NearWord>& near,
                  Keyboard keyboard, SpellingLanguage language) {
  const LettersView typed = scratch.typed;
  if (!wantsFarSearch(near) || typed.size() < kShortestTyped || typed.size() > kLongestTyped) return;
  distinctPairsOf(typed, scratch.typedPairs);
  const std::size_t typedPairs = scratch.typedPairs.size();
  // The far words depend on the typed word's pairs, which are without case:
  // those nearestWords remembered it by.
  RememberedCandidates& last = scratch.last;
  const bool remembered = last.index == &index;
  if (!remembered || !last.farDone) {
    collectFarWords(index, scratch, last.far);
    last.farDone = remembered;
  }
  const std::vector<FarWord>& far = last.far;

  // Far words are sought only where words written by ear are too (their
  // bound, sound_key_search.h, is the lower), and weighed as those are.
  const SlipOptions bySound{keyboard, true, language, true};
  for (const FarWord& f : far) {
    if (std::any_of(near.begin(), near.end(), [&](const NearWord& n) { return n.id == f.id; })) continue;
    decodeLetters(index.word(f.id), scratch.word);
    const EditCost cost = rankingCost(index, f.id, slipCost(scratch.word, typed, scratch.slip, bySound));
    near.push_back(NearWord{f.id, cost, INT_MAX / 2, f.shared, static_cast<std::uint16_t>(index.pairCount(f.id)), true});
  }
  sortNear(index, near, typed.size(), typedPairs);
}

}  // namespace pairnet
