/*
 * Answers from one in-memory suggester, and queues words added as personal until save() appends
 * them to the personal list. The constructors do not load that list; readPersonalWords() must be
 * called for its words to count.
 */
#include "spelling/network_dictionary.h"

#include "spelling/personal_words.h"

namespace pairnet {

NetworkDictionary::NetworkDictionary(const Network& network, std::optional<std::filesystem::path> personal,
                                     const SuggesterOptions& options)
    : NetworkDictionary(Lexicon(network), std::move(personal), options) {}

NetworkDictionary::NetworkDictionary(Lexicon lexicon, std::optional<std::filesystem::path> personal,
                                     const SuggesterOptions& options)
    : suggester_(std::move(lexicon), options), personal_(std::move(personal)) {}

Status NetworkDictionary::readPersonalWords() {
  if (!personal_) return Status::ok();
  std::vector<std::string> words;
  if (Status read = pairnet::readPersonalWords(*personal_, words); !read) return read;
  // Bypasses add(), so words already in the list are not queued and appended again.
  for (const std::string& word : words) suggester_.addWord(word);
  return Status::ok();
}

std::vector<Suggestion> NetworkDictionary::suggest(std::string_view word, std::size_t top) {
  return suggester_.suggest(word, top).words;
}

void NetworkDictionary::add(std::string_view word, bool personal) {
  // The knows() test comes before addWord(), so it judges the word as it stood before this call.
  if (personal && personal_ && !suggester_.knows(word)) unsaved_.emplace_back(word);
  suggester_.addWord(word);
}

Status NetworkDictionary::save() {
  if (!personal_ || unsaved_.empty()) return Status::ok();
  if (Status saved = appendPersonalWords(*personal_, unsaved_); !saved) return saved;
  // Reached only after a successful append; a failed one keeps the queue for the next save().
  unsaved_.clear();
  return Status::ok();
}

}  // namespace pairnet
