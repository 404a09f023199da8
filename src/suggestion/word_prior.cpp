/*
 * Turns word counts into one cost per lexicon word, lower for commoner words and in the unit of
 * slip costs, so that the two can be added. The costs are either computed from a count table or
 * viewed in sections saved earlier.
 */
#include "suggestion/word_prior.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "suggestion/ascii_case.h"
#include "suggestion/slip_likelihood.h"

namespace pairnet {
namespace {

std::string folded(std::string_view word) {
  std::string out(word);
  std::transform(out.begin(), out.end(), out.begin(), lowerAscii);
  return out;
}

}  // namespace

WordPrior::WordPrior(const LexiconIndex& index, const WordCountsTable& counts, const PriorModel& model) {
  std::unordered_map<std::string, double> byFolded;
  byFolded.reserve(counts.words.size());
  // Spellings that fold alike pool their counts: 70 and 30 give both words 100.
  for (const CountedWord& w : counts.words) byFolded[folded(w.word)] += static_cast<double>(w.count);
  const double words = static_cast<double>(std::max(index.size(), byFolded.size()));
  // Each word gets model.unseen on top of its count, so the total grows to match. It must be above
  // 0, or a word without a count would divide by zero below.
  const double all = static_cast<double>(counts.total) + model.unseen * words;
  const auto costOf = [&](double count) {
    const double nats = std::log(all / (count + model.unseen));
    return static_cast<EditCost>(std::lround(std::max(0.0, model.weight * nats * kSlipCostPerNat)));
  };
  costs_.resize(index.size());
  for (WordId id = 0; id < index.size(); ++id) {
    const auto at = byFolded.find(folded(index.word(id)));
    costs_.at(id) = costOf(at == byFolded.end() ? 0.0 : at->second);
  }
  unseen_ = costOf(0.0);
}

void WordPrior::saveSections(SectionSink& sink) const {
  sink.add("prior.costs", costs_);
  sink.add("prior.unseen", std::span<const EditCost>(&unseen_, 1));
}

std::unique_ptr<const WordPrior> WordPrior::viewSections(const SectionSource& source, const LexiconIndex& index,
                                                         std::shared_ptr<const void> keepAlive) {
  std::unique_ptr<WordPrior> prior(new WordPrior());
  const auto unseen = source.array<EditCost>("prior.unseen");
  // Costs are looked up by word id, so a saved array of another length than the index is refused.
  if (!source.view("prior.costs", prior->costs_) || prior->costs_.size() != index.size() || !unseen ||
      unseen->size() != 1) {
    return nullptr;
  }
  prior->unseen_ = (*unseen)[0];
  prior->keepAlive_ = std::move(keepAlive);
  return prior;
}

void addPriorCosts(std::span<EditCost> costs, std::span<const EditCost> priors) {
  if (priors.empty()) return;
  // Only differences between candidates count: priors 30 and 42 add 0 and 12. There must be a
  // prior for each cost, unless there are none at all.
  const EditCost least = *std::min_element(priors.begin(), priors.end());
  for (std::size_t k = 0; k < costs.size(); ++k) costs[k] += priors[k] - least;
}

}  // namespace pairnet
