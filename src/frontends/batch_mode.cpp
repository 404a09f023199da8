#include "frontends/batch_mode.h"

namespace pairnet {

// The use side has not landed yet: the batch run does nothing.
int useWithFile() { return 1; }

}  // namespace pairnet
