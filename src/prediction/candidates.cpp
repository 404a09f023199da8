/*
 * Proposes expected pairs for a recognised token list and returns them as a flat node list, three
 * successive nodes to a proposal. Each generator picks an anchor and a target token, takes nodes
 * reached from the anchor's followers, and keeps those that are expected and pass a character
 * test. One visits every token after the first, while the other two work around the first
 * neighbours of equal length. Results keep the order in which the sources give the nodes.
 */
#include "prediction/candidates.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "prediction/text_set.h"

namespace pairnet {
namespace {

// A character position beyond the end of a text reads as NUL.
char charAt(std::string_view text, std::size_t position) {
  return position < text.size() ? text[position] : '\0';
}

// The one-character text made of the character at `position`.
std::string oneCharacter(std::string_view text, std::size_t position) {
  // The result has length one even past the end, where it holds a NUL, so it never equals an empty
  // token.
  return std::string(1, charAt(text, position));
}

// The node of one token of a place, looked up once and only when a proposal
// for that place qualifies: most places propose nothing.
class LazyNode {
 public:
  // Both arguments are held by reference and must outlive this object.
  LazyNode(const CandidateSources& sources, const std::string& token)
      : sources_(sources), token_(token) {}
  const std::optional<Node>& get() {
    // A separate flag is needed because an empty node_ is also a valid answer; without it a failed
    // lookup would be repeated.
    if (!looked_) {
      node_ = sources_.lookup(token_);
      looked_ = true;
    }
    return node_;
  }

 private:
  const CandidateSources& sources_;
  const std::string& token_;
  std::optional<Node> node_;
  bool looked_ = false;
};

// Appends the triple when both lookups find a node.
void appendTriple(NodeList& out, const std::optional<Node>& anchor,
                  const std::optional<Node>& target, const Node& proposal) {
  // Adds all three nodes or none, so the list length stays a multiple of three.
  if (!anchor || !target) return;
  out.push_back(*anchor);
  out.push_back(*target);
  out.push_back(proposal);
}

}  // namespace

bool containsText(std::string_view text, const TokenList& list) {
  return std::any_of(list.begin(), list.end(),
                     [text](const std::string& element) { return element == text; });
}

std::size_t firstSameLengthNeighbours(const TokenList& tokens, std::size_t first,
                                      std::size_t last) {
  // Token lengths 1, 2, 1, 1, 1 give 2. Callers must compare the result with `last` before using
  // it as an index.
  for (std::size_t i = first; i < last && i + 1 < last; ++i) {
    if (tokens[i].size() == tokens[i + 1].size()) return i;
  }
  return last;
}

NodeList proposeSubstitutes(const TokenList& tokens, const TextSet& isExpected, const CandidateSources& sources) {
  NodeList out;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const std::string& g = tokens[i];
    if (isExpected.contains(g) || g.size() <= 1) continue;
    const std::string& prev = tokens[i - 1];
    const SharedNodes followers = sources.followers(prev);
    LazyNode anchor(sources, prev);
    LazyNode target(sources, g);
    for (const Node& n : *followers) {
      const std::string& t = n.text();
      if (!isExpected.contains(t) || t == g) continue;
      // Characters are compared position by position: for "ab", both "ac" and "cb" pass, but "ba"
      // does not.
      if (charAt(t, 0) != charAt(g, 0) && charAt(t, 1) != charAt(g, 1)) continue;
      // Fetched in its own statement because C++ leaves the evaluation order of function arguments
      // unspecified.
      const std::optional<Node>& anchorNode = anchor.get();  // the anchor is looked up first
      appendTriple(out, anchorNode, target.get(), n);
    }
  }
  return out;
}

NodeList proposeAtGap(const TokenList& tokens, const TextSet& isExpected, const CandidateSources& sources) {
  const std::size_t p = firstSameLengthNeighbours(tokens, 0, tokens.size());
  if (p == tokens.size()) return {};
  const std::string& gapStart = tokens[p];
  const std::string& q = tokens[p + 1];
  const std::optional<Node> anchor = sources.lookup(gapStart);
  // The followers of the gap's first token are ranked before those of q.
  const SharedNodes fromStart = sources.followers(gapStart);
  const SharedNodes fromNext = sources.followers(q);
  const NodeList bridged = sources.bridging(*fromStart, *fromNext);
  NodeList out;
  LazyNode target(sources, q);
  for (const Node& n : bridged) {
    // Only a one-character q can match here, so a gap between two longer tokens yields nothing.
    if (!isExpected.contains(n.text()) || oneCharacter(n.text(), 0) != q) continue;
    appendTriple(out, anchor, target.get(), n);
  }
  return out;
}

NodeList proposeBeforeGap(const TokenList& tokens, const TextSet& isExpected, const CandidateSources& sources) {
  const std::size_t p = firstSameLengthNeighbours(tokens, 0, tokens.size());
  // The two tokens before the gap serve as anchor and target, so p must be at least 2.
  if (p == tokens.size() || p < 2) return {};
  const std::string& q = tokens[p - 1];
  const std::string& anchorToken = tokens[p - 2];
  const std::optional<Node> anchor = sources.lookup(anchorToken);
  const SharedNodes followers = sources.followers(anchorToken);
  const bool gapIsLastTwo = p + 2 == tokens.size();
  const std::string& afterGapStart = tokens[p + 1];
  NodeList out;
  LazyNode target(sources, q);
  for (const Node& n : *followers) {
    const std::string& text = n.text();
    if (!isExpected.contains(text) || text == q) continue;
    if (gapIsLastTwo) {
      if (oneCharacter(text, 0) != tokens[p]) continue;
    } else {
      // For "*", "*a", "a", "b", "*" the gap starts at 2 and the anchor is the first "*"; a
      // follower "ab" passes because its second character is "b".
      const std::string t = text.size() == 2 ? oneCharacter(text, 1) : text;
      if (t != afterGapStart) continue;
    }
    appendTriple(out, anchor, target.get(), n);
  }
  return out;
}

}  // namespace pairnet
