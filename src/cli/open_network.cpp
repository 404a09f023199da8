#include "cli/open_network.h"

#include <system_error>

#include "cli/errors.h"

namespace pairnet::cli {

std::optional<Network> openNetwork(const std::string& file, std::ostream& err, LoadReport* report) {
  LoadReport own;
  LoadReport& r = report ? *report : own;
  Network network = Network::load(file, &r);
  if (!r.status) {
    complain(err, r.status);
    return std::nullopt;
  }
  return network;
}

WordCounts openWordCounts(const std::string& network, std::ostream& err) {
  const std::filesystem::path side = WordCounts::sideFileOf(network);
  std::error_code error;
  if (!std::filesystem::exists(side, error)) return WordCounts();
  Status status;
  WordCounts counts = WordCounts::load(side, &status);
  if (!status) complain(err, status.message() + std::string(msg::kCountsLeftAside));
  return counts;
}

}  // namespace pairnet::cli
