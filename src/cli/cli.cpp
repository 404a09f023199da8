#include "cli/cli.h"

#include <CLI/CLI.hpp>

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "cli/correct_command.h"
#include "cli/learn_command.h"

namespace pairnet::cli {
namespace {

constexpr const char* kVersion = "pairnet 0.2";

void addLearn(CLI::App& app, LearnOptions& options) {
  CLI::App* learn = app.add_subcommand("learn", "Learn training texts into a network file, as mode 1 does");
  learn->add_option("-o,--output", options.output, "The network file to write (replaced only when whole)")
      ->capture_default_str()
      ->option_text("NETWORK");
  learn->add_flag("--words", options.words,
                  "Learn from plain text or word lists: the words a reader sees, punctuation dropped");
  learn->add_flag("-q,--quiet", options.quiet, "No progress line");
  learn->add_option("TEXT", options.texts, "Training texts, words separated by \"*\" (\"-\": standard input)")
      ->option_text("[TEXT|-]... (default: Text.txt)");
}

void addCorrect(CLI::App& app, CorrectOptions& options) {
  CLI::App* correct = app.add_subcommand(
      "correct", "Answer words as mode 3 does: word, answer, certainty and new words tried, one line each");
  correct->add_option("-n,--network", options.network, "The network file")->capture_default_str();
  correct->add_option("-j,--jobs", options.threads, "Threads to correct on (default: one per core)")
      ->check(CLI::Range(1u, 1024u));
  correct
      ->add_option("--format", options.format, "Output lines as tab-separated values or JSON objects")
      ->transform(CLI::CheckedTransformer(std::map<std::string, Format>{{"tsv", Format::kTsv}, {"json", Format::kJson}},
                                          CLI::ignore_case))
      ->option_text("tsv|json");
  correct->add_option("-f,--file", options.files, "Read the words of FILE (repeatable; \"-\": standard input)")
      ->option_text("FILE");
  auto* transcript = correct->add_flag("--transcript", options.transcript,
                                       "Print mode 3's whole console text instead (rating lines included)");
  auto* explain = correct->add_flag("--explain", options.explain,
                                    "Print a readable account of each word instead: pairs, best words, certainties");
  transcript->excludes(explain);
  correct->add_flag("-q,--quiet", options.quiet, "No progress line");
  correct->add_option("WORD", options.words, "Words to correct (default: the words of standard input)");
}

}  // namespace

int run(int argc, const char* const* argv, Io io) {
  CLI::App app("pairnet: learns a network of letters, letter pairs and words, and corrects words with it.\n"
               "Without arguments it shows the classic menu (modes 1, 2 and 3).",
               "pairnet");
  app.set_version_flag("--version", kVersion);
  app.require_subcommand(1);
  LearnOptions learn;
  CorrectOptions correct;
  addLearn(app, learn);
  addCorrect(app, correct);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Help and version are answers, not errors: exit status 0 on standard
    // output; a usage error is reported on standard error with status 2.
    if (error.get_exit_code() == 0) {
      app.exit(error, io.out, io.err);
      return kSuccess;
    }
    io.err << "pairnet: " << error.what() << "\n";
    io.err << "Run with --help for more information.\n";
    return kUsageError;
  }
  if (app.got_subcommand("learn")) return runLearn(learn, io);
  return runCorrect(correct, io);
}

}  // namespace pairnet::cli
