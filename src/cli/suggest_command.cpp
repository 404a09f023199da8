#include "cli/suggest_command.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <thread>

#include "cli/errors.h"
#include "cli/ordered_work.h"
#include "cli/progress.h"
#include "cli/suggestion_format.h"
#include "cli/word_source.h"
#include "network/messages.h"
#include "pairnet/pairnet.h"

namespace pairnet::cli {

int runSuggest(const SuggestOptions& options, Io io) {
  LoadReport report;
  const Network network = Network::load(options.network, &report);
  if (!report.status) {
    complain(io.err, report.status);
    return kFileFailure;
  }
  const Lexicon lexicon(network);
  WordSource words = options.words.empty()
                         ? WordSource::ofFiles(options.files.empty() ? std::vector<std::string>{"-"} : options.files,
                                               io.in)
                         : WordSource::ofWords(options.words);
  const unsigned threads =
      options.threads > 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
  const auto makeWorker = [&]() -> Worker {
    auto suggester = std::make_shared<Suggester>(lexicon);
    return [suggester, &options](const std::string& word) {
      return suggestionLine(options.format, word, suggester->suggest(word, options.top));
    };
  };

  // Untied for the run, as `pairnet correct` does: each line is flushed by
  // the thread that writes it, not by the reading thread.
  std::ostream* const tied = io.in.tie(nullptr);
  Progress progress(io.err, io.errIsTerminal && !options.quiet, "words");
  workInOrder(
      threads, [&] { return words.next(); }, makeWorker, [&](const std::string& text) { io.out << text; },
      [&](std::size_t done) {
        io.out.flush();
        progress.update(done, words.bytesRead(), words.bytesTotal());
      });
  io.in.tie(tied);
  progress.finish();
  io.out.flush();
  if (!words.status()) {
    complain(io.err, words.status());
    return kFileFailure;
  }
  if (!io.out) {
    complain(io.err, msg::kStandardOutputCannotWrite);
    return kFileFailure;
  }
  return kSuccess;
}

}  // namespace pairnet::cli
