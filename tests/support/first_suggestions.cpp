/*
 * Collects the top suggestion for each typed word, either from one Suggester or from several
 * threads that each build their own over a shared Lexicon.
 */
#include "support/first_suggestions.h"

#include <thread>

namespace pairnet::testing_support {

std::vector<std::string> firstSuggestions(Suggester& suggester, const std::vector<std::string>& typed) {
  std::vector<std::string> first;
  for (const std::string& word : typed) first.push_back(suggester.suggest(word).words.at(0).word);
  return first;
}

std::vector<std::vector<std::string>> firstSuggestionsOnThreads(const Lexicon& lexicon,
                                                                const SuggesterOptions& options,
                                                                const std::vector<std::string>& typed,
                                                                std::size_t threads) {
  // Sized before any thread starts and not resized afterwards, so each thread's reference to its
  // own slot stays valid and no two threads write the same one.
  std::vector<std::vector<std::string>> answers(threads);
  std::vector<std::thread> running;
  for (std::vector<std::string>& answer : answers) {
    running.emplace_back([&lexicon, &options, &typed, &answer] {
      Suggester suggester(lexicon, options);
      answer = firstSuggestions(suggester, typed);
    });
  }
  for (std::thread& thread : running) thread.join();
  return answers;
}

}  // namespace pairnet::testing_support
