#include "network/create_network.h"

namespace pairnet {

// Learning lands with the network builder; until then mode 1 does nothing.
int createNetwork() { return 1; }

}  // namespace pairnet
