// What the program was started with beyond its arguments, handed down from
// the front end so that the commands read no process-wide state and their
// tests can give any environment they like.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pairnet::cli {

struct Environment {
  // The value of an environment variable, nothing when it is unset.  An
  // empty function stands for an environment with nothing set.
  std::function<std::optional<std::string>(std::string_view name)> variable;
  // The installed default networks, the likeliest first (network_location.h).
  std::vector<std::string> installedNetworks;

  std::optional<std::string> get(std::string_view name) const {
    return variable ? variable(name) : std::nullopt;
  }
};

// The environment of this process: its variables, and the installed
// networks beside the running program (<prefix>/bin/../share/pairnet, so that
// a moved install still finds its own) and in the data folder the build was
// configured to install to.
Environment processEnvironment();

}  // namespace pairnet::cli
