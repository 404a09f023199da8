// A network file read for its words alone: the nodes, which the file holds
// first, and nothing after the "Links:" header.  For the commands that only
// look words up (`pairnet check`): the links and families, most of a
// learnt file's bytes, are never read, so damage there goes unseen, and
// the network cannot correct words (it has no links or families).
#pragma once

#include <filesystem>

#include "pairnet/network.h"

namespace pairnet {

// As Network::load, for the nodes alone; the report counts no links or
// families.
Network loadNetworkWords(const std::filesystem::path& file, LoadReport* report = nullptr);

}  // namespace pairnet
