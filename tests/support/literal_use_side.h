// The use-side operations exactly as the plain linear walks over the lists:
// every search walks from the front, every activation copies the whole node
// list, scores live in the node records.  Slow and obviously right; tests
// compare the indexed forms of the program with these.
#pragma once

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

NodeList rankFollowers(UseNetwork& network, std::string_view s);
NodeList tokenNodes(const UseNetwork& network, const TokenList& list);
NodeList rankWords(UseNetwork& network, const TokenList& r);

}  // namespace pairnet::literal
