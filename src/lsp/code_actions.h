// The code actions offered for unknown words: for each unknown word of a
// document that touches the requested range, a quick fix per suggestion that
// replaces the word (a WorkspaceEdit; the best suggestion is the preferred
// one, which editors apply on their "fix" key), and one that runs the
// add-word command.
//
// The words are the server's own, from the document's last check, rather
// than the diagnostics the client sends back in the request's context: a
// client may send none, or its copy without the suggestions.  A word touches
// the range when they overlap or meet, so a cursor at either end of a word,
// an empty range, counts.
#pragma once

#include <string_view>
#include <vector>

#include "lsp/document_checker.h"
#include "lsp/json_rpc.h"
#include "lsp/positions.h"

namespace pairnet::lsp {

// The command that adds a word, its one argument, to the word list.
inline constexpr std::string_view kAddWordCommand = "pairnet.addWord";

struct CodeActionOptions {
  PositionEncoding encoding = PositionEncoding::kUtf16;
  bool personalWordList = false;  // added words are kept beyond the session
};

Json codeActions(std::string_view uri, std::string_view text, const std::vector<UnknownWord>& words,
                 const Range& requested, const CodeActionOptions& options);

}  // namespace pairnet::lsp
