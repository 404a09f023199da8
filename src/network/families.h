// Families: for every word node, the relations between the word and each
// letter pair of its framed word ("*" + word + "*").  A word is named by its
// word key, "3" followed by the word.
//
// For each word node w, front to back, and each adjacent pair p of its framed
// word, left to right, the families are those that
//   insertFamily(families, p, key, length of w + 1 as a float) and
//   insertFamily(families, key, p, 1.0)
// build from an empty list: sorted by (from, to), one family per (from, to),
// weight 1 / (length of w + 1) from pair to word (0.2 for the empty word) and
// 0.2 from word to pair.  A pair that occurs twice in one framed word gives
// its two families once.
//
// The result is identical to those insertions for any node list, sorted or
// not and with repeated word nodes, but is built by grouping instead of
// insertion, in time close to linear in the total length of the words.
#pragma once

#include "network/compact_network.h"
#include "network/records.h"

namespace pairnet {

// The families of the word nodes (kind 3) of `nodes`.
FamilyList familiesOf(const NodeList& nodes);

// The same families appended to `net.families`, their texts interned in
// `net.texts`: the form a dictionary-sized learning run can hold.
void appendFamiliesOf(const NodeList& nodes, CompactNetwork& net);

}  // namespace pairnet
