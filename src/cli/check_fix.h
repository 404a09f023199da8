// `pairnet check --fix`: which findings it changes and how the text is
// rewritten.
//
// A finding is changed when its best suggestion's confidence reaches the
// threshold, unless the run met the word, spelt exactly so, kTimesTakenAsMeant
// times or more, or it is a part of an identifier (renaming one breaks the
// code that uses it); the new word takes the typed word's case ("Teh": "The",
// "TEH": "THE").
//
// The confidence says how likely the suggestion is meant if the word is a
// slip.  A word the network lacks (a name, a term, a keyword of a language)
// is no slip, and in a repository such words outnumber the slips: they come
// again and again, spelt the same way each time, where a slip of the hand
// seldom does.  Without the rule, `check --fix .` in this program's own
// repository rewrote "namespace" as "namesake" 920 times and "struct" as
// "strict" 284 times.  A repeated word is still reported, with its
// suggestion, for the writer to fix or to add to the personal word list.
//
// Every byte outside the changed words stays as it was, line ends and
// invalid UTF-8 included, and a file is replaced only when the whole new
// text is written (netfile/replacing_file.h), keeping its permission bits.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pairnet/status.h"
#include "pairnet/suggester.h"

namespace pairnet::cli {

inline constexpr double kDefaultFixThreshold = 0.9;

inline constexpr std::size_t kTimesTakenAsMeant = 3;

// Whether a finding may be changed at all: it is no part of an identifier
// and the run met it fewer than kTimesTakenAsMeant times.
bool mayChange(bool identifierPart, std::size_t timesMet);

// The word to put in place of `typed`, or nothing when its best suggestion
// is not sure enough.
std::optional<std::string> fixFor(std::string_view typed, const std::vector<Suggestion>& suggestions,
                                  double threshold);

struct Replacement {
  std::size_t start = 0;  // byte offset in the text
  std::size_t length = 0;
  std::string word;
};

// `text` with each replacement made; they come in order and do not overlap.
std::string withReplacements(std::string_view text, const std::vector<Replacement>& replacements);

// Puts `content` in place of the file `path`, whole or not at all.
Status replaceFile(const std::string& path, std::string_view content);

}  // namespace pairnet::cli
