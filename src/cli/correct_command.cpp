#include "cli/correct_command.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <thread>

#include "cli/errors.h"
#include "cli/ordered_corrections.h"
#include "cli/progress.h"
#include "cli/explain.h"
#include "cli/word_source.h"
#include "frontends/load_report.h"
#include "network/messages.h"
#include "pairnet/pairnet.h"

namespace pairnet::cli {
namespace {

// Mode 3's console text for one word, between its word list's reading and
// its answer file's writing.
std::string transcriptOf(Corrector& corrector, const std::string& word) {
  StringSink sink;
  const Correction c = corrector.correct(word, &sink);
  std::string text = "\n";
  text.append(msg::kCurrentWord).append(word).append("\n").append(sink.text()).append("\n");
  text.append(word).append(msg::kWordAnswerSeparator).append(c.answer).append("\n\n");
  return text;
}

unsigned threadsFor(const CorrectOptions& options, const Network& network) {
  // Scores that carry over from word to word make every answer depend on
  // the words before it: only one corrector, in order, gives mode 3's.
  if (network.scoresCanCarryOver()) return 1;
  if (options.threads > 0) return options.threads;
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

int runCorrect(const CorrectOptions& options, Io io) {
  LoadReport report;
  const Network network = Network::load(options.network, &report);
  if (!report.status) {
    complain(io.err, report.status);
    return kFileFailure;
  }
  WordSource words = options.words.empty()
                         ? WordSource::ofFiles(options.files.empty() ? std::vector<std::string>{"-"} : options.files,
                                               io.in)
                         : WordSource::ofWords(options.words);

  WordTask task;
  if (options.transcript) {
    io.out << loadReportText(report);
    task = transcriptOf;
  } else if (options.explain) {
    task = [](Corrector& corrector, const std::string& word) { return explanationOf(corrector, word); };
  } else {
    const Format format = options.format;
    task = [format](Corrector& corrector, const std::string& word) {
      return correctionLine(format, word, corrector.correct(word));
    };
  }

  // Reading a stream first flushes the stream tied to it (std::cin is tied
  // to std::cout), here on the reading thread while workers write their
  // lines: untied for the run, each line is flushed by the thread that
  // writes it instead.
  std::ostream* const tied = io.in.tie(nullptr);
  Progress progress(io.err, io.errIsTerminal && !options.quiet, "words");
  correctInOrder(
      network, threadsFor(options, network), [&] { return words.next(); }, task,
      [&](const std::string& text) { io.out << text; },
      [&](std::size_t done) {
        // Lines reach a pipe as they are done, not when a buffer fills.
        io.out.flush();
        progress.update(done, words.bytesRead(), words.bytesTotal());
      });
  io.in.tie(tied);
  progress.finish();
  if (options.transcript) io.out << msg::kDone;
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
