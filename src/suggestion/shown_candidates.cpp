/*
 * Turns ranked candidates into the texts shown. shownCaseOf picks the case from the typed word,
 * and showCandidates applies it, joins texts that become equal and sorts by the joined costs.
 */
#include "suggestion/shown_candidates.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "suggestion/letter_case.h"

namespace pairnet {
namespace {

// The cost of one of two candidates or the other, under weights
// exp(-beta * cost).
EditCost eitherCost(EditCost a, EditCost b, double beta) {
  const EditCost low = std::min(a, b);
  const EditCost high = std::max(a, b);
  // Taking the lower cost out first keeps the exponent at or below zero for a positive beta. With
  // beta 0.01, costs 100 and 100 join to 100 - 69.3, rounded to 31.
  const double joined = static_cast<double>(low) - std::log1p(std::exp(-beta * (high - low))) / beta;
  return static_cast<EditCost>(std::max(0.0, std::round(joined)));
}

}  // namespace

ShownCase shownCaseOf(std::string_view typed) {
  if (!startsWithCapital(typed)) return ShownCase::kAsTheyAre;
  Letters letters;
  decodeLetters(typed, letters);
  std::size_t capitals = 0;
  for (const Letter c : letters) {
    // One small letter settles it, however many capitals came before.
    if (isLowerLetter(c)) return ShownCase::kCapitalised;
    if (isUpperLetter(c)) ++capitals;
  }
  return capitals >= 2 ? ShownCase::kCapitals : ShownCase::kCapitalised;
}

void showCandidates(std::span<const std::string_view> texts, std::span<const EditCost> costs, ShownCase shown,
                    const ConfidenceModel& model, std::vector<ShownCandidate>& out) {
  out.clear();
  // As they are, the texts are the lexicon's distinct words.
  if (shown == ShownCase::kAsTheyAre) {
    for (std::size_t k = 0; k < texts.size(); ++k) out.push_back({std::string(texts[k]), costs[k]});
    return;
  }
  std::unordered_map<std::string, std::size_t> placeOf;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    std::string text = shown == ShownCase::kCapitals ? uppered(texts[k]) : withCapital(texts[k]);
    // The key is a copy of text, which leaves text free to be moved below.
    const auto [at, isNew] = placeOf.try_emplace(text, out.size());
    if (isNew) {
      out.push_back({std::move(text), costs[k]});
    } else {
      EditCost& cost = out[at->second].cost;
      cost = eitherCost(cost, costs[k], model.beta);
    }
  }
  // Joining lowers a cost, so a joined candidate can pass one ranked before it.
  std::stable_sort(out.begin(), out.end(),
                   [](const ShownCandidate& a, const ShownCandidate& b) { return a.cost < b.cost; });
}

}  // namespace pairnet
