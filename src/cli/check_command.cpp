/*
 * Checks the words of the files the command line names and reports the unknown ones, replacing
 * some of them when a threshold is given. runCheck opens the network, reads the personal words,
 * walks the paths and then works file by file: contentOf loads the bytes, checkText turns findings
 * into report lines and replacements, and the replacements go to disk or standard output. One
 * UnknownWords serves the whole run, so suggestions found for one file are reused in the next.
 * With options.fix set, the files are read twice, because whether a word may change depends on its
 * count over the whole run.
 */
#include "cli/check_command.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "cli/binary_content.h"
#include "cli/check_fix.h"
#include "cli/check_words.h"
#include "cli/errors.h"
#include "cli/file_walk.h"
#include "cli/open_network.h"
#include "cli/word_run.h"
#include "text/line_columns.h"
#include "text/prose_words.h"

namespace pairnet::cli {
namespace {

std::optional<std::string> contentOf(const WalkedFile& file, std::istream& in) {
  std::ostringstream bytes;
  if (file.standardInput) {
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
  }
  // Binary mode leaves line ends untranslated, so offsets in the string are offsets in the file
  // and a rewrite keeps the line ends.
  std::ifstream stream(file.path, std::ios::binary);
  if (!stream) return std::nullopt;
  std::string content;
  stream.seekg(0, std::ios::end);
  const std::streamoff size = stream.tellg();
  stream.seekg(0, std::ios::beg);
  // A file whose size cannot be told (a pipe named on the command line)
  // is read to its end.
  if (size > 0) {
    content.resize(static_cast<std::size_t>(size));
    stream.read(content.data(), size);
    // Fewer bytes than the size just measured count as a failed read, so a half-read text is
    // neither checked nor written back.
    if (stream.gcount() != size) return std::nullopt;
    return content;
  }
  // An empty file (size 0) comes here as well as one whose tellg gave -1. The failed seeks may
  // have set the fail bit, which is cleared before reading on.
  stream.clear();
  bytes << stream.rdbuf();
  if (stream.bad()) return std::nullopt;
  return std::move(bytes).str();
}

// Standard input has no file name to tell a kind from, so it is read as plain text.
TextKind kindOf(const WalkedFile& file) {
  return file.standardInput ? TextKind::kPlain : textKindOf(file.path);
}

struct FileResult {
  std::string report;
  std::size_t findings = 0;
  std::vector<Replacement> replacements;
};

// How often each unknown word, spelt exactly so, stands in the run's files.
using TimesMet = std::unordered_map<std::string, std::size_t>;

FileResult checkText(std::string_view name, std::string_view text, TextKind kind, UnknownWords& unknownWords,
                     const CheckOptions& options, const TimesMet& timesMet) {
  FileResult result;
  LineColumns places(text);
  for (const UnknownWord& unknown : unknownWords.of(text, kind)) {
    const std::string_view word = text.substr(unknown.start, unknown.length);
    ++result.findings;
    const LineColumn place = places.at(unknown.start);
    FixOutcome fix;
    if (options.fix) {
      fix.fixing = true;
      const auto met = timesMet.find(std::string(word));
      // A word the first pass did not count is taken as met once. With a limit of 3, a count of 2
      // still lets the word change and a count of 3 does not.
      if (mayChange(unknown.part, met == timesMet.end() ? 1 : met->second)) {
        fix.replacement = fixFor(word, *unknown.suggestions, *options.fix);
      }
      // UnknownWords gives its findings in text order, so the replacements are in the order
      // withReplacements needs.
      if (fix.replacement) result.replacements.push_back({unknown.start, unknown.length, *fix.replacement});
    }
    result.report += findingLine(options.format, name, {place.line, place.column, word, unknown.suggestions}, fix);
  }
  return result;
}

}  // namespace

int runCheck(const CheckOptions& options, Io io) {
  const std::optional<Lexicon> lexicon =
      locateAndOpenLexicon(options.network, io.environment, io.err, !options.noCache);
  if (!lexicon) return kFileFailure;
  // The command line checked the layout's name.
  const SuggesterOptions suggesterOptions{keyboardNamed(options.keyboard).value_or(Keyboard::kQwerty)};
  UnknownWords unknownWords(*lexicon, options.personal,
                            threadsOrCores(options.threads), suggesterOptions);
  // This comes before the first call of of(), whose suggestions are kept for the run; a list that
  // cannot be read ends the run before any file is opened.
  if (const Status read = unknownWords.readPersonalWords(); !read) {
    complain(io.err, read);
    return kFileFailure;
  }

  const Walk walk = walkPaths(options.paths.empty() ? std::vector<std::string>{"-"} : options.paths,
                              WalkOptions{options.hidden, !options.noIgnore, options.exclude});
  int status = kSuccess;
  for (const std::string& problem : walk.problems) {
    complain(io.err, problem);
    status = kFileFailure;
  }
  // Under --fix, a first pass counts how often each unknown word stands in
  // the files (check_fix.h); standard input, read once, is kept for the
  // second.  Its suggestions are kept too (UnknownWords), so the second
  // pass costs only the reading again.
  TimesMet timesMet;
  std::optional<std::string> standardInput;
  if (options.fix) {
    for (const WalkedFile& file : walk.files) {
      std::optional<std::string> content = contentOf(file, io.in);
      // A file that cannot be read gets no message here, since the loop below tries it again and
      // complains then.
      if (!content || looksBinary(*content)) continue;
      for (const UnknownWord& unknown : unknownWords.of(*content, kindOf(file))) {
        ++timesMet[content->substr(unknown.start, unknown.length)];
      }
      if (file.standardInput) standardInput = std::move(content);
    }
  }
  for (const WalkedFile& file : walk.files) {
    const std::optional<std::string> content =
        file.standardInput && standardInput ? std::move(standardInput) : contentOf(file, io.in);
    if (!content) {
      complain(io.err, file.path + std::string(msg::kStatusCannotRead));
      status = kFileFailure;
      continue;
    }
    const bool binary = looksBinary(*content);
    FileResult result;
    if (!binary) {
      result = checkText(file.path, *content, kindOf(file), unknownWords, options, timesMet);
    }
    // A finding sets the failure status even when it was replaced, and no later file sets it back
    // to success.
    if (result.findings > 0) status = kFileFailure;
    if (file.standardInput && options.fix) {
      // Standard output carries the text; the report goes beside it.
      io.out << withReplacements(*content, result.replacements);
      io.err << result.report;
      continue;
    }
    io.out << result.report;
    if (!result.replacements.empty()) {
      if (const Status replaced = replaceFile(file.path, withReplacements(*content, result.replacements)); !replaced) {
        complain(io.err, replaced);
        status = kFileFailure;
      }
    }
  }
  // Buffered output may fail only when it is flushed, so the stream's state is tested after this
  // and not before.
  io.out.flush();
  if (!io.out) {
    complain(io.err, msg::kStandardOutputCannotWrite);
    return kFileFailure;
  }
  return status;
}

}  // namespace pairnet::cli
