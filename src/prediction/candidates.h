// The candidate generators: proposals of expected pairs to work into a
// recognised token list, as candidate triples (anchor, target, proposal).
//
// In a recognised token list every confirmed pair stands directly after the
// token before the pair, so two neighbouring tokens of equal length mark the
// first place where a letter follows a letter with no confirmed pair between
// them (or, in a fully confirmed word, the last letter and the closing
// marker): the gap.  Proposals are the letter and pair nodes that one link
// step from the anchor token reaches, best first, that are expected pairs.
//
// In every triple the anchor token stands directly before the target token in
// the recognised token list; anchor and target are copies of the first node of
// kind 1 or 2 with that text, and a triple whose anchor or target has no such
// node is left out.  The generators write nothing to the console.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "network/records.h"
#include "prediction/text_set.h"
#include "recognition/session.h"

namespace pairnet {

// True when some element of `list` equals `text` byte for byte.
bool containsText(std::string_view text, const TokenList& list);

// The first position i from `first` such that i + 1 lies before `last` and the
// tokens at i and i + 1 have the same length; `last` when there is none.
std::size_t firstSameLengthNeighbours(const TokenList& tokens, std::size_t first,
                                      std::size_t last);

// Every pair token from the second token on that is not expected, at the
// place after the token before it: the expected followers of that token that
// differ from it and share its first or its second character.
NodeList proposeSubstitutes(Session& session, const TokenList& tokens, const TokenList& expected);

// At the gap (p, q): the expected pairs among bridgingPairs(followers of p,
// followers of q) whose first character is the whole of q.
NodeList proposeAtGap(Session& session, const TokenList& tokens, const TokenList& expected);

// At the token before the gap: when the gap is the last two tokens, expected
// followers that begin with the gap's first token; otherwise expected
// followers whose second character (or whole text, unless two characters
// long) is the gap's second token.  Never when the gap starts at the first or
// second token.
NodeList proposeBeforeGap(Session& session, const TokenList& tokens, const TokenList& expected);

// What the generators ask of the network.  The functions above use the
// session's network (rankFollowers, the first node of kind 1 or 2, and
// bridgingPairs); tests may answer from fixed tables instead.
// A follower list is shared rather than copied: the marker's and a vowel's
// run to hundreds of nodes, asked for by every generator of every search.
using SharedNodes = std::shared_ptr<const NodeList>;

struct CandidateSources {
  std::function<SharedNodes(std::string_view)> followers;  // never null
  std::function<std::optional<Node>(std::string_view)> lookup;
  std::function<NodeList(const NodeList&, const NodeList&)> bridging;
};

// The session's network as a source; it must outlive the sources.
CandidateSources networkSources(Session& session);

// The expected pairs as a set, made once for the three generators of a step.
NodeList proposeSubstitutes(const TokenList& tokens, const TextSet& expected, const CandidateSources& sources);
NodeList proposeAtGap(const TokenList& tokens, const TextSet& expected, const CandidateSources& sources);
NodeList proposeBeforeGap(const TokenList& tokens, const TextSet& expected, const CandidateSources& sources);

}  // namespace pairnet
