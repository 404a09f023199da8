// The network a command works with: opened from the file named (through its
// compiled form unless `useCompiled` is false, see pairnet::OpenOptions), or
// a message on standard error when the file cannot be read or is damaged (a
// command never goes on with an empty network, as the menu does).  A
// compiled file found unusable is told in one line on standard error.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "cli/environment.h"
#include "pairnet/network.h"
#include "pairnet/suggester.h"
#include "pairnet/word_counts.h"

namespace pairnet::cli {

// The network of `file`, or nothing once the failure is reported on `err`.
// `report`, when given, receives what loading found.
std::optional<Network> openNetwork(const std::string& file, std::ostream& err, LoadReport* report = nullptr,
                                   bool useCompiled = true);

// The one-line notice for what opening did with compiled files; empty when
// there is nothing to tell.
std::string compiledNotice(const CompiledReport& compiled, const std::string& networkFile);

// The network of the file `given` on the command line, or when none is
// given of the file found as cli/network_location.h says; nothing once the
// failure, or where it looked in vain, is reported on `err`.
std::optional<Network> locateAndOpenNetwork(const std::optional<std::string>& given, const Environment& environment,
                                            std::ostream& err, LoadReport* report = nullptr,
                                            bool useCompiled = true);

// The word counts kept beside the network file `network` (its side file,
// WordCounts::sideFileOf), or none when there is no such file.  A side file
// that cannot be read or is damaged is reported on `err` and the command
// goes on without counts: suggestions then rank as for a network that has
// none.
WordCounts openWordCounts(const std::string& network, std::ostream& err);

// What every suggesting command (suggest, -a, check, lsp) works with: the
// words of the network found as locateAndOpenNetwork finds it, weighed by
// the word counts beside its file.  Through the compiled form, which holds
// both (built once when missing or stale); with `useCompiled` false, from
// the network file and the side file themselves.  A side file that cannot
// be read is told as openWordCounts tells it, either way.
std::optional<Lexicon> locateAndOpenLexicon(const std::optional<std::string>& given, const Environment& environment,
                                            std::ostream& err, bool useCompiled = true);

}  // namespace pairnet::cli
