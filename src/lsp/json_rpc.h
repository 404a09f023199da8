// JSON-RPC 2.0 as the language server protocol uses it: what a message body
// is (a request to answer, a notification, a response, or not a message at
// all) and the bodies the server sends back.
//
// A request has a string or integer "id" and a string "method"; a
// notification has a method and no id; a response has an id and "result" or
// "error" and no method.  Every one says "jsonrpc": "2.0"; "params", when
// there, is an object or an array, or null for none (as some clients send
// for shutdown).  Anything else is an invalid request, answered with id null
// unless its id could be read.  Batches (arrays) are not part of the
// language server protocol and are invalid requests too.  Bodies sent are
// written without a byte that is not valid UTF-8 (such bytes become U+FFFD),
// so a client's JSON parser always reads them.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace pairnet::lsp {

using Json = nlohmann::json;

// The error codes of JSON-RPC and the protocol.
namespace error_code {
inline constexpr int kParseError = -32700;
inline constexpr int kInvalidRequest = -32600;
inline constexpr int kMethodNotFound = -32601;
inline constexpr int kInvalidParams = -32602;
inline constexpr int kInternalError = -32603;
inline constexpr int kServerNotInitialized = -32002;
}  // namespace error_code

struct Incoming {
  enum class Kind { kRequest, kNotification, kResponse, kInvalid, kUnparsable };
  Kind kind = Kind::kInvalid;
  Json id;          // a request's id; null when there is none or it is unreadable
  std::string method;
  Json params;      // null when the message has none
  std::string problem;  // why an invalid message is one
};

// What `body` is.
Incoming readMessage(std::string_view body);

// The bodies the server sends, ready for writeFrame.
std::string resultBody(const Json& id, const Json& result);
std::string errorBody(const Json& id, int code, std::string_view message);
std::string notificationBody(std::string_view method, const Json& params);

}  // namespace pairnet::lsp
