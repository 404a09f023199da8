// The prediction driver: when a word's certainty is low, which expected pairs
// the best-ranked words hold and which changes to the recognised token list
// would bring them in.
#pragma once

#include <string_view>

#include "network/records.h"
#include "recognition/session.h"

namespace pairnet {

// Collects the expected pairs from the first ranked word, every following word
// with the same percentage and the first word whose percentage differs
// (writing one "." for each word used after the first), runs the three
// candidate generators and merges their lists.  Writes two line ends,
// "Predictions: " with the node texts of the result, and a last line end.
// Returns the prediction list, best triple first.  An empty ranking gives no
// expected pairs and so an empty list (the console output keeps its shape).
NodeList predict(Session& session, const NodeList& ranking, const TokenList& tokens);

// The texts of the pair nodes that the word node `word` activates through the
// families, in networkNodes order.
TokenList pairsOfWord(Session& session, std::string_view word);

// Writes the text of every node followed by " ", then a line end, to the
// session's sink.
void printNodeTexts(Session& session, const NodeList& nodes);

// Merges `incoming` (taken in its own order) into the ascending list `sorted`:
// each text goes before the first remaining element greater than it, the
// texts left at the end are appended, and equal texts keep the older first.
TokenList mergeSortedTexts(const TokenList& sorted, const TokenList& incoming);

}  // namespace pairnet
