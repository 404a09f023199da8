#include "cli/open_network.h"

#include <filesystem>
#include <system_error>

#include "api/network_words.h"

#include "cli/errors.h"
#include "cli/network_location.h"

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

std::optional<Network> locateAndOpenNetwork(const std::optional<std::string>& given, const Environment& environment,
                                            std::ostream& err, LoadReport* report) {
  const NetworkLocation location = locateNetwork(given, environment);
  if (!location.path) {
    complain(err, location.notFound);
    return std::nullopt;
  }
  return openNetwork(*location.path, err, report);
}

std::optional<Network> openNetworkWords(const std::string& file, std::ostream& err) {
  LoadReport report;
  Network network = loadNetworkWords(file, &report);
  if (!report.status) {
    complain(err, report.status);
    return std::nullopt;
  }
  return network;
}

std::optional<NetworkWithCounts> locateAndOpenNetworkWords(const std::optional<std::string>& given,
                                                           const Environment& environment, std::ostream& err) {
  const NetworkLocation location = locateNetwork(given, environment);
  if (!location.path) {
    complain(err, location.notFound);
    return std::nullopt;
  }
  std::optional<Network> network = openNetworkWords(*location.path, err);
  if (!network) return std::nullopt;
  return NetworkWithCounts{std::move(*network), openWordCounts(*location.path, err)};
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

std::optional<NetworkWithCounts> locateAndOpenWithCounts(const std::optional<std::string>& given,
                                                         const Environment& environment, std::ostream& err) {
  const NetworkLocation location = locateNetwork(given, environment);
  if (!location.path) {
    complain(err, location.notFound);
    return std::nullopt;
  }
  std::optional<Network> network = openNetwork(*location.path, err);
  if (!network) return std::nullopt;
  return NetworkWithCounts{std::move(*network), openWordCounts(*location.path, err)};
}

}  // namespace pairnet::cli
