// The learning side's operations in their plainest form: every insertion
// walks its list from the front, the learning run calls them character by
// character and the families are inserted one by one.  Slow (quadratic), kept
// only to check that the fast forms give identical lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "network/records.h"

namespace pairnet::literal {

NodeList insertNode(NodeList list, const std::string& text, int kind);
LinkList insertLink(LinkList list, const std::string& from, const std::string& to, float weight);
FamilyList insertFamily(FamilyList list, const std::string& from, const std::string& to,
                        float divisor);

// Lines as the training file's reading loop reads them from `text`.
std::vector<std::string> trainingLines(std::string_view text);

struct Network {
  NodeList nodes;
  LinkList links;
  FamilyList families;
};

// The whole learning run over `text`, families included.
Network learnText(std::string_view text);

FamilyList deriveFamilies(const NodeList& nodes);

}  // namespace pairnet::literal
