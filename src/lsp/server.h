// The language server: reads protocol messages from a stream, keeps the
// client's open documents, and publishes the unknown words of each as
// diagnostics, with quick fixes from the suggestions and a command that adds
// a word to the word list.
//
// Methods served: initialize, initialized, shutdown, exit;
// textDocument/didOpen, didChange (whole texts and ranges, in order),
// didClose; textDocument/codeAction; workspace/executeCommand with the
// add-word command (lsp/code_actions.h), after which every open document's
// diagnostics are published again.  A document opened or changed is checked
// and its diagnostics published once no further message is waiting to be
// read, or before the next request is answered, whichever comes first: a
// burst of changes (fast typing) costs one check of a long document.  A document is Markdown when its language
// is "markdown" or its URI names a Markdown file (text/prose_words.h),
// plain text otherwise.
// Positions are counted in UTF-16 code units, or in bytes when the client
// lists "utf-8" among its capabilities.general.positionEncodings.
//
// Nothing the client sends stops the server, and nothing but protocol
// messages is written to `out`; what went wrong is told on `log`:
//   - frames that cannot be read are dropped (lsp/framing.h); a body over the
//     size limit gets an invalid-request error with id null;
//   - a body that is no JSON gets a parse error (-32700) with id null, one
//     that is no request, notification or response an invalid-request error
//     (-32600);
//   - an unknown method gets -32601 for a request, nothing for a
//     notification ("$/" ones included);
//   - a request before initialize gets -32002, a second initialize and
//     requests after shutdown -32600; notifications then are dropped;
//   - params that do not fit the method get -32602 for a request, and leave a
//     notification without effect (a change that cannot be applied whole is
//     not applied at all).
// The server ends at the exit notification or the end of the input: exit
// status 0 when shutdown came first, 1 otherwise.
#pragma once

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/document_checker.h"
#include "lsp/documents.h"
#include "lsp/json_rpc.h"

namespace pairnet::lsp {

struct ServerOptions {
  bool personalWordList = false;  // added words are kept beyond the session
  std::string version;            // told to the client in serverInfo
};

class Server {
 public:
  Server(DocumentChecker& checker, ServerOptions options, std::ostream& log);

  // Serves the messages of `in`, answering on `out`, until the exit
  // notification or the end of `in`; returns the exit status.
  int run(std::istream& in, std::ostream& out);

 private:
  enum class State { kStarting, kRunning, kShutDown };

  void handle(std::string_view body);
  void handleRequest(const Incoming& request);
  void handleNotification(const Incoming& notification);

  Json initialize(const Json& params);
  Json codeAction(const Json& params);
  Json executeCommand(const Json& params);
  void didOpen(const Json& params);
  void didChange(const Json& params);
  void didClose(const Json& params);

  // Checks `document` and publishes its diagnostics.
  void publish(const Document& document);
  void publishStale();
  void send(const std::string& body);
  void complain(std::string_view what);

  DocumentChecker& checker_;
  ServerOptions options_;
  std::ostream& log_;
  std::ostream* out_ = nullptr;
  State state_ = State::kStarting;
  bool exited_ = false;
  PositionEncoding encoding_ = PositionEncoding::kUtf16;
  DocumentStore documents_;
  // The unknown words of each open document at its last check: what code
  // actions are offered for.
  std::map<std::string, std::vector<UnknownWord>> unknown_;
  // Documents opened or changed since they were last checked.
  std::set<std::string> stale_;
};

}  // namespace pairnet::lsp
