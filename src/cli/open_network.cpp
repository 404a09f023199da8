#include "cli/open_network.h"

#include "cli/errors.h"

namespace pairnet::cli {

std::string compiledNotice(const CompiledReport& compiled, const std::string& networkFile) {
  std::string_view what;
  switch (compiled.found) {
    case CompiledReport::Found::kStale: what = msg::kCompiledStaleNotice; break;
    case CompiledReport::Found::kDamaged: what = msg::kCompiledDamagedNotice; break;
    case CompiledReport::Found::kOtherVersion: what = msg::kCompiledOtherVersionNotice; break;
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

}  // namespace pairnet::cli
