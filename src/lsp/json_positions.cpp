/*
 * Converts positions and ranges between the structs used on documents and the JSON of messages.
 * Reading goes from a range to its two positions and on to their numbers; the first part that does
 * not fit throws BadParams, so a caller gets a whole value or none.
 */
#include "lsp/json_positions.h"

#include <cstdint>
#include <limits>

namespace pairnet::lsp {
namespace {

std::uint32_t uintegerAt(const Json& json, const char* name) {
  const auto found = json.find(name);
  if (found == json.end()) throw BadParams(std::string("a position without \"") + name + "\"");
  // The protocol's uinteger: 0 to 2^31 - 1.
  if (found->is_number_unsigned() && found->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()) {
    return static_cast<std::uint32_t>(found->get<std::uint64_t>());
  }
  // The parser stores non-negative integers as unsigned, so this branch accepts signed values
  // built in code. A parsed -1 fails the lower bound, and 1.0 is a float that fits neither branch.
  if (found->is_number_integer() && found->get<std::int64_t>() >= 0 &&
      found->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
    return static_cast<std::uint32_t>(found->get<std::int64_t>());
  }
  throw BadParams(std::string("\"") + name + "\" of a position is no integer from 0 to 2^31 - 1");
}

}  // namespace

Json toJson(Position position) { return {{"line", position.line}, {"character", position.character}}; }

Json toJson(const Range& range) { return {{"start", toJson(range.start)}, {"end", toJson(range.end)}}; }

Position positionFrom(const Json& json) {
  if (!json.is_object()) throw BadParams("a position is no object");
  return {uintegerAt(json, "line"), uintegerAt(json, "character")};
}

Range rangeFrom(const Json& json) {
  if (!json.is_object() || !json.contains("start") || !json.contains("end")) {
    throw BadParams("a range is no object with \"start\" and \"end\"");
  }
  return {positionFrom(json.at("start")), positionFrom(json.at("end"))};
}

}  // namespace pairnet::lsp
