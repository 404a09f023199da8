/*
 * Opens the network a command works with and reports on the error stream what went wrong or was
 * noteworthy. The two locating functions first settle the path, then pass through the inner
 * openNetwork, where a failed status ends in nothing and an unusable compiled file only in a
 * notice. Word counts are optional beside it: a problem with them is told, and the command still
 * gets its result.
 */
#include "cli/open_network.h"

#include <filesystem>
#include <system_error>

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
    // Having no compiled file, or using one as it was, also yields the empty string, which the
    // caller takes as nothing to print.
    case CompiledReport::Found::kNone:
    case CompiledReport::Found::kUsed: return {};
  }
  std::string notice = compiled.file.string() + std::string(what);
  // A non-empty `written` names the compiled file newly made; when it is empty, the notice names
  // the network file as what was read instead.
  if (!compiled.written.empty()) {
    notice += std::string(msg::kCompiledRebuilt) + compiled.written.string();
  } else {
    notice += std::string(msg::kCompiledReadInstead) + networkFile;
  }
  return notice;
}

namespace {

std::optional<Network> openNetwork(const std::string& file, std::ostream& err, LoadReport* report, bool useCompiled,
                                   CompiledReport& compiled) {
  LoadReport own;
  // The status in the report decides between success and failure below, so a local report stands
  // in when the caller passes null.
  LoadReport& r = report ? *report : own;
  OpenOptions options;
  options.useCompiled = useCompiled;
  Network network = Network::open(file, options, &r, &compiled);
  if (!r.status) {
    complain(err, r.status);
    return std::nullopt;
  }
  // A notice does not make the opening fail: the network is returned all the same.
  if (const std::string notice = compiledNotice(compiled, file); !notice.empty()) complain(err, notice);
  return network;
}

void complainOfCounts(std::ostream& err, const Status& status) {
  complain(err, status.message() + std::string(msg::kCountsLeftAside));
}

}  // namespace

std::optional<Network> openNetwork(const std::string& file, std::ostream& err, LoadReport* report,
                                   bool useCompiled) {
  CompiledReport compiled;
  return openNetwork(file, err, report, useCompiled, compiled);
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

WordCounts openWordCounts(const std::string& network, std::ostream& err) {
  const std::filesystem::path side = WordCounts::sideFileOf(network);
  std::error_code error;
  // With an error code, exists() does not throw but gives false, so a side file that cannot be
  // looked up counts as absent, without a message.
  if (!std::filesystem::exists(side, error)) return WordCounts();
  Status status;
  WordCounts counts = WordCounts::load(side, &status);
  if (!status) complainOfCounts(err, status);
  return counts;
}

std::optional<Lexicon> locateAndOpenLexicon(const std::optional<std::string>& given, const Environment& environment,
                                            std::ostream& err, bool useCompiled) {
  const NetworkLocation location = locateNetwork(given, environment);
  if (!location.path) {
    complain(err, location.notFound);
    return std::nullopt;
  }
  CompiledReport compiled;
  const std::optional<Network> network = openNetwork(*location.path, err, nullptr, useCompiled, compiled);
  if (!network) return std::nullopt;
  // Without the compiled form nothing has loaded the counts yet, so they are read here from the
  // side file of the same path.
  if (!useCompiled) return Lexicon(*network, openWordCounts(*location.path, err));
  // The compiled form brought the counts, or the reason they are missing.
  if (!compiled.counts) complainOfCounts(err, compiled.counts);
  return Lexicon(*network);
}

}  // namespace pairnet::cli
