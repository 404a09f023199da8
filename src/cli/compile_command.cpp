#include "cli/compile_command.h"

#include "cli/errors.h"
#include "pairnet/network.h"

namespace pairnet::cli {

int runCompile(const CompileOptions& options, Io io) {
  LoadReport report;
  // Read as it is: whatever compiled form there is may be the one replaced.
  const Network network = Network::load(options.network, &report);
  if (!report.status) {
    complain(io.err, report.status);
    return kFileFailure;
  }
  const std::string output =
      options.output.empty() ? Network::compiledBeside(options.network).string() : options.output;
  if (const Status written = network.compile(options.network, output, &report); !written) {
    complain(io.err, written);
    return kFileFailure;
  }
  complain(io.err, output + std::string(msg::kCompiledFrom) + options.network);
  return kSuccess;
}

}  // namespace pairnet::cli
