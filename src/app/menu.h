// The mode menu: prompt once, read one integer, run at most one mode.
#pragma once

#include "frontends/console.h"

namespace pairnet {

// Writes the mode prompt, reads the choice from the console and runs mode 1
// (learn), 2 (console recognition) or 3 (batch recognition).  Any other value,
// or no readable integer, runs nothing.  Always returns 1, the process's exit
// status whatever happened.
int runMenu(Console& console);

}  // namespace pairnet
