#include "frontends/batch_mode.h"

#include "netfile/load_network.h"

namespace pairnet {

// The batch run lands with the front ends; until then the mode loads the
// network (showing its load report) and ends.
int useWithFile() {
  loadNetwork();
  return 1;
}

}  // namespace pairnet
