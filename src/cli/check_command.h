// `pairnet check`: the words of text files, folders or standard input that
// the network does not know, one line each with its place and best
// suggestion (cli/check_report.h), and with --fix the sure ones replaced
// (cli/check_fix.h).
//
// Which files: cli/file_walk.h, leaving out hidden files and folders unless
// --hidden, what .gitignore files leave out unless --no-ignore, and what
// --exclude patterns match; binary files are skipped (cli/binary_content.h).
// Which words: cli/check_words.h.  The network is opened as every suggesting
// command opens it (cli/open_network.h: through its compiled form, unless
// --no-cache).
//
// Standard input ("-", or no path at all) is reported as the file "-".
// With --fix its text, fixed, goes to standard output and the report lines
// to standard error.
//
// Exit status: 0 when no unknown word was found, 1 when one was (fixed or
// not) or a file could not be read or written (the message on standard
// error, the other files still checked), 2 for a wrong command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/check_report.h"
#include "cli/cli.h"

namespace pairnet::cli {

struct CheckOptions {
  std::optional<std::string> network;  // nothing: found as cli/network_location.h says
  std::optional<std::string> personal;
  std::string keyboard = "qwerty";  // the layout whose neighbouring keys slip
  CheckFormat format = CheckFormat::kText;
  std::optional<double> fix;       // the threshold, when fixing
  unsigned threads = 0;            // 0: one per core
  bool noCache = false;            // read the network file, no compiled form
  bool noIgnore = false;           // walk what .gitignore files leave out too
  bool hidden = false;             // walk hidden files and folders too
  std::vector<std::string> exclude;  // .gitignore patterns of what else a walk leaves out
  std::vector<std::string> paths;  // none: standard input
};

int runCheck(const CheckOptions& options, Io io);

}  // namespace pairnet::cli
