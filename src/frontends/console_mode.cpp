#include "frontends/console_mode.h"

namespace pairnet {

// The use side has not landed yet: the dialogue does nothing.
TokenList readWord() { return {}; }
int useCommandLine() { return 1; }

}  // namespace pairnet
