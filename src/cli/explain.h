// `pairnet correct --explain`: a readable account of how a word was
// corrected: for the typed word and each new word tried, the letter pairs
// the network confirmed, the best ten words of its rating with their
// percentages and its certainty; then the answer.
//
// The account is read off the console text the correction writes (the text
// mode 3 shows), as it is written: only the first ten words of a rating
// line are kept, however long the line.
#pragma once

#include <string>

#include "pairnet/corrector.h"

namespace pairnet::cli {

// Corrects `word` and returns its account, ending with an empty line.
std::string explanationOf(Corrector& corrector, const std::string& word);

}  // namespace pairnet::cli
