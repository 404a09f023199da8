/*
 * Merges in one forward pass that never steps back, so unsorted incoming texts stay unsorted: {b,
 * d} with {c, a} gives b, c, a, d.
 */
#include "prediction/predict.h"

namespace pairnet {

TokenList mergeSortedTexts(const TokenList& sorted, const TokenList& incoming) {
  TokenList merged;
  merged.reserve(sorted.size() + incoming.size());
  std::size_t next = 0;
  for (const std::string& text : incoming) {
    while (next < sorted.size() && !(text < sorted[next])) merged.push_back(sorted[next++]);
    merged.push_back(text);
  }
  while (next < sorted.size()) merged.push_back(sorted[next++]);
  return merged;
}

}  // namespace pairnet
