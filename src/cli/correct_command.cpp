#include "cli/correct_command.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string_view>

#include "cli/explain.h"
#include "cli/open_network.h"
#include "cli/word_run.h"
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
  return threadsOrCores(options.threads);
}

}  // namespace

int runCorrect(const CorrectOptions& options, Io io) {
  LoadReport report;
  const std::optional<Network> opened =
      locateAndOpenNetwork(options.network, io.environment, io.err, &report, !options.noCache);
  if (!opened) return kFileFailure;
  const Network& network = *opened;

  std::function<std::string(Corrector&, const std::string&)> task;
  if (options.transcript) {
    io.out << loadReportText(report);
    task = transcriptOf;
  } else if (options.explain) {
    task = [](Corrector& corrector, const std::string& word) { return explanationOf(corrector, word); };
  } else {
    task = [format = options.format](Corrector& corrector, const std::string& word) {
      return correctionLine(format, word, corrector.correct(word));
    };
  }
  const auto makeWorker = [&network, &task]() -> Worker {
    auto corrector = std::make_shared<Corrector>(network);
    return [corrector, &task](const std::string& word) { return task(*corrector, word); };
  };
  const std::string_view after = options.transcript ? msg::kDone : std::string_view();
  return writeEachWordInOrder(options, threadsFor(options, network), makeWorker, after, io);
}

}  // namespace pairnet::cli
