#include "lsp/server.h"

#include <algorithm>
#include <istream>
#include <optional>
#include <ostream>

#include "lsp/code_actions.h"
#include "lsp/diagnostics.h"
#include "lsp/framing.h"
#include "lsp/json_positions.h"

namespace pairnet::lsp {
namespace {

// Params are read with these, which throw BadParams for what is missing or of
// the wrong type; the dispatcher answers that for the whole message, so a
// handler never acts on half of it.
const Json& member(const Json& object, const char* name) {
  if (!object.is_object()) throw BadParams(std::string("\"") + name + "\" sought in something that is no object");
  const auto found = object.find(name);
  if (found == object.end()) throw BadParams(std::string("no \"") + name + "\"");
  return *found;
}

std::string stringAt(const Json& object, const char* name) {
  const Json& value = member(object, name);
  if (!value.is_string()) throw BadParams(std::string("\"") + name + "\" is no string");
  return value.get<std::string>();
}

// A document's version as the client gave it, or null.
Json versionAt(const Json& object) {
  const auto found = object.find("version");
  return found != object.end() && found->is_number_integer() ? *found : Json();
}

TextKind kindOf(const Document& document) {
  return document.languageId == "markdown" ? TextKind::kMarkdown : textKindOf(document.uri);
}

bool offersUtf8(const Json& params) {
  if (!params.is_object()) return false;
  const Json* at = &params;
  for (const char* name : {"capabilities", "general", "positionEncodings"}) {
    const auto found = at->find(name);
    if (found == at->end()) return false;
    at = &*found;
    if (!at->is_object() && !at->is_array()) return false;
  }
  return at->is_array() && std::find(at->begin(), at->end(), Json("utf-8")) != at->end();
}

}  // namespace

Server::Server(DocumentChecker& checker, ServerOptions options, std::ostream& log)
    : checker_(checker), options_(std::move(options)), log_(log) {}

int Server::run(std::istream& in, std::ostream& out) {
  out_ = &out;
  FrameReader reader(in);
  while (!exited_ && out) {
    Frame frame = reader.next();
    switch (frame.kind) {
      case Frame::Kind::kEnd:
        return state_ == State::kShutDown ? 0 : 1;
      case Frame::Kind::kDropped:
        complain("dropped " + frame.problem);
        break;
      case Frame::Kind::kTooLarge:
        complain("skipped " + frame.problem);
        send(errorBody(nullptr, error_code::kInvalidRequest, "skipped " + frame.problem));
        break;
      case Frame::Kind::kMessage:
        handle(frame.body);
        break;
    }
    // A client sends a change for each keystroke; checking only once no
    // more are waiting keeps a long document from falling behind the typing.
    if (!stale_.empty() && in.rdbuf()->in_avail() <= 0) publishStale();
  }
  if (!out) complain("cannot write to standard output: the client has gone");
  return exited_ && state_ == State::kShutDown ? 0 : 1;
}

void Server::handle(std::string_view body) {
  const Incoming message = readMessage(body);
  switch (message.kind) {
    case Incoming::Kind::kUnparsable:
      send(errorBody(nullptr, error_code::kParseError, message.problem));
      return;
    case Incoming::Kind::kInvalid:
      send(errorBody(message.id, error_code::kInvalidRequest, message.problem));
      return;
    case Incoming::Kind::kResponse:
      return;  // the server asks nothing, so no answer is awaited
    case Incoming::Kind::kRequest:
      handleRequest(message);
      return;
    case Incoming::Kind::kNotification:
      handleNotification(message);
      return;
  }
}

void Server::handleRequest(const Incoming& request) {
  const auto fail = [&](int code, std::string_view message) { send(errorBody(request.id, code, message)); };
  if (state_ == State::kStarting && request.method != "initialize") {
    return fail(error_code::kServerNotInitialized, "the server is not initialized yet");
  }
  if (state_ == State::kShutDown) return fail(error_code::kInvalidRequest, "the server is shut down");
  // A request is answered on the documents as they are now, and after their
  // diagnostics, in the order the client made the changes and the request.
  publishStale();
  try {
    if (request.method == "initialize") {
      if (state_ != State::kStarting) return fail(error_code::kInvalidRequest, "the server is initialized already");
      Json result = initialize(request.params);
      state_ = State::kRunning;
      return send(resultBody(request.id, result));
    }
    if (request.method == "shutdown") {
      state_ = State::kShutDown;
      return send(resultBody(request.id, nullptr));
    }
    if (request.method == "textDocument/codeAction") return send(resultBody(request.id, codeAction(request.params)));
    if (request.method == "workspace/executeCommand") {
      return send(resultBody(request.id, executeCommand(request.params)));
    }
  } catch (const BadParams& bad) {
    return fail(error_code::kInvalidParams, bad.what());
  } catch (const Json::exception& bad) {
    return fail(error_code::kInvalidParams, bad.what());
  } catch (const std::exception& bad) {
    // Running out of memory on a huge document, say: that request fails,
    // the server goes on.
    return fail(error_code::kInternalError, bad.what());
  }
  fail(error_code::kMethodNotFound, "no method " + request.method);
}

void Server::handleNotification(const Incoming& notification) {
  const std::string& method = notification.method;
  if (method == "exit") {
    exited_ = true;
    return;
  }
  // Before initialize the protocol drops notifications, and after shutdown
  // there is nothing left to do for them.
  if (state_ != State::kRunning) return;
  try {
    if (method == "textDocument/didOpen") {
      didOpen(notification.params);
    } else if (method == "textDocument/didChange") {
      didChange(notification.params);
    } else if (method == "textDocument/didClose") {
      didClose(notification.params);
    }
    // "initialized", "$/..." and every other notification need nothing.
  } catch (const std::exception& bad) {
    complain(method + " ignored: " + bad.what());
  }
}

Json Server::initialize(const Json& params) {
  encoding_ = offersUtf8(params) ? PositionEncoding::kUtf8 : PositionEncoding::kUtf16;
  const Json capabilities = {
      {"positionEncoding", encoding_ == PositionEncoding::kUtf8 ? "utf-8" : "utf-16"},
      // Open and close, and changes as edits of ranges.
      {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
      {"codeActionProvider", {{"codeActionKinds", Json::array({"quickfix"})}}},
      {"executeCommandProvider", {{"commands", Json::array({kAddWordCommand})}}},
  };
  return {{"capabilities", capabilities}, {"serverInfo", {{"name", "pairnet"}, {"version", options_.version}}}};
}

void Server::didOpen(const Json& params) {
  const Json& item = member(params, "textDocument");
  Document document;
  document.uri = stringAt(item, "uri");
  document.text = stringAt(item, "text");
  if (const auto language = item.find("languageId"); language != item.end() && language->is_string()) {
    document.languageId = language->get<std::string>();
  }
  if (const Json version = versionAt(item); !version.is_null()) document.version = version.get<std::int64_t>();
  documents_.open(std::move(document));
  stale_.insert(stringAt(item, "uri"));
}

void Server::didChange(const Json& params) {
  const Json& item = member(params, "textDocument");
  Document* document = documents_.find(stringAt(item, "uri"));
  if (document == nullptr) throw BadParams("a change to a document that is not open");
  const Json& changes = member(params, "contentChanges");
  if (!changes.is_array()) throw BadParams("\"contentChanges\" is no array");
  // Applied to a copy, so that a change that cannot be read leaves the
  // document as it was rather than half changed.
  std::string text = document->text;
  for (const Json& change : changes) {
    const std::string replacement = stringAt(change, "text");
    std::optional<Range> range;
    if (change.contains("range")) range = rangeFrom(change.at("range"));
    applyChange(text, range, replacement, encoding_);
  }
  document->text = std::move(text);
  if (const Json version = versionAt(item); !version.is_null()) document->version = version.get<std::int64_t>();
  stale_.insert(document->uri);
}

void Server::didClose(const Json& params) {
  const std::string uri = stringAt(member(params, "textDocument"), "uri");
  documents_.close(uri);
  unknown_.erase(uri);
  stale_.erase(uri);
  // The client keeps what was published last; it goes with the document.
  send(notificationBody("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", Json::array()}}));
}

