// Any bytes as what a client sends the language server: frames well or badly
// made, JSON or not, any method with any params, in any order.
//
// The server must end (at exit or the end of the input) with status 0 or 1,
// and what it wrote must be protocol only: a sequence of whole frames, each
// "Content-Length: N\r\n\r\n" and a body of N bytes that is a JSON-RPC 2.0
// object, either an answer (an id and a result or an error) or a
// publishDiagnostics notification whose ranges run forwards.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz_check.h"
#include "lsp/server.h"
#include "lsp/spelling_document_checker.h"
#include "pairnet/network.h"
#include "spelling/network_dictionary.h"
#include "spelling/spell_checker.h"

namespace {

using Json = nlohmann::json;

const pairnet::Network& words() {
  static const pairnet::Network network = pairnet::Network::learn("the*cat*sat*on*mat*dog*café*it*was*");
  return network;
}

bool before(const Json& a, const Json& b) {
  const auto line = [](const Json& p) { return p.at("line").get<std::int64_t>(); };
  const auto character = [](const Json& p) { return p.at("character").get<std::int64_t>(); };
  return line(a) < line(b) || (line(a) == line(b) && character(a) <= character(b));
}

void checkMessage(const Json& message) {
  FUZZ_CHECK(message.is_object());
  FUZZ_CHECK(message.value("jsonrpc", "") == "2.0");
  if (message.contains("method")) {
    // (at() throws on a missing member, which stops the run as a finding.)
    FUZZ_CHECK(message.at("method") == "textDocument/publishDiagnostics");
    for (const Json& diagnostic : message.at("params").at("diagnostics")) {
      FUZZ_CHECK(before(diagnostic.at("range").at("start"), diagnostic.at("range").at("end")));
      FUZZ_CHECK(diagnostic.at("source") == "pairnet");
    }
    return;
  }
  FUZZ_CHECK(message.contains("id"));
  FUZZ_CHECK(message.contains("result") != message.contains("error"));
  if (message.contains("error")) FUZZ_CHECK(message.at("error").at("code").is_number_integer());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  std::ostringstream log;
  pairnet::NetworkDictionary dictionary(words(), std::nullopt);
  pairnet::SpellChecker spelling(dictionary);
  pairnet::lsp::SpellingDocumentChecker checker(spelling);
  pairnet::lsp::Server server(checker, {false, "fuzz"}, log);
  const int status = server.run(in, out);
  FUZZ_CHECK(status == 0 || status == 1);

  const std::string written = out.str();
  constexpr std::string_view kHeader = "Content-Length: ";
  for (std::size_t at = 0; at < written.size();) {
    FUZZ_CHECK(written.compare(at, kHeader.size(), kHeader) == 0);
    const std::size_t end = written.find("\r\n\r\n", at);
    FUZZ_CHECK(end != std::string::npos);
    const std::string digits = written.substr(at + kHeader.size(), end - at - kHeader.size());
    FUZZ_CHECK(!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos);
    const std::size_t length = std::stoul(digits);
    FUZZ_CHECK(end + 4 + length <= written.size());
    const Json message = Json::parse(written.substr(end + 4, length), nullptr, false);
    FUZZ_CHECK(!message.is_discarded());
    checkMessage(message);
    at = end + 4 + length;
  }
  return 0;
}
