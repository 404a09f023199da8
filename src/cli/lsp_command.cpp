/*
 * Builds the layers of a language server session, from lexicon through dictionary and spell
 * checker to the server, runs it on the two streams and returns its result as the exit status.
 */
#include "cli/lsp_command.h"

#include "cli/errors.h"
#include "cli/open_network.h"
#include "lsp/server.h"
#include "lsp/spelling_document_checker.h"
#include "spelling/network_dictionary.h"
#include "spelling/spell_checker.h"

namespace pairnet::cli {

int runLsp(const LspOptions& options, Io io) {
  const std::optional<Lexicon> lexicon =
      locateAndOpenLexicon(options.network, io.environment, io.err, !options.noCache);
  if (!lexicon) return kFileFailure;
  // The command line checked the layout's name.
  const SuggesterOptions suggesterOptions{keyboardNamed(options.keyboard).value_or(Keyboard::kQwerty)};
  NetworkDictionary dictionary(*lexicon, options.personal, suggesterOptions);
  // Read before the server exists, so an unreadable list ends the command before any of the input
  // is consumed.
  if (const Status read = dictionary.readPersonalWords(); !read) {
    complain(io.err, read);
    return kFileFailure;
  }
  SpellChecker spelling(dictionary);
  lsp::SpellingDocumentChecker checker(spelling);
  lsp::Server server(checker, {options.personal.has_value(), PAIRNET_VERSION}, io.err);
  return server.run(io.in, io.out);
}

}  // namespace pairnet::cli
