// The lexicon's arrays as sections of a compiled network file.  Kept apart
// from the index itself: when the index's arrays change, this file and the
// compiled format's version change with them.
#include <algorithm>

#include "suggestion/lexicon_index.h"

namespace pairnet {
namespace {

constexpr std::size_t kPairKeys = 1u << 16;

}  // namespace

void LexiconIndex::saveSections(SectionSink& sink) const {
  sink.add("lexicon.bytes", bytes_);
  sink.add("lexicon.begin", begin_);
  sink.add("lexicon.bytext", byText_);
  sink.add("lexicon.pairs", pairBegin_);
  sink.add("lexicon.places", postings_);
  sink.add("lexicon.kinds", kinds_);
  sink.add("lexicon.lengths", lengthBegin_);
  sink.add("lexicon.bylength", byLength_);
}

std::unique_ptr<const LexiconIndex> LexiconIndex::viewSections(const SectionSource& source,
                                                               std::shared_ptr<const void> keepAlive) {
  std::unique_ptr<LexiconIndex> index(new LexiconIndex());
  if (!source.view("lexicon.bytes", index->bytes_) || !source.view("lexicon.begin", index->begin_) ||
      !source.view("lexicon.bytext", index->byText_) || !source.view("lexicon.pairs", index->pairBegin_) ||
      !source.view("lexicon.places", index->postings_) || !source.view("lexicon.kinds", index->kinds_) ||
      !source.view("lexicon.lengths", index->lengthBegin_) || !source.view("lexicon.bylength", index->byLength_)) {
    return nullptr;
  }
  const LexiconIndex& x = *index;
  // The bounds every range read later relies on; the elements themselves are
  // vouched for by the container's checksums.
  if (x.begin_.empty() || x.begin_.front() != 0 || x.begin_.back() != x.bytes_.size()) return nullptr;
  const std::size_t words = x.begin_.size() - 1;
  if (x.byText_.size() != words || x.kinds_.size() != words || x.byLength_.size() != words ||
      x.pairBegin_.size() != kPairKeys + 1 || x.pairBegin_.front() != 0 ||
      x.pairBegin_.back() != x.postings_.size() || x.lengthBegin_.size() < 2 || x.lengthBegin_.front() != 0 ||
      x.lengthBegin_.back() != words) {
    return nullptr;
  }
  for (std::size_t w = 0; w < words; ++w) {
    if (x.begin_[w] > x.begin_[w + 1] || x.byText_[w] >= words || x.byLength_[w] >= words) return nullptr;
  }
  if (!std::is_sorted(x.pairBegin_.begin(), x.pairBegin_.end()) ||
      !std::is_sorted(x.lengthBegin_.begin(), x.lengthBegin_.end())) {
    return nullptr;
  }
  index->longest_ = x.lengthBegin_.size() - 2;
  index->keepAlive_ = std::move(keepAlive);
  return index;
}

}  // namespace pairnet