Json Server::codeAction(const Json& params) {
  const std::string uri = stringAt(member(params, "textDocument"), "uri");
  const Range range = rangeFrom(member(params, "range"));
  const Document* document = documents_.find(uri);
  const auto found = unknown_.find(uri);
  if (document == nullptr || found == unknown_.end()) return Json::array();
  return codeActions(uri, document->text, found->second, range, {encoding_, options_.personalWordList});
}

Json Server::executeCommand(const Json& params) {
  const std::string command = stringAt(params, "command");
  if (command != kAddWordCommand) throw BadParams("no command " + command);
  const Json& arguments = member(params, "arguments");
  if (!arguments.is_array() || arguments.empty() || !arguments[0].is_string() ||
      arguments[0].get<std::string>().empty()) {
    throw BadParams(std::string(kAddWordCommand) + " takes the word to add");
  }
  const Status added = checker_.addWord(arguments[0].get<std::string>());
  for (const auto& [uri, document] : documents_.all()) publish(document);
  stale_.clear();
  // The word is known for the session even when it could not be kept; the
  // client shows the failure.
  if (!added) throw std::runtime_error(added.message());
  return nullptr;
}

void Server::publish(const Document& document) {
  std::vector<UnknownWord> words = checker_.unknownWords(document.text, kindOf(document));
  send(notificationBody("textDocument/publishDiagnostics",
                        publishParams(document.uri, document.version, document.text, words, encoding_)));
  unknown_[document.uri] = std::move(words);
}

void Server::publishStale() {
  for (const std::string& uri : stale_) {
    try {
      if (const Document* document = documents_.find(uri)) publish(*document);
    } catch (const std::exception& bad) {
      // Out of memory on a huge document, say: the others are still checked.
      complain("cannot check " + uri + ": " + bad.what());
    }
  }
  stale_.clear();
}

void Server::send(const std::string& body) { writeFrame(*out_, body); }

void Server::complain(std::string_view what) {
  log_ << "pairnet: lsp: " << what << '\n';
  log_.flush();
}

}  // namespace pairnet::lsp
