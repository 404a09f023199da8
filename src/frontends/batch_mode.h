// Mode 3: resolve every word of "2bRecognized.txt" into "Recognized.txt".
#pragma once

#include "frontends/console.h"

namespace pairnet {

// Returns 1 after all words were handled, 0 when a file failed (the console
// says which).  "Recognized.txt" counts as a file that cannot be opened when
// it is "2bRecognized.txt" or "Network.txt" under another name (a link).
int useWithFile(Console& console);

}  // namespace pairnet
