// How common each word of a lexicon is, as a cost in the slip model's unit,
// so that suggestions rank by P(word) x P(slip | word): the cost of a
// candidate becomes its slip cost plus weight x -ln P(word).
//
// P(word) comes from counts of words in running text, smoothed so that a
// word without a count still competes: (count + k) / (total + k x words),
// with k = 1 (add one).  A lexicon drawn from a dictionary holds many words
// no sample of text shows; the share of text such words take is about that
// of the words seen once (Good and Turing's estimate), spread over many
// more words, so an unseen word is less likely than one seen once, but not
// out of reach: with k = 1 it weighs half as much as a word seen once.  On
// misspellings drawn in proportion to use k hardly matters (top-1 88.0%
// with k = 0.1, 0.5 or 2); on misspellings of words drawn uniformly from
// the list, where rare words are meant as often as common ones, a larger k
// loses less (86.7%, 88.0%, 89.1%).
//
// Counts are matched without ASCII case: "Paris" gets the count of "paris"
// and "the" the counts of "the" and "The" together, since text capitalises
// words at a sentence's start and lists of counts are often in lower case.
//
// The weight on -ln P(word) is below 1: on 3,000 misspellings of the
// 104,334-word list with film-subtitle counts (bench/make_dev_set seed
// 271828, bench/suggest_eval.sh), drawn in proportion to use, top-1 is
// 83.2%, 86.5%, 88.0% and 88.0% at weights 0.3, 0.5, 0.7 and 1 (70.3%
// without counts); drawn uniformly from the list it is 91.4%, 90.2%, 88.0%
// and 83.9% (92.5% without).  0.7 keeps the whole gain on words as they are
// used and gives up least on rare words.
//
// Only a common shift matters to the ranking; the costs are kept relative to
// the candidate that is commonest (commonest() below), so that the
// confidence model sees costs of the size it was fitted on.
//
// Built once from a lexicon and counts and only read afterwards: any number
// of threads may share one.  Plain flat data: one cost per word id, so that
// a compiled network file holds the costs as they are and a prior viewed
// from it ranks exactly as the one built from the counts.  The costs depend
// on PriorModel: a change to its defaults changes the compiled format's
// version (netfile/compiled_file.h).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "network/flat_array.h"
#include "network/sections.h"

#include "netfile/word_counts_file.h"
#include "suggestion/lexicon_index.h"
#include "suggestion/typing_cost.h"

namespace pairnet {

struct PriorModel {
  double weight = 0.7;  // on -ln P(word), against the slip's -ln P
  double unseen = 1;  // k: the count every word gets on top of its own
};

class WordPrior {
 public:
  WordPrior(const LexiconIndex& index, const WordCountsTable& counts, const PriorModel& model = {});

  // weight x -ln P(word) in slip-cost units (1/64 nat).
  EditCost cost(WordId id) const { return costs_[id]; }
  // The same for a word without a count (one the caller added).
  EditCost unseenCost() const { return unseen_; }

  // The costs as sections of a compiled file ("prior.costs", "prior.unseen"),
  // and a prior viewing them in place for `index` (whose words they must
  // number), keeping `keepAlive` (the memory viewed) for as long as it
  // lives; null when a section is missing or does not fit the index.
  void saveSections(SectionSink& sink) const;
  static std::unique_ptr<const WordPrior> viewSections(const SectionSource& source, const LexiconIndex& index,
                                                       std::shared_ptr<const void> keepAlive);

 private:
  WordPrior() = default;

  FlatArray<EditCost> costs_;
  EditCost unseen_ = 0;
  std::shared_ptr<const void> keepAlive_;
};

// Adds each candidate's prior cost to its cost, less the least of them, so
// that the commonest candidate keeps its slip cost.
void addPriorCosts(std::span<EditCost> costs, std::span<const EditCost> priors);

}  // namespace pairnet
