// How the command line reports: every message on standard error, "pairnet: "
// first, naming the file it is about.
#pragma once

#include <ostream>
#include <string_view>

#include "network/messages.h"
#include "pairnet/status.h"

namespace pairnet::cli {

inline void complain(std::ostream& err, std::string_view message) {
  err << msg::kProgramPrefix << message << '\n';
  err.flush();
}

inline void complain(std::ostream& err, const Status& status) { complain(err, status.message()); }

}  // namespace pairnet::cli
