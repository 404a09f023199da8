// Positions and ranges as the protocol writes them:
// {"line": 0, "character": 4}, {"start": ..., "end": ...}.
//
// Reading throws BadParams for anything else: a missing member, a value that
// is not an integer, a negative or too large one.  The server turns it into
// the "invalid params" answer of the request it came in.
#pragma once

#include <stdexcept>
#include <string>

#include "lsp/json_rpc.h"
#include "lsp/positions.h"

namespace pairnet::lsp {

class BadParams : public std::runtime_error {
 public:
  explicit BadParams(const std::string& what) : std::runtime_error(what) {}
};

Json toJson(Position position);
Json toJson(const Range& range);

Position positionFrom(const Json& json);
Range rangeFrom(const Json& json);

}  // namespace pairnet::lsp
