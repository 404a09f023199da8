// The use-side operations exactly as the plain linear walks over the lists:
// every search walks from the front, every activation copies the whole node
// list, scores live in the node records.  Slow and obviously right; tests
// compare the indexed forms of the program with these.
#pragma once

#include <string>
#include <string_view>

#include "network/records.h"
#include "recognition/activation.h"

namespace pairnet::literal {

struct UseNetwork {
  NodeList nodes;       // the live node store; its scores are the activation
  NodeList savedNodes;  // the snapshot a propagation step reads; empty at first
  LinkList links;
  FamilyList families;
};

// First node at or after `start` with text `t` and kind exactly 3 (k = 3) or
// at most 2 (other k); kNoNode when none.
NodePosition findNode(const NodeList& list, NodePosition start, std::string_view t, int k);

// Walks the links in order: skips a from before `s`, takes the node of each
// link whose from equals `s`, stops at the first from after `s`.
NodeList linkedNodes(const UseNetwork& network, std::string_view s);

void resetScores(UseNetwork& network, float bound);
void saveScores(UseNetwork& network);  // savedNodes = nodes
void seedNode(UseNetwork& network, std::string_view t, int k);
// Link pass, then family pass (families without a "3" side are skipped),
// both reading savedNodes as it stood at the start; then saveScores.
void spreadActivation(UseNetwork& network, bool viaLinks, bool viaFamilies);

// Inserts before the first element whose score is not greater.
NodeList rankByScore(NodeList ranking, const Node& node);

// The pair nodes of `a` whose second character is the whole text of some
// node of `b`, each node of `b` compared in turn.
NodeList bridgingPairs(const NodeList& a, const NodeList& b);
// The nodes of `list` with the one-character text `c` at `pos`.
NodeList nodesWithCharAt(const NodeList& list, std::string_view c, int pos);
// Recognition step by step over the literal linkedNodes; what it writes to the
// console is appended to `console`.
TokenList recognizeWord(const UseNetwork& network, const TokenList& w, std::string& console);
// "word N%  " for each word of `ranking`, then a line end.
std::string ratingLine(const NodeList& ranking);

NodeList rankFollowers(UseNetwork& network, std::string_view s);
NodeList tokenNodes(const UseNetwork& network, const TokenList& list);
NodeList rankWords(UseNetwork& network, const TokenList& r);

}  // namespace pairnet::literal
