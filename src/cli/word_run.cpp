#include "cli/word_run.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <thread>

#include "cli/errors.h"
#include "cli/progress.h"
#include "cli/word_source.h"
#include "network/messages.h"

namespace pairnet::cli {

unsigned threadsOrCores(unsigned requested) {
  return requested > 0 ? requested : std::max(1u, std::thread::hardware_concurrency());
}

int writeEachWordInOrder(const WordRunOptions& options, unsigned threads, const std::function<Worker()>& makeWorker,
                         std::string_view after, Io io) {
  WordSource source =
      options.words.empty()
          ? WordSource::ofFiles(options.files.empty() ? std::vector<std::string>{"-"} : options.files, io.in)
          : WordSource::ofWords(options.words);
  // Reading a stream first flushes the stream tied to it (std::cin is tied
  // to std::cout), here on the reading thread while workers write their
  // lines: untied for the run, each line is flushed by the thread that
  // writes it instead.
  std::ostream* const tied = io.in.tie(nullptr);
  Progress progress(io.err, io.errIsTerminal && !options.quiet, "words");
  workInOrder(
      threads, [&] { return source.next(); }, makeWorker, [&](const std::string& text) { io.out << text; },
      [&](std::size_t done) {
        // Lines reach a pipe as they are done, not when a buffer fills.
        io.out.flush();
        progress.update(done, source.bytesRead(), source.bytesTotal());
      });
  io.in.tie(tied);
  progress.finish();
  io.out << after;
  io.out.flush();
  if (!source.status()) {
    complain(io.err, source.status());
    return kFileFailure;
  }
  if (!io.out) {
    complain(io.err, msg::kStandardOutputCannotWrite);
    return kFileFailure;
  }
  return kSuccess;
}

}  // namespace pairnet::cli
