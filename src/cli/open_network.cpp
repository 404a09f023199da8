#include "cli/open_network.h"

#include <filesystem>
#include <system_error>

#include "api/network_words.h"

#include "cli/errors.h"
#include "cli/network_location.h"

namespace pairnet::cli {

std::string compiledNotice(const CompiledReport& compiled, const std::string& networkFile) {
  std::string_view what;
  switch (compiled.found) {
    case CompiledReport::Found::kDamaged: what = msg::kCompiledDamagedNotice; break;
    case CompiledReport::Found::kOtherVersion: what = msg::kCompiledOtherVersionNotice; break;
    // A network file edited or copied since is the normal life of a network,
    // not a fault: its compiled form is rebuilt without a word, as a missing
    // one is built.
    case CompiledReport::Found::kStale:
    case CompiledReport::Found::kNone:
    case CompiledReport::Found::kUsed: return {};
  }
  std::string notice = compiled.file.string() + std::string(what);
  if (!compiled.written.empty()) {
    notice += std::string(msg::kCompiledRebuilt) + compiled.written.string();
  } else {
    notice += std::string(msg::kCompiledReadInstead) + networkFile;
  }
  return notice;
}

std::optional<Network> openNetwork(const std::string& file, std::ostream& err, LoadReport* report,
                                   bool useCompiled) {
  LoadReport own;
  LoadReport& r = report ? *report : own;
  OpenOptions options;
  options.useCompiled = useCompiled;
  CompiledReport compiled;
  Network network = Network::open(file, options, &r, &compiled);
  if (!r.status) {
    complain(err, r.status);
    return std::nullopt;
  }
  if (const std::string notice = compiledNotice(compiled, file); !notice.empty()) complain(err, notice);
  return network;
}

std::optional<Network> locateAndOpenNetwork(const std::optional<std::string>& given, const Environment& environment,
                                            std::ostream& err, LoadReport* report, bool useCompiled) {
  const NetworkLocation location = locateNetwork(given, environment);
  if (!location.path) {
    complain(err, location.notFound);
    return std::nullopt;
  }
  return openNetwork(*location.path, err, report, useCompiled);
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
                                                         const Environment& environment, std::ostream& err,
                                                         bool useCompiled) {
  const NetworkLocation location = locateNetwork(given, environment);
  if (!location.path) {
    complain(err, location.notFound);
    return std::nullopt;
  }
  std::optional<Network> network = openNetwork(*location.path, err, nullptr, useCompiled);
  if (!network) return std::nullopt;
  return NetworkWithCounts{std::move(*network), openWordCounts(*location.path, err)};
}

}  // namespace pairnet::cli
