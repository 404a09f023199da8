// A whole learning run without console output and without files: the way
// to build a network for a test, a tool or the library.
//
//   const LearntNetwork net = learnText("cat*car*\n");
//   // net.nodes, net.links, net.families are what mode 1 learns from a
//   // "Text.txt" with exactly these bytes, before anything is left out of
//   // the file.
#pragma once

#include <string_view>

#include "network/compact_network.h"
#include "network/learner.h"
#include "network/records.h"

namespace pairnet {

struct LearntNetwork {
  NodeList nodes;
  LinkList links;
  FamilyList families;
};

// Learns `text` as mode 1 learns the content of its training file: cut into
// lines as readTrainingLines cuts them, learnt by a Learner, families derived
// from the nodes.
LearntNetwork learnText(std::string_view text);

// The nodes and links `learner` learnt and the families of its words, in the
// compact form (the form a dictionary-sized run can hold).  The learner is
// given up early, so that its tables are gone before the families are made.
CompactNetwork compactNetworkOf(Learner learner);

// learnText(text), compact.
CompactNetwork learnCompact(std::string_view text);

}  // namespace pairnet
