#include "cli/learn_command.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cli/errors.h"
#include "cli/progress.h"
#include "text/training_words.h"
#include "netfile/files.h"
#include "network/messages.h"
#include "pairnet/pairnet.h"

namespace pairnet::cli {
namespace {

// The training text of all inputs, one after the other, as mode 1 would
// read them from one file; with `words`, the words of each input each
// followed by "*".
// With `counts`, every word of every input is counted there too.
Status readTexts(const LearnOptions& options, std::istream& standardInput, std::string& text,
                 std::unordered_map<std::string, std::uint64_t>* counts) {
  const std::vector<std::string> names = options.texts.empty() ? std::vector<std::string>{"Text.txt"} : options.texts;
  std::unordered_set<std::string> seen;
  for (const std::string& name : names) {
    std::ifstream file;
    std::istream* in = &standardInput;
    if (name != "-") {
      if (!openForReading(name.c_str(), file)) {
        return Status::error(Status::Code::kCannotOpen, name + std::string(msg::kStatusCannotOpenForReading));
      }
      in = &file;
    }
    std::ostringstream content;
    content << in->rdbuf();
    if (in->bad()) return Status::error(Status::Code::kCannotOpen, name + std::string(msg::kStatusCannotRead));
    // A word repeated in a later input is left out as within one.
    const std::string read = content.str();
    text += options.words ? trainingTextOfWords(read, seen) : read;
    if (counts) {
      for (std::string& word : wordsOf(read)) ++(*counts)[std::move(word)];
    }
  }
  return Status::ok();
}

}  // namespace

int runLearn(const LearnOptions& options, Io io) {
  // The counts come from the frequency list, read first so that a bad one
  // leaves every file as it was, or from the words of the texts.
  std::optional<WordCounts> wordCounts;
  if (!options.frequencies.empty()) {
    Status read;
    wordCounts = WordCounts::loadFrequencies(options.frequencies, &read);
    if (!read) {
      complain(io.err, read);
      return kFileFailure;
    }
  }
  std::unordered_map<std::string, std::uint64_t> textCounts;
  const bool countTexts = options.words && !wordCounts;
  std::string text;
  if (const Status read = readTexts(options, io.in, text, countTexts ? &textCounts : nullptr); !read) {
    complain(io.err, read);
    return kFileFailure;
  }
  if (countTexts) wordCounts = WordCounts(std::vector<std::pair<std::string, std::uint64_t>>(textCounts.begin(), textCounts.end()));
  std::istringstream lines(text);
  Progress progress(io.err, io.errIsTerminal && !options.quiet, "lines");
  std::size_t done = 0;
  const Network network = Network::learn(lines, [&] {
    progress.update(++done, static_cast<std::size_t>(std::max<std::streamoff>(0, lines.tellg())), text.size());
  });
  progress.finish();
  if (const Status saved = network.save(options.output); !saved) {
    complain(io.err, saved);
    return kFileFailure;
  }
  if (wordCounts) {
    if (const Status saved = wordCounts->save(WordCounts::sideFileOf(options.output)); !saved) {
      complain(io.err, saved);
      return kFileFailure;
    }
  }
  // The compiled form beside it, so that the first use starts at once; a
  // device or pipe as the output has no folder of its own to write it to.
  std::error_code error;
  if (std::filesystem::is_regular_file(options.output, error)) {
    if (const Status compiled = network.compile(options.output, Network::compiledBeside(options.output)); !compiled) {
      complain(io.err, compiled);
    }
  }
  const NetworkCounts counts = network.counts();
  io.err << msg::kProgramPrefix << options.output << msg::kDamagedAfterLine << counts.nodes << msg::kLearntNodes
         << counts.links << msg::kLearntLinks << counts.families << msg::kLearntFamilies << counts.leftOut
         << msg::kLearntLeftOut << '\n';
  return kSuccess;
}

}  // namespace pairnet::cli
