// The first suggestion for each of some typed words, from one Suggester or
// from Suggesters sharing one Lexicon on several threads at once: what the
// tests of the indexes a Lexicon builds once and shares compare.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "pairnet/suggester.h"

namespace pairnet::testing_support {

// The first suggestion for each of `typed` (each must get one).
std::vector<std::string> firstSuggestions(Suggester& suggester, const std::vector<std::string>& typed);

// The same from `threads` Suggesters of `lexicon`, each on a thread of its
// own, all started before any is waited for.
std::vector<std::vector<std::string>> firstSuggestionsOnThreads(const Lexicon& lexicon,
                                                                const SuggesterOptions& options,
                                                                const std::vector<std::string>& typed,
                                                                std::size_t threads);

}  // namespace pairnet::testing_support
