/*
 * Parses the command line with CLI11 and runs the one command it names. The add functions register
 * options by reference to fields of option structs that live in run, so app.parse fills those
 * structs and they must outlive it. Output formats and the fix threshold are first read as strings
 * and converted after parsing, just before the command starts. Ispell-style arguments leave for
 * their own parser before CLI11 sees them.
 */
#include "cli/cli.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <string_view>

#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "cli/compile_command.h"
#include "cli/correct_command.h"
#include "cli/ispell_command.h"
#include "cli/learn_command.h"
#include "cli/lsp_command.h"
#include "cli/suggest_command.h"
#include "network/messages.h"

namespace pairnet::cli {
namespace {

// The two literals are joined at compile time, so PAIRNET_VERSION has to be defined as a quoted
// string.
constexpr const char* kVersion = "pairnet " PAIRNET_VERSION;

void addLearn(CLI::App& app, LearnOptions& options) {
  CLI::App* learn = app.add_subcommand("learn", "Learn training texts into a network file, as mode 1 does");
  // capture_default_str puts the value the field holds at this moment into the help, so the
  // default is changed in LearnOptions and the help follows.
  learn->add_option("-o,--output", options.output, "The network file to write (replaced only when whole)")
      ->capture_default_str()
      ->option_text("NETWORK");
  learn->add_flag("--words", options.words,
                  "Learn from plain text or word lists: the words a reader sees, punctuation dropped; "
                  "how often each occurs goes to NETWORK.counts");
  learn->add_option("--frequencies", options.frequencies,
                    "Write the counts of FILE (lines \"word count\") to NETWORK.counts instead")
      ->option_text("FILE");
  learn->add_flag("-q,--quiet", options.quiet, "No progress line");
  learn->add_option("TEXT", options.texts, "Training texts, words separated by \"*\" (\"-\": standard input)")
      ->option_text("[TEXT|-]... (default: Text.txt)");
}

void addCompile(CLI::App& app, CompileOptions& options) {
  CLI::App* compile = app.add_subcommand(
      "compile", "Write the compiled form of a network file, which correct, suggest and -a open at once");
  compile->add_option("-n,--network", options.network, "The network file")->capture_default_str();
  compile->add_option("-o,--output", options.output, "The compiled file to write (default: NETWORK.compiled)")
      ->option_text("FILE");
}

// The names of the output formats.  (A CLI::CheckedTransformer would also
// take the enum's numbers, "--format 1", and name them in its message.)
const std::map<std::string, Format> kFormats{{"tsv", Format::kTsv}, {"json", Format::kJson}};

constexpr const char* kNoCacheHelp = "Read the network file itself: no compiled form read or written";

// The options every command over words has, those before its own: the
// network, the threads, the output format and the word files.
struct WordRunFlags {
  // Both pointers belong to the CLI11 command. They are handed back so that callers can declare
  // which of their own options may not stand beside these two.
  CLI::Option* format;
  CLI::Option* files;
};
// The format goes into a separate string, not into options, because the check accepts a name in
// any case and formatNamed turns it into the enum later.
WordRunFlags addWordRunOptions(CLI::App* command, WordRunOptions& options, std::string& format,
                               const char* jobsHelp) {
  command->add_option("-n,--network", options.network, msg::kNetworkOptionHelp)->option_text("NETWORK");
  command->add_option("-j,--jobs", options.threads, jobsHelp)->check(CLI::Range(1u, 1024u));
  command->add_flag("--no-cache", options.noCache, kNoCacheHelp);
  auto* formatOption = command->add_option("--format", format, "Output lines as tab-separated values or JSON objects")
                           ->check(CLI::IsMember({"tsv", "json"}, CLI::ignore_case))
                           ->option_text("tsv|json");
  // One file a -f: a list option would take the words after it for files.
  auto* files = command->add_option("-f,--file", options.files,
                                    "Read the words of FILE (repeatable; \"-\": standard input)")
                    ->allow_extra_args(false)
                    ->option_text("FILE");
  return {formatOption, files};
}

// ...and those after it: quiet, and the words themselves.
void addQuietAndWords(CLI::App* command, WordRunOptions& options, CLI::Option* files, const char* wordsHelp) {
  command->add_flag("-q,--quiet", options.quiet, "No progress line");
  // Words and files together would leave one of them unread.
  command->add_option("WORD", options.words, wordsHelp)->excludes(files);
}

void addCorrect(CLI::App& app, CorrectOptions& options, std::string& format) {
  CLI::App* correct = app.add_subcommand(
      "correct", "Answer words as mode 3 does: word, answer, certainty and new words tried, one line each");
  const WordRunFlags flags =
      addWordRunOptions(correct, options, format, "Threads to correct on (default: one per core)");
  auto* transcript = correct->add_flag("--transcript", options.transcript,
                                       "Print mode 3's whole console text instead (rating lines included)");
  auto* explain = correct->add_flag("--explain", options.explain,
                                    "Print a readable account of each word instead: pairs, best words, certainties");
  // CLI11 records an exclusion on both options, so one call refuses the pair whichever is given
  // first. The same holds for the format exclusions below.
  transcript->excludes(explain);
  // The other outputs have no format to choose.
  flags.format->excludes(transcript);
  flags.format->excludes(explain);
  addQuietAndWords(correct, options, flags.files, "Words to correct (default: the words of standard input)");
}

// Declared ahead because addSuggest uses it before its definition.
void addKeyboard(CLI::App* command, std::string& keyboard);

void addSuggest(CLI::App& app, SuggestOptions& options, std::string& format) {
  CLI::App* suggest = app.add_subcommand(
      "suggest", "For each word: known or not, and the nearest known words with their confidence, one line each");
  const WordRunFlags flags =
      addWordRunOptions(suggest, options, format, "Threads to work on (default: one per core)");
  suggest->add_option("--top", options.top, "Suggestions per word at most")
      ->capture_default_str()
      ->check(CLI::Range(std::size_t{1}, std::size_t{1000}));
  addKeyboard(suggest, options.keyboard);
  addQuietAndWords(suggest, options, flags.files, "Words to look up (default: the words of standard input)");
}

// The typist's keyboard, for every command that suggests words.
void addKeyboard(CLI::App* command, std::string& keyboard) {
  // No ignore_case here, unlike the formats: "QWERTY" is refused. The name reaches the command as
  // typed, and runCheck passes it to keyboardNamed unchanged. A layout added there needs its name
  // in this list too, or the command line will not let it through.
  command->add_option("--keyboard", keyboard,
                      "The typist's keyboard, whose neighbouring keys slip: qwerty (English and most languages),\n"
                      "qwertz (German, central Europe) or azerty (French)")
      ->capture_default_str()
      ->check(CLI::IsMember({"qwerty", "qwertz", "azerty"}));
}

// `pairnet check`; the --fix option is returned, its count telling whether
// it was given.
CLI::Option* addCheck(CLI::App& app, CheckOptions& options, std::string& format, std::string& fix) {
  CLI::App* check = app.add_subcommand(
      "check", "Find the words of text files, folders or standard input that the network does not know");
  check->add_option("-n,--network", options.network, msg::kNetworkOptionHelp)->option_text("NETWORK");
  // The range refuses 0, so CheckOptions::threads is 0 only when the option was not given, which
  // stands for one thread per core.
  check->add_option("-j,--jobs", options.threads, "Threads to check on (default: one per core)")
      ->check(CLI::Range(1u, 1024u));
  check->add_option("-p,--personal", options.personal, "A personal word list: its words are known")
      ->option_text("FILE");
  addKeyboard(check, options.keyboard);
  check->add_flag("--no-cache", options.noCache, kNoCacheHelp);
  check->add_flag("--no-ignore", options.noIgnore, "Check in folders what .gitignore files leave out too");
  check->add_flag("--hidden", options.hidden, "Check in folders hidden files and folders (\".name\") too");
  // One pattern for each --exclude: in "--exclude build src", build is the pattern and src stays a
  // path to check. Without allow_extra_args(false) the list option would take both.
  check->add_option("--exclude", options.exclude,
                    "Leave out of folders what this .gitignore pattern matches (may be given again)")
      ->option_text("PATTERN")
      ->allow_extra_args(false);
  check->add_option("--format", format, "Output lines as FILE:LINE:COLUMN text or JSON objects")
      ->check(CLI::IsMember({"text", "json"}, CLI::ignore_case))
      ->option_text("text|json");
  // A CLI11 validator answers with an empty string to accept a value and with a message to refuse
  // it.
  const CLI::Validator threshold(
      [](std::string& value) -> std::string {
        double p = 0;
        // Written as a negated range so that NaN is refused as well, since every comparison with
        // it is false. 1 passes and 0 does not. Text that is no number fails in lexical_cast
        // first.
        if (!CLI::detail::lexical_cast(value, p) || !(p > 0 && p <= 1)) return "P must be a number in (0,1]: " + value;
        return {};
      },
      "P in (0,1]");
  // A flag with a value after "=" only, so that "--fix FILE" checks FILE.
  // (A flag into a double loses its value in this CLI11: it is read as text.)
  CLI::Option* fixOption =
      check->add_flag("--fix{0.9}", fix,
                      "Replace each word whose best suggestion has a confidence of at least P (default 0.9)")
          ->check(threshold)
          ->option_text("[=P]");
  check->add_option("PATH", options.paths, "Files and folders to check (\"-\" or none: standard input)")
      ->option_text("[PATH...|-]");
  return fixOption;
}

void addLsp(CLI::App& app, LspOptions& options) {
  CLI::App* lsp = app.add_subcommand(
      "lsp", "Serve the language server protocol on standard input and output: editors get the unknown words "
             "of open documents with suggestions as quick fixes");
  lsp->add_option("-n,--network", options.network, msg::kNetworkOptionHelp)->option_text("NETWORK");
  lsp->add_option("-p,--personal", options.personal,
                  "A personal word list: its words are known, and words added from the editor are appended")
      ->option_text("FILE");
  addKeyboard(lsp, options.keyboard);
  lsp->add_flag("--no-cache", options.noCache, kNoCacheHelp);
}

Format formatNamed(std::string name) {
  // The check let any case through: "JSON" names json.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  // at() throws for a name not in the map, and the calls stand outside the try block of run. The
  // names allowed by IsMember in addWordRunOptions must therefore all be keys of kFormats.
  return kFormats.at(name);
}

}  // namespace

// Returns the process's exit status. The arguments are copied from argv + 1 on, so argc must be at
// least 1.
int run(int argc, const char* const* argv, Io io) {
  // The pipe mode has ispell's options ("-dNETWORK" glued), which CLI11
  // would not take: it parses them itself.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (asksForIspell(arguments)) return runIspell(arguments, io);
  CLI::App app("pairnet: learns a network of letters, letter pairs and words, and corrects words with it.\n"
               "Without arguments it shows the classic menu (modes 1, 2 and 3).",
               "pairnet");
  app.set_version_flag("--version", kVersion);
  app.footer(std::string(msg::kIspellHelp));
  // Exactly one command has to be given. The dispatch at the end relies on this when it runs
  // correct without asking for its name.
  app.require_subcommand(1);
  // These structs hold the defaults until parse overwrites the fields whose options were given.
  // One is filled for each command, though only one of them is used.
  LearnOptions learn;
  CompileOptions compile;
  CorrectOptions correct;
  SuggestOptions suggest;
  std::string format = "tsv";
  std::string suggestFormat = "tsv";
  CheckOptions check;
  std::string checkFormat = "text";
  std::string fixThreshold;
  addLearn(app, learn);
  addCompile(app, compile);
  addCorrect(app, correct, format);
  addSuggest(app, suggest, suggestFormat);
  // The option is owned by app. It is kept to ask after parsing whether --fix was given, which the
  // string alone is not used to tell.
  const CLI::Option* fix = addCheck(app, check, checkFormat, fixThreshold);
  LspOptions lsp;
  addLsp(app, lsp);
  // A first argument that is neither an option nor a command would only be
  // called "not expected".
  if (argc > 1 && argv[1][0] != '-' && std::string_view(argv[1]) != "learn" &&
      std::string_view(argv[1]) != "compile" && std::string_view(argv[1]) != "correct" &&
      std::string_view(argv[1]) != "suggest" && std::string_view(argv[1]) != "check" &&
      std::string_view(argv[1]) != "lsp") {
    // The names compared above must include each command registered with app, or a new one is
    // refused here before CLI11 sees it. An empty first argument ends here too, since its first
    // character is not a dash.
    io.err << msg::kProgramPrefix << msg::kUnknownCommand << argv[1] << '\n' << msg::kSeeHelp;
    return kUsageError;
  }
  try {
    // Checks run and the bound variables are filled in this call. CLI11 reports a request for help
    // or the version by throwing as well, so the handler has to tell answers from errors.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Help and version are answers, not errors: exit status 0 on standard
    // output; a usage error is reported on standard error with status 2.
    if (error.get_exit_code() == 0) {
      // exit prints the help or version text to the streams given here instead of the process's
      // own, so a caller of run can capture it.
      app.exit(error, io.out, io.err);
      return kSuccess;
    }
    io.err << msg::kProgramPrefix << error.what() << '\n' << msg::kSeeHelp;
    return kUsageError;
  }
  // At most one of these tests holds, so their order does not matter.
  if (app.got_subcommand("learn")) return runLearn(learn, io);
  if (app.got_subcommand("lsp")) return runLsp(lsp, io);
  if (app.got_subcommand("compile")) return runCompile(compile, io);
  if (app.got_subcommand("suggest")) {
    suggest.format = formatNamed(suggestFormat);
    return runSuggest(suggest, io);
  }
  if (app.got_subcommand("check")) {
    check.format = checkFormat == "json" ? CheckFormat::kJson : CheckFormat::kText;
    // Without --fix the string is empty and std::stod would throw, hence the test of the count.
    // check.fix then stays empty, which runCheck takes as reporting only.
    if (fix->count() > 0) check.fix = std::stod(fixThreshold);
    return runCheck(check, io);
  }
  // Only correct is left at this point. A new command needs its own test above, or it would run as
  // correct with default options.
  correct.format = formatNamed(format);
  return runCorrect(correct, io);
}

}  // namespace pairnet::cli
