// Mode 1: learn the network from "Text.txt" and write it to "Network.txt".
#pragma once

namespace pairnet {

// Returns 1 when "Network.txt" was written, 0 when a file failed (the console
// says which).
int createNetwork();

}  // namespace pairnet
