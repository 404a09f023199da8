// Whether the scores of one activation can rise above 3 on a network.
//
// A score above 3 survives every reset, so on a network that can produce
// one, a word's rating leaves something behind that the ratings of later
// words see: the answers then depend on which words came before.  No learnt
// network can: a link weighs less than 1, a pair leads to a word with
// 1 / (its pairs + 1), a word to a pair with 0.2.  Only a hand-made file can.
//
// The bound is worked out from how the use side seeds: a rating seeds pair
// nodes (all at once), and the other activations seed one node.  So a
// destination's score is at most the sum of the positive weights of its
// family edges from pair-or-letter sources, or of the edges from one seed to
// it.  When every such sum stays well below 3 (2.5 leaves room for float
// rounding) and every weight is finite, no score can ever survive a reset.
#pragma once

#include "netfile/network_index.h"
#include "network/compact_network.h"

namespace pairnet {

// True when some activation on `net` may leave a score above 3.
bool scoresCanCarryOver(const CompactNetwork& net, const NetworkIndex& index);

}  // namespace pairnet
