// `pairnet -a`: the ispell pipe protocol (cli/ispell_protocol.h) on standard
// input and output, with the words of a network, for editors that drive
// ispell or aspell through a pipe.
//
// The arguments have ispell's shape, values glued or apart ("-dNETWORK",
// "-d NETWORK"), so that a client's usual command line works unchanged:
//
//   -a              the pipe mode
//   -d NETWORK      the network file (default Network.txt); --master=NETWORK
//   -p FILE         a personal dictionary (spelling/personal_words.h): its
//                   words are known, and "#" appends the words added with
//                   "*" and "&" since the last save.  Without -p those words
//                   last for the session only: nothing is written unasked.
//   --encoding=utf-8, -i utf-8
//                   the only encoding spoken; any other is refused
//   -v, -vv         print the version line and exit (ispell.el asks -vv)
//
// Accepted and of no effect, since they concern ispell's affix files,
// formatters or output it does not have here: -m -B -C -P -S -x -b -M -N -t
// -n -H, -W N, -w CHARS, -T TYPE, -L N, --lang=, --sug-mode=, --dict-dir=,
// and empty arguments.  Anything else is a usage error (exit status 2).
#pragma once

#include <string>
#include <vector>

#include "cli/cli.h"

namespace pairnet::cli {

// Whether the arguments (argv[0] left out) ask for this mode rather than a
// subcommand: "-a" before any subcommand name, or a first "-v" or "-vv".
bool asksForIspell(const std::vector<std::string>& arguments);

// Runs the mode on `arguments` (argv[0] left out): exit status 0 at the end
// of standard input, 1 when the network or personal dictionary cannot be
// read or standard output fails, 2 on a usage error.
int runIspell(const std::vector<std::string>& arguments, Io io);

}  // namespace pairnet::cli
