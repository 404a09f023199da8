// Word recognition: which two-character groups of a framed word ("*", one
// token per character, "*") the loaded network confirms through its links.
// Only reads networkNodes and networkLinks (and, for the copies that
// linkedNodes hands out, the scores).
#pragma once

#include <string>
#include <string_view>

#include "network/records.h"
#include "recognition/session.h"

namespace pairnet {

// The framed word of `word`: "*", one token per character (byte), "*".
TokenList framedWord(std::string_view word);

// The text of the n-th token counted from 1; the empty text for n = 0 and for
// n beyond the end of the list.
std::string tokenAt(const TokenList& list, int n);

// Writes every token followed by " ", then a line end, to the session's sink.
void printTokens(Session& session, const TokenList& list);

// For each link whose from equals `s`, walking networkLinks in list order and
// stopping at the first from that orders after `s`: a copy of the first node
// of kind at most 2 whose text is the link's to (links whose to has no such
// node add nothing).
NodeList linkedNodes(const Session& session, std::string_view s);

// The pair nodes of `a` (in order) whose second character, as a one-character
// text, is the whole text of some node of `b`.
NodeList bridgingPairs(const NodeList& a, const NodeList& b);

// The nodes of `list` (in order) whose text has the character `c` (a
// one-character text) at position `pos`.
NodeList nodesWithCharAt(const NodeList& list, std::string_view c, int pos);

// Recognises the framed word `w`: writes one "." per inner position, then a
// line end, "Recognized: " and the recognised token list, and an empty line
// (to the session's sink, when it has one).
// Returns the recognised token list.
TokenList recognizeWord(Session& session, const TokenList& w);

}  // namespace pairnet
