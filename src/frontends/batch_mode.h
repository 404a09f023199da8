// Mode 3: resolve every word of "2bRecognized.txt" into "Recognized.txt".
#pragma once

namespace pairnet {

// Returns 1 after all words were handled, 0 when a file failed (the console
// says which).
int useWithFile();

}  // namespace pairnet
