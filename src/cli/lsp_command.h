// `pairnet lsp`: a language server on standard input and output
// (lsp/server.h) that checks the documents an editor has open against a
// network's words and the user's personal word list.
//
// Exit status: what the server ends with (0 after shutdown and exit, 1 when
// the input ended or exit came without shutdown), or 1 before it starts when
// the network or the personal word list cannot be read.
#pragma once

#include <optional>
#include <string>

#include "cli/cli.h"

namespace pairnet::cli {

struct LspOptions {
  std::optional<std::string> network;  // nothing: found as cli/network_location.h says
  // Words added from the editor are appended here; without one they last
  // for the session.
  std::optional<std::string> personal;
  std::string keyboard = "qwerty";  // the layout whose neighbouring keys slip
  bool noCache = false;             // read the network file, no compiled form
};

int runLsp(const LspOptions& options, Io io);

}  // namespace pairnet::cli
