// Loading a network file and fingerprinting its content in the same pass,
// for building its compiled form (api/network_compiled.cpp).
#pragma once

#include <filesystem>

#include "netfile/checksums.h"
#include "pairnet/network.h"

namespace pairnet {

// As Network::load; every byte of the file also goes into `hash`.
Network loadHashing(const std::filesystem::path& file, LoadReport* report, ContentHash& hash);

}  // namespace pairnet
