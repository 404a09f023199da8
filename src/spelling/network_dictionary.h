// The words of a network and of the user's personal word list
// (spelling/personal_words.h), with the network's suggestions.  One per
// caller, like the Suggester it holds; it prints nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pairnet/network.h"
#include "pairnet/suggester.h"
#include "spelling/spelling_dictionary.h"

namespace pairnet {

class NetworkDictionary : public SpellingDictionary {
 public:
  // The words of `network`; personal words are kept in `personal` when one
  // is given, otherwise they last for the session only.
  NetworkDictionary(const Network& network, std::optional<std::filesystem::path> personal,
                    const SuggesterOptions& options = {});
  // The words of `lexicon` (a network's, weighed by word counts or not),
  // which several dictionaries (one per thread) may share.
  NetworkDictionary(Lexicon lexicon, std::optional<std::filesystem::path> personal,
                    const SuggesterOptions& options = {});

  // Makes the words of the personal word list known; a list that does not
  // exist yet holds none.
  Status readPersonalWords();

  bool knows(std::string_view word) const override { return suggester_.knows(word); }
  std::vector<Suggestion> suggest(std::string_view word, std::size_t top) override;
  void add(std::string_view word, bool personal) override;
  Status save() override;

 private:
  Suggester suggester_;
  std::optional<std::filesystem::path> personal_;
  std::vector<std::string> unsaved_;
};

}  // namespace pairnet
