// The insertion operations through which the learning side builds its three
// sorted lists.  They carry the whole of the learning arithmetic: which
// entries merge, where new ones go and every weight the network file holds.
//
// Each takes its list by value and returns the updated list; callers assign
// the result back (move the list in to avoid a copy).
//
// Contract: the list passed in must be in the order these operations keep
// (ascending by text, then kind for nodes, then `to` for links and families),
// which every list built only through them is.  On such a list the result is
// exactly that of walking the list from the front and stopping at the first
// element that does not order before the new one; the position is found by
// binary search.  Lists filled in file order by the loader are not for these
// operations.
#pragma once

#include <string_view>

#include "network/records.h"

namespace pairnet {

// Inserts Node(text, kind) in place unless a node with the same text and kind
// is already there, in which case the list is returned unchanged.
NodeList insertNode(NodeList list, std::string_view text, int kind);

// Inserts Link(from, to, weight) in place.  If a link with the same from and
// to exists, it is reinforced instead and `weight` is not used.  An empty
// `from` leaves the list unchanged.
LinkList insertLink(LinkList list, std::string_view from, std::string_view to, float weight);

// Inserts Family(from, to, familyWeight(divisor)) in place unless a family
// with the same from and to exists; that one keeps its weight.  An empty
// `from` is accepted.
FamilyList insertFamily(FamilyList list, std::string_view from, std::string_view to, float divisor);

// The weight a new family gets from its divisor:
//   exactly 1.0      -> 0.2f (so divisors 1 and 5 give the same weight);
//   greater than 1   -> 1 / divisor, computed in double and rounded once to float;
//   anything else    -> 0.2f as for 1.0.
// No learnt divisor is below 1 (a word has at least one pair); treating the
// rest like 1.0 keeps every family weight finite and inside (0, 1) instead of
// producing infinities, negative weights or NaN for 0, negative or NaN input.
float familyWeight(float divisor);

}  // namespace pairnet
