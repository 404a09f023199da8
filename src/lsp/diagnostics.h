// The diagnostics the server publishes: one for each unknown word of a
// document, at the word's range, with the best suggestion and its confidence
// in the message ("teh: the (0.97)", or "zorb: unknown word").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lsp/document_checker.h"
#include "lsp/json_rpc.h"
#include "lsp/positions.h"

namespace pairnet::lsp {

// What the diagnostics say they come from, and how code actions know ours.
inline constexpr std::string_view kSource = "pairnet";

// "0.97": confidences in messages and titles, two decimals.
std::string confidenceText(double confidence);

std::string diagnosticMessage(std::string_view word, const std::vector<Suggestion>& suggestions);

// The diagnostic of `word`, an unknown word of `text` at `range`.
Json diagnosticOf(const UnknownWord& word, std::string_view text, const Range& range);

// The params of textDocument/publishDiagnostics for the unknown `words` of
// `text`, the document at `uri`.
Json publishParams(std::string_view uri, const Json& version, std::string_view text,
                   const std::vector<UnknownWord>& words, PositionEncoding encoding);

}  // namespace pairnet::lsp
