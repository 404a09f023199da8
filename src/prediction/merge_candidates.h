// Joining and ranking the proposals of the candidate generators.
//
// A prediction list is read as consecutive candidate triples (anchor, target,
// proposal); a triple's score is its proposal's score.  The order of the
// returned list is the order in which the correction search tries them.
#pragma once

#include "network/records.h"

namespace pairnet {

// When either list is empty, returns the other one unchanged (not ranked).
// Otherwise each triple of `second`, front to back, either adds its score to
// the first triple of `first` with the same anchor text and proposal text
// (targets are not compared; the sum is taken in double and stored as float)
// or is appended to `first`.  The result is `first` sorted by proposal score,
// highest first, triples of equal score keeping their order.  Triples are
// never split; a trailing incomplete triple in either list is ignored.
NodeList mergeCandidates(NodeList first, NodeList second);

}  // namespace pairnet
