// The documents a client has open, as the client sees them: each opened
// with its whole text and then kept in step with the changes the client
// sends, a whole new text or an edit of a range (positions converted as
// lsp/positions.h says, so an edit never splits a character).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "lsp/positions.h"

namespace pairnet::lsp {

struct Document {
  std::string uri;
  std::string languageId;
  std::int64_t version = 0;
  std::string text;
};

// Replaces `range` of `text` (or the whole text when there is no range) by
// `replacement`.  A range whose end comes before its start is taken from the
// end to the start, the characters between them replaced all the same.
void applyChange(std::string& text, const std::optional<Range>& range, std::string_view replacement,
                 PositionEncoding encoding);

class DocumentStore {
 public:
  // Opens `document`, or starts it afresh when its URI is open already.
  void open(Document document);
  // Closes the document of `uri`; false when it was not open.
  bool close(const std::string& uri);
  // The open document of `uri`, or nullptr.  Valid until the next open or
  // close.
  Document* find(const std::string& uri);

  const std::map<std::string, Document>& all() const { return documents_; }

 private:
  std::map<std::string, Document> documents_;
};

}  // namespace pairnet::lsp
