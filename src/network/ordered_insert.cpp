/*
 * Keeps record vectors sorted by a binary search for the first element not ordered before the new
 * key, then looks at that one element to choose between an existing entry and an insertion right
 * there. This finds duplicates only while the list is already sorted. Inserting before the end
 * shifts the later records.
 */
#include "network/ordered_insert.h"

#include <algorithm>
#include <string>

namespace pairnet {
namespace {

// Three-way comparison of two (first, second) text keys in list order.
int compareKeys(std::string_view aFirst, std::string_view aSecond, std::string_view bFirst,
                std::string_view bSecond) {
  // A tie on the first text is needed before the second counts: ("a", "z") comes before ("ab",
  // "a"), as "a" is a prefix of "ab".
  if (const int c = aFirst.compare(bFirst); c != 0) return c;
  return aSecond.compare(bSecond);
}

// First element that does not order before (first, second): where the front
// to back walk stops.
template <typename List>
typename List::iterator firstNotBefore(List& list, std::string_view first,
                                       std::string_view second) {
  // The 0 is a placeholder the predicate ignores; the key arrives by capture, so searching builds
  // no record.
  return std::lower_bound(list.begin(), list.end(), 0, [&](const auto& element, int) {
    return compareKeys(element.from(), element.to(), first, second) < 0;
  });
}

}  // namespace

NodeList insertNode(NodeList list, std::string_view text, int kind) {
  const auto at = std::lower_bound(list.begin(), list.end(), 0, [&](const Node& node, int) {
    const int c = std::string_view(node.text()).compare(text);
    return c < 0 || (c == 0 && node.kind() < kind);
  });
  if (at != list.end() && at->text() == text && at->kind() == kind) return list;
  list.emplace(at, std::string(text), kind);
  return list;
}

LinkList insertLink(LinkList list, std::string_view from, std::string_view to, float weight) {
  if (from.empty()) return list;
  const auto at = firstNotBefore(list, from, to);
  if (at != list.end() && at->from() == from && at->to() == to) {
    // Changes only the weight, which is no part of the sort key, so the order holds; 0.2 becomes
    // about 0.24.
    at->reinforce();
    return list;
  }
  list.emplace(at, std::string(from), std::string(to), weight);
  return list;
}

FamilyList insertFamily(FamilyList list, std::string_view from, std::string_view to,
                        float divisor) {
  const auto at = firstNotBefore(list, from, to);
  if (at != list.end() && at->from() == from && at->to() == to) return list;
  list.emplace(at, std::string(from), std::string(to), familyWeight(divisor));
  return list;
}

float familyWeight(float divisor) {
  if (divisor > 1.0f) return static_cast<float>(1.0 / static_cast<double>(divisor));
  return 0.2f;
}

}  // namespace pairnet
