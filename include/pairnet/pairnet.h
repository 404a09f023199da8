// pairnet: learns a network of letters, letter pairs and words from a
// training text and corrects words with it.
//
//   #include <pairnet/pairnet.h>
//
//   pairnet::Network net = pairnet::Network::learn("cat*car*dog*");
//   pairnet::Corrector corrector(net);
//   pairnet::Correction c = corrector.correct("cst");
//   // c.answer is "cat" when the search is sure, "^cat" when it is not.
//
// network.h   the immutable network: learn, load, save
// corrector.h one caller's correction of words
// sink.h      the console text of a word, when wanted
// status.h    errors as values
// suggester.h a spell checker's ranked suggestions (keyboard.h and
//             spelling_language.h: whose slips it weighs)
#pragma once

#include "pairnet/corrector.h"
#include "pairnet/network.h"
#include "pairnet/sink.h"
#include "pairnet/status.h"
#include "pairnet/suggester.h"
#include "pairnet/word_counts.h"
