/*
 * Gathers what the commands may ask of the process: a lookup that reads a variable each time it is
 * called, and a list of network paths computed once, when the Environment is built. The paths are
 * candidates only; nothing here checks that they exist.
 */
#include "cli/environment.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace pairnet::cli {
namespace fs = std::filesystem;

namespace {

constexpr const char* kNetworkInDataDir = "pairnet/Network.txt";

std::vector<std::string> installedNetworks() {
  std::vector<std::string> places;
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error && program.is_absolute()) {
    // Dropping two levels turns /opt/x/bin/pairnet into /opt/x/share/pairnet/Network.txt.
    places.push_back((program.parent_path().parent_path() / "share" / kNetworkInDataDir).lexically_normal());
  }
#ifdef PAIRNET_INSTALL_DATADIR
  const std::string configured = (fs::path(PAIRNET_INSTALL_DATADIR) / kNetworkInDataDir).lexically_normal();
  if (std::find(places.begin(), places.end(), configured) == places.end()) places.push_back(configured);
#endif
  return places;
}

}  // namespace

Environment processEnvironment() {
  return {[](std::string_view name) -> std::optional<std::string> {
            // getenv needs a terminated string, which a string_view does not promise.
            const char* value = std::getenv(std::string(name).c_str());
            if (!value) return std::nullopt;
            return std::string(value);
          },
          installedNetworks()};
}

}  // namespace pairnet::cli
