/*
 * Keeps the open documents in a map by URI and applies edits to their text, with positions turned
 * into byte offsets first.
 */
#include "lsp/documents.h"

#include <algorithm>
#include <utility>

namespace pairnet::lsp {

void applyChange(std::string& text, const std::optional<Range>& range, std::string_view replacement,
                 PositionEncoding encoding) {
  if (!range) {
    text.assign(replacement);
    return;
  }
  std::size_t start = 0;
  std::size_t end = 0;
  {
    // Both offsets are taken from the text before the edit, and the index is gone before the text
    // changes.
    const LineIndex lines(text, encoding);
    start = lines.offsetOf(range->start);
    end = lines.offsetOf(range->end);
  }
  if (end < start) std::swap(start, end);
  text.replace(start, end - start, replacement);
}

void DocumentStore::open(Document document) {
  // The key is a separate copy, so the stored document keeps its own URI.
  std::string uri = document.uri;
  documents_.insert_or_assign(std::move(uri), std::move(document));
}

bool DocumentStore::close(const std::string& uri) { return documents_.erase(uri) > 0; }

Document* DocumentStore::find(const std::string& uri) {
  const auto found = documents_.find(uri);
  return found == documents_.end() ? nullptr : &found->second;
}

}  // namespace pairnet::lsp
