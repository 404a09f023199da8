// Rating: which known words share the confirmed pairs of a recognised word,
// and how sure the best of them is.
#pragma once

#include "network/records.h"
#include "recognition/ranking.h"
#include "recognition/session.h"

namespace pairnet {

// For each token in order, a copy of the first node of kind at most 2 with
// that text (tokens without one add nothing).
NodeList tokenNodes(const Session& session, const TokenList& list);

// The word ranking of a recognised token list: the word nodes that the pair
// nodes of `r` activate through the families, best first.
NodeList rankWords(Session& session, const TokenList& r);

// a + (a - b) from the adjusted values of the first two words of `ranking`
// against the length of the framed input word `w` (a missing word counts 0).
int computeCertainty(const NodeList& ranking, const TokenList& w);

// rankWords(r), the rating line ("word N%  " per word, to the session's
// sink), session.certainty := computeCertainty(ranking, w).  Returns the
// ranking.
NodeList rateWords(Session& session, const TokenList& r, const TokenList& w);

// rateWords, with the same line and certainty, returning only the leading
// words of the ranking: the first word, every following word with the first
// word's percentage, and the first word whose percentage differs (all words
// when none does).  The correction search and predict read no further, and a
// dictionary-sized rating ranks tens of thousands of words.
// Without a sink the rest of the ranking is not even ranked.
NodeList rateLeadingWords(Session& session, const TokenList& r, const TokenList& w);

}  // namespace pairnet
