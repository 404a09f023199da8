// Words as a reader sees them, for learning from plain text or word lists
// (`pairnet learn --words`): runs of letters that may hold an apostrophe or
// a hyphen inside ("don't", "well-known").  Punctuation around a word and
// tokens without a letter are dropped: "fox," gives "fox", "\"hello!\""
// gives "hello", "--" and "42" give nothing.  Letters are A-Z, a-z and
// the letters of UTF-8 text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pairnet::cli {

// The words of `text`, in order, repeats included.
std::vector<std::string> wordsOf(std::string_view text);

// A training text of those words: each followed by "*" and a line end.
std::string trainingTextOfWords(std::string_view text);

}  // namespace pairnet::cli
