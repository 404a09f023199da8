// Any bytes as a document for the prose word finder, read as plain text and
// as Markdown: the finder must end, and every word it gives must lie within
// the text, after the one before it, and be a word of the word rule (so it
// starts and ends with a letter and holds no white space).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "text/prose_words.h"
#include "text/training_words.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pairnet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const TextKind kind : {TextKind::kPlain, TextKind::kMarkdown}) {
    std::size_t previousEnd = 0;
    for (const ProseWord& word : proseWordsOf(text, kind)) {
      FUZZ_CHECK(word.length > 0);
      FUZZ_CHECK(word.start >= previousEnd);
      FUZZ_CHECK(word.start <= text.size() && word.length <= text.size() - word.start);
      previousEnd = word.start + word.length;
      // A part of an identifier is itself one word of the rule.
      const std::string_view piece = text.substr(word.start, word.length);
      const auto spans = wordSpansOf(piece);
      FUZZ_CHECK(spans.size() == 1 && spans[0].start == 0 && spans[0].length == piece.size());
    }
  }
  return 0;
}
