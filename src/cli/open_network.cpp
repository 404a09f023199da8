#include "cli/open_network.h"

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

std::optional<Network> locateAndOpenNetworkWords(const std::optional<std::string>& given,
                                                 const Environment& environment, std::ostream& err) {
  const NetworkLocation location = locateNetwork(given, environment);
  if (!location.path) {
    complain(err, location.notFound);
    return std::nullopt;
  }
  return openNetworkWords(*location.path, err);
}

}  // namespace pairnet::cli
