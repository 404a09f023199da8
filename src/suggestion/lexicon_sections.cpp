// The lexicon's arrays as sections of a compiled network file.  Kept apart
// from the index itself: when the index's arrays change, this file and the
// compiled format's version change with them.
#include <algorithm>

#include "suggestion/lexicon_index.h"

namespace pairnet {

void LexiconIndex::saveSections(SectionSink& sink) const {
  sink.add("lex.bytes", bytes_);
  sink.add("lex.begin", begin_);
  sink.add("lex.bybytes", byBytes_);
  sink.add("lex.pairkeys", pairKeys_);
  sink.add("lex.pairs", pairBegin_);
  sink.add("lex.places", postings_);
  sink.add("lex.kinds", kinds_);
  sink.add("lex.letters", letters_);
  sink.add("lex.paircount", pairs_);
  sink.add("lex.lengths", lengthBegin_);
  sink.add("lex.bylength", byLength_);
  sink.add("lex.lenkinds", kindsByLength_);
}

std::unique_ptr<const LexiconIndex> LexiconIndex::viewSections(const SectionSource& source,
                                                               std::shared_ptr<const void> keepAlive,
                                                               ElementCheck check) {
  std::unique_ptr<LexiconIndex> index(new LexiconIndex());
  if (!source.view("lex.bytes", index->bytes_) || !source.view("lex.begin", index->begin_) ||
      !source.view("lex.bybytes", index->byBytes_) || !source.view("lex.pairkeys", index->pairKeys_) ||
      !source.view("lex.pairs", index->pairBegin_) || !source.view("lex.places", index->postings_) ||
      !source.view("lex.kinds", index->kinds_) || !source.view("lex.letters", index->letters_) ||
      !source.view("lex.paircount", index->pairs_) || !source.view("lex.lengths", index->lengthBegin_) ||
      !source.view("lex.bylength", index->byLength_) || !source.view("lex.lenkinds", index->kindsByLength_)) {
    return nullptr;
  }
  const LexiconIndex& x = *index;
  // The bounds every range read later relies on; the elements themselves are
  // vouched for by the container's checksums.
  if (x.begin_.empty() || x.begin_.front() != 0 || x.begin_.back() != x.bytes_.size()) return nullptr;
  const std::size_t words = x.begin_.size() - 1;
  if (x.byBytes_.size() != words || x.kinds_.size() != words || x.byLength_.size() != words ||
      x.kindsByLength_.size() != words ||
      x.letters_.size() != words || x.pairs_.size() != words || x.pairBegin_.size() != x.pairKeys_.size() + 1 ||
      x.pairBegin_.front() != 0 || x.pairBegin_.back() != x.postings_.size() || x.lengthBegin_.size() < 2 ||
      x.lengthBegin_.front() != 0 || x.lengthBegin_.back() != words) {
    return nullptr;
  }
  for (std::size_t w = 0; check == ElementCheck::kWhole && w < words; ++w) {
    if (x.begin_[w] > x.begin_[w + 1] || x.byBytes_[w] >= words || x.byLength_[w] >= words) return nullptr;
  }
  if (check == ElementCheck::kWhole && (!std::is_sorted(x.pairBegin_.begin(), x.pairBegin_.end()) ||
      !std::is_sorted(x.lengthBegin_.begin(), x.lengthBegin_.end()) ||
      !std::is_sorted(x.pairKeys_.begin(), x.pairKeys_.end()))) {
    return nullptr;
  }
  index->longest_ = x.lengthBegin_.size() - 2;
  index->keepAlive_ = std::move(keepAlive);
  return index;
}

}  // namespace pairnet
