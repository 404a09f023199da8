/*
 * Loads the lexicon once and lets the word run share it among its workers, each turning a word
 * into one finished output line.
 */
#include "cli/suggest_command.h"

#include <memory>

#include "cli/open_network.h"
#include "cli/suggestion_format.h"
#include "cli/word_run.h"
#include "pairnet/pairnet.h"

namespace pairnet::cli {

int runSuggest(const SuggestOptions& options, Io io) {
  const std::optional<Lexicon> opened =
      locateAndOpenLexicon(options.network, io.environment, io.err, !options.noCache);
  // The reason has already been written to the error stream.
  if (!opened) return kFileFailure;
  const Lexicon& lexicon = *opened;
  // The command line checked the name.
  const SuggesterOptions suggesterOptions{keyboardNamed(options.keyboard).value_or(Keyboard::kQwerty)};
  const auto makeWorker = [&]() -> Worker {
    // Made inside the factory, so each worker has a Suggester of its own, while the lexicon is
    // shared by reference and outlives the run.
    auto suggester = std::make_shared<Suggester>(lexicon, suggesterOptions);
    return [suggester, &options](const std::string& word) {
      return suggestionLine(options.format, word, suggester->suggest(word, options.top));
    };
  };
  return writeEachWordInOrder(options, threadsOrCores(options.threads), makeWorker, {}, io);
}

}  // namespace pairnet::cli
