#include "cli/open_network.h"

#include "api/network_words.h"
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

std::optional<Network> openNetworkWords(const std::string& file, std::ostream& err) {
  LoadReport report;
  Network network = loadNetworkWords(file, &report);
  if (!report.status) {
    complain(err, report.status);
    return std::nullopt;
  }
  return network;
}

}  // namespace pairnet::cli
