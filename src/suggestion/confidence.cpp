#include "suggestion/confidence.h"

#include <cmath>

namespace pairnet {

void confidencesOf(std::span<const EditCost> costs, const ConfidenceModel& model, std::vector<double>& out) {
  out.clear();
  if (costs.empty()) return;
  // Weights relative to the nearest, so that none underflows to zero.
  const EditCost nearest = costs.front();
  const double unmeant = model.unmeant * std::exp(model.beta * nearest);
  double total = unmeant;
  for (const EditCost cost : costs) total += std::exp(-model.beta * (cost - nearest));
  for (const EditCost cost : costs) out.push_back(std::exp(-model.beta * (cost - nearest)) / total);
}

}  // namespace pairnet
