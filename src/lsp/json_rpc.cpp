/*
 * Sorts message bodies by kind and builds the bodies that go back. readMessage parses once, then
 * checks id, version, method and params in that order, and the first check to fail decides the
 * result. The id comes first so that later failures can carry it. The builders keep no state and
 * share one way of dumping.
 */
#include "lsp/json_rpc.h"

namespace pairnet::lsp {
namespace {

Incoming invalid(Json id, std::string problem) {
  Incoming message;
  message.kind = Incoming::Kind::kInvalid;
  message.id = std::move(id);
  message.problem = std::move(problem);
  return message;
}

bool isId(const Json& id) { return id.is_string() || id.is_number_integer(); }

std::string dumped(const Json& message) {
  // The default handler would throw on a byte that is not valid UTF-8, and no body would come out.
  // The -1 keeps the JSON on one line.
  return message.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

Incoming readMessage(std::string_view body) {
  // With exceptions off, bad JSON comes back as a discarded value instead of a throw.
  Json message = Json::parse(body, nullptr, false);
  if (message.is_discarded()) {
    Incoming unparsable;
    unparsable.kind = Incoming::Kind::kUnparsable;
    unparsable.problem = "the message is no JSON";
    return unparsable;
  }
  if (!message.is_object()) return invalid(nullptr, "the message is no JSON object");
  const auto id = message.find("id");
  const bool hasId = id != message.end();
  // An id that is present but null, or 1.5, fails here too, so it does not pass for a
  // notification.
  if (hasId && !isId(*id)) return invalid(nullptr, "the id is neither a string nor an integer");
  Json readId = hasId ? *id : Json();
  const auto version = message.find("jsonrpc");
  if (version == message.end() || *version != "2.0") return invalid(readId, "\"jsonrpc\" is not \"2.0\"");
  const auto method = message.find("method");
  if (method == message.end()) {
    if (hasId && (message.contains("result") || message.contains("error"))) {
      Incoming response;
      response.kind = Incoming::Kind::kResponse;
      response.id = std::move(readId);
      return response;
    }
    return invalid(readId, "the message has no method");
  }
  if (!method->is_string()) return invalid(readId, "the method is not a string");
  Incoming incoming;
  incoming.kind = hasId ? Incoming::Kind::kRequest : Incoming::Kind::kNotification;
  incoming.id = std::move(readId);
  incoming.method = method->get<std::string>();
  // Some clients send "params": null for a method without params (shutdown):
  // taken as none.
  if (const auto params = message.find("params"); params != message.end() && !params->is_null()) {
    // The id is taken from incoming because readId has already been moved from.
    if (!params->is_object() && !params->is_array()) return invalid(incoming.id, "the params are no object or array");
    incoming.params = std::move(*params);
  }
  return incoming;
}

std::string resultBody(const Json& id, const Json& result) {
  return dumped({{"jsonrpc", "2.0"}, {"id", id}, {"result", result}});
}

std::string errorBody(const Json& id, int code, std::string_view message) {
  return dumped({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

std::string notificationBody(std::string_view method, const Json& params) {
  return dumped({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
}

}  // namespace pairnet::lsp
