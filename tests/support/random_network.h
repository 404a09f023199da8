// Random networks for comparing the indexed use side with the literal walks:
// short texts over a tiny alphabet (so that texts repeat, prefix each other,
// begin with the word-key "3" or the marker "*"), kinds 0 to 4, weights from
// tiny to above 3 and negative.  Hand-edited networks are unsorted and hold
// duplicate records; wild ones also hold infinite and NaN weights and empty
// texts, which only installNetwork (not a file) can produce.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "support/learnt_network.h"

namespace pairnet::testing_support {

enum class NetworkShape { kSorted, kHandEdited, kWild };

struct RandomNetwork {
  NetworkLists lists;
  std::vector<std::string> texts;  // texts worth asking about, known or not
};

RandomNetwork randomNetwork(std::mt19937& random, NetworkShape shape);

// A token list of texts from `texts`, like a recognised word.
TokenList randomTokens(std::mt19937& random, const std::vector<std::string>& texts);

}  // namespace pairnet::testing_support
