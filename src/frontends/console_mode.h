// Mode 2: the console dialogue.
#pragma once

#include "frontends/console.h"
#include "network/records.h"

namespace pairnet {

// Writes a line end and the word prompt, reads one white-space-delimited word
// from the console and returns its characters, one token each, without
// markers.  Empty when no word can be read any more.
TokenList readWord(Console& console);

// Loads the network, then resolves typed words until one begins with "|" or
// the input ends.  Returns 1.
int useCommandLine(Console& console);

}  // namespace pairnet
