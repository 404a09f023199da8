// The lexicon's arrays as sections of a compiled network file.  Kept apart
// from the index itself: when the index's arrays change, this file and the
// compiled format's version change with them.
#include <algorithm>

#include "suggestion/lexicon_index.h"

namespace pairnet {

// Saving and viewing both walk this one list, so a section's name stays tied to the same array in
// both. Index is deduced const for saving and non-const for viewing. The && chain runs left to
// right and ends at the first visit that returns false; an array left out here would be neither
// saved nor filled.
template <typename Index, typename Visit>
bool LexiconIndex::forEachSection(Index& x, const Visit& visit) {
  return visit("lex.bytes", x.bytes_) && visit("lex.begin", x.begin_) && visit("lex.bybytes", x.byBytes_) &&
         visit("lex.pairkeys", x.pairKeys_) && visit("lex.pairs", x.pairBegin_) && visit("lex.places", x.postings_) &&
         visit("lex.kinds", x.kinds_) && visit("lex.twice", x.twice_) && visit("lex.letters", x.letters_) && visit("lex.paircount", x.pairs_) &&
         visit("lex.lengths", x.lengthBegin_) && visit("lex.bylength", x.byLength_) &&
         visit("lex.lenkinds", x.kindsByLength_) && visit("lex.lentwice", x.twiceByLength_) &&
         visit("lex.placekinds", x.placeKinds_) && visit("lex.placetwice", x.placeTwice_) &&
         visit("lex.common", x.commonPairs_) && visit("lex.commonof", x.commonOf_);
}

void LexiconIndex::saveSections(SectionSink& sink) const {
  forEachSection(*this, [&](std::string_view name, const auto& array) {
    // Returning true keeps the chain going, so every array reaches the sink.
    sink.add(name, array);
    return true;
  });
}

std::unique_ptr<const LexiconIndex> LexiconIndex::viewSections(const SectionSource& source,
                                                               std::shared_ptr<const void> keepAlive,
                                                               ElementCheck check) {
  std::unique_ptr<LexiconIndex> index(new LexiconIndex());
  // A section the source can't give ends the walk, and the half-filled index is freed on return.
  if (!forEachSection(*index, [&](std::string_view name, auto& array) { return source.view(name, array); })) {
    return nullptr;
  }
  const LexiconIndex& x = *index;
  // The bounds every range read later relies on; the elements themselves are
  // vouched for by the container's checksums.
  if (x.begin_.empty() || x.begin_.front() != 0 || x.begin_.back() != x.bytes_.size()) return nullptr;
  // begin_ has one entry more than there are words: 0, 3, 7 over 7 bytes are two words. The empty
  // test above keeps this from wrapping.
  const std::size_t words = x.begin_.size() - 1;
  // The size tests on pairBegin_ and lengthBegin_ stand before their front() and back(), which
  // need an element.
  if (x.byBytes_.size() != words || x.kinds_.size() != words || x.byLength_.size() != words ||
      x.kindsByLength_.size() != words || x.twice_.size() != words || x.twiceByLength_.size() != words ||
      x.placeKinds_.size() != x.postings_.size() || x.placeTwice_.size() != x.postings_.size() ||
      x.commonPairs_.size() > kCommonPairs || x.commonOf_.size() != words ||
      x.letters_.size() != words || x.pairs_.size() != words || x.pairBegin_.size() != x.pairKeys_.size() + 1 ||
      x.pairBegin_.front() != 0 || x.pairBegin_.back() != x.postings_.size() || x.lengthBegin_.size() < 2 ||
      x.lengthBegin_.front() != 0 || x.lengthBegin_.back() != words) {
    return nullptr;
  }
  // Offsets that never fall and end at bytes_.size() keep every word inside bytes_. Without kWhole
  // the loop doesn't run.
  for (std::size_t w = 0; check == ElementCheck::kWhole && w < words; ++w) {
    if (x.begin_[w] > x.begin_[w + 1] || x.byBytes_[w] >= words || x.byLength_[w] >= words) return nullptr;
  }
  // Equal neighbours pass as sorted, so an empty range is allowed.
  if (check == ElementCheck::kWhole && (!std::is_sorted(x.pairBegin_.begin(), x.pairBegin_.end()) ||
      !std::is_sorted(x.lengthBegin_.begin(), x.lengthBegin_.end()) ||
      !std::is_sorted(x.pairKeys_.begin(), x.pairKeys_.end()) ||
      !std::is_sorted(x.commonPairs_.begin(), x.commonPairs_.end()))) {
    return nullptr;
  }
  // Five entries bound the lengths 0 to 3, so longest_ is 3.
  index->longest_ = x.lengthBegin_.size() - 2;
  index->keepAlive_ = std::move(keepAlive);
  return index;
}

}  // namespace pairnet
