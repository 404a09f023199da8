#include "frontends/console_mode.h"

#include "netfile/load_network.h"

namespace pairnet {

// The dialogue lands with the front ends; until then the mode loads the
// network (showing its load report) and ends.
TokenList readWord() { return {}; }
int useCommandLine() {
  loadNetwork();
  return 1;
}

}  // namespace pairnet
