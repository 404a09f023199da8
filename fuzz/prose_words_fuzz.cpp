// Any bytes as a document for the prose word finder, read as plain text and
// as Markdown: the finder must end, and every word it gives must lie within
// the text, after the one before it, inside the whole word it is a part of,
// and be a word of the word rule (so it starts and ends with a letter and
// holds no white space).  Read in small pieces, the text gives the same
// words.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "text/prose_words.h"
#include "text/training_words.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pairnet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const TextKind kind : {TextKind::kPlain, TextKind::kMarkdown}) {
    std::size_t previousEnd = 0;
    const std::vector<ProseWord> words = proseWordsOf(text, kind);
    std::size_t pieced = 0;
    for (const TextPiece& piece : prosePiecesOf(text, kind, 5)) {
      forEachProseWord(text, piece, [&](const ProseWord& word) {
        FUZZ_CHECK(pieced < words.size() && words[pieced].start == word.start &&
                   words[pieced].length == word.length && words[pieced].wholeStart == word.wholeStart &&
                   words[pieced].wholeLength == word.wholeLength);
        ++pieced;
      });
    }
    FUZZ_CHECK(pieced == words.size());
    for (const ProseWord& word : words) {
      FUZZ_CHECK(word.length > 0);
      FUZZ_CHECK(word.start >= previousEnd);
      FUZZ_CHECK(word.start <= text.size() && word.length <= text.size() - word.start);
      previousEnd = word.start + word.length;
      FUZZ_CHECK(word.wholeStart <= word.start && word.wholeLength <= text.size() - word.wholeStart);
      FUZZ_CHECK(previousEnd <= word.wholeStart + word.wholeLength);
      // A part of an identifier is itself one word of the rule.
      const std::string_view piece = text.substr(word.start, word.length);
      const auto spans = wordSpansOf(piece);
      FUZZ_CHECK(spans.size() == 1 && spans[0].start == 0 && spans[0].length == piece.size());
    }
  }
  return 0;
}
