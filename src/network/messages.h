// Every text the program shows a user or writes as a fixed part of a file,
// in one place.  They are reproduced byte for byte; several end in a blank on
// purpose because a value follows them on the same line.
#pragma once

#include <string_view>

namespace pairnet::msg {

// File names, all in the working directory.
inline constexpr const char* kTrainingFile = "Text.txt";
inline constexpr const char* kNetworkFile = "Network.txt";
inline constexpr const char* kBatchInputFile = "2bRecognized.txt";
inline constexpr const char* kBatchOutputFile = "Recognized.txt";

// Menu.
inline constexpr std::string_view kModePrompt =
    "Enter 1 to create, 2 to use in command line, 3 to use with file.\n";

// File failures.
inline constexpr std::string_view kCannotOpenInput = "Cannot open input file.\n";
inline constexpr std::string_view kCannotOpenOutput = "Cannot open output file.\n";
inline constexpr std::string_view kCannotWriteOutput = "Cannot write output file.\n";

// Mode 1.
inline constexpr std::string_view kWorking = "Working";
inline constexpr std::string_view kDot = ".";
inline constexpr std::string_view kReadingDone = "||";
inline constexpr std::string_view kWorked = "Yes! Yes! I worked!\n";
inline constexpr std::string_view kLeftOut = "Left out: ";

// Section names: count lines on the console and headers in the network file.
inline constexpr std::string_view kNodesLabel = "Nodes: ";
inline constexpr std::string_view kLinksLabel = "Links: ";
inline constexpr std::string_view kFamilyLabel = "Family: ";
inline constexpr std::string_view kWordsLabel = "Words: ";
inline constexpr std::string_view kFamilyHeaderEnd = " end";
inline constexpr std::string_view kLinksMarker = "Links:";
inline constexpr std::string_view kFamilyMarker = "Family:";

// Load report.
inline constexpr std::string_view kLoading = "Loading ";
inline constexpr std::string_view kDoneLoading = "Done Loading.";
// "Network.txt is damaged at line N: " + what the loader expected there.
inline constexpr std::string_view kDamagedAtLine = "Network.txt is damaged at line ";
inline constexpr std::string_view kDamagedAfterLine = ": ";
// What the loader expected where a damaged file went wrong.
inline constexpr std::string_view kExpectSectionName = "expected the name of the node section";
inline constexpr std::string_view kExpectNodeCount = "expected the node count";
inline constexpr std::string_view kExpectNodeOrLinks = "expected a node record or \"Links:\"";
inline constexpr std::string_view kExpectNodeKind = "expected a whole number as node kind";
inline constexpr std::string_view kExpectLinkCount = "expected the link count";
inline constexpr std::string_view kExpectLinkOrFamily = "expected a link record or \"Family:\"";
inline constexpr std::string_view kExpectLinkWeight = "expected a number as link weight";
inline constexpr std::string_view kExpectLinkTarget = "expected the text a link leads to";
inline constexpr std::string_view kExpectFamilyCount = "expected the family count";
inline constexpr std::string_view kExpectFamilyCountEnd = "expected the word after the family count";
inline constexpr std::string_view kExpectFamilyTarget = "expected the second text of a family";
inline constexpr std::string_view kExpectFamilyWeight = "expected a number as family weight";

// Recognition, rating and prediction.
inline constexpr std::string_view kRecognized = "Recognized: ";
inline constexpr std::string_view kPercentSeparator = "%  ";
inline constexpr std::string_view kCertainty = "Certainty: ";
inline constexpr std::string_view kPredictions = "Predictions: ";
inline constexpr std::string_view kNewWord = "New Word: ";
inline constexpr std::string_view kUnresolved = "^";

// Front ends.
inline constexpr std::string_view kWordPrompt = "Please enter a word (| to exit):\n";
inline constexpr std::string_view kAnswer = "Answer: ";
inline constexpr std::string_view kCurrentWord = "Current Word: ";
inline constexpr std::string_view kWordAnswerSeparator = " : ";
inline constexpr std::string_view kDone = "Done!\n";

// Library statuses: a file name, then one of these.
inline constexpr std::string_view kStatusCannotOpenForReading = ": cannot open for reading";
inline constexpr std::string_view kStatusCannotOpenForWriting = ": cannot open for writing";
inline constexpr std::string_view kStatusCannotWrite = ": cannot write (disk full or file system error)";
inline constexpr std::string_view kStatusDamagedAtLine = ": damaged at line ";
inline constexpr std::string_view kStatusCannotRead = ": cannot read";
inline constexpr std::string_view kStatusStream = "stream";
inline constexpr std::string_view kCompiledDamaged = ": not a whole compiled network file (truncated or damaged)";
inline constexpr std::string_view kCompiledOtherVersion = ": compiled network file of another version";
// The notice when a compiled file is found unusable: "<file>" + why + what
// was done.
inline constexpr std::string_view kCompiledDamagedNotice = ": damaged or truncated";
inline constexpr std::string_view kCompiledOtherVersionNotice = ": written by another version";
inline constexpr std::string_view kCompiledRebuilt = "; rebuilt as ";
inline constexpr std::string_view kCompiledReadInstead = "; read ";
// The summary of `pairnet compile`: "<file>: compiled from <network>".
inline constexpr std::string_view kCompiledFrom = ": compiled from ";

// The command line.
inline constexpr std::string_view kProgramPrefix = "pairnet: ";
inline constexpr std::string_view kStandardOutputCannotWrite = "standard output: cannot write";
inline constexpr std::string_view kSeeHelp = "Run with --help for more information.\n";
inline constexpr std::string_view kUnknownCommand = "unknown command: ";
// After the status of a side file of word counts that could not be used.
inline constexpr std::string_view kCountsLeftAside = "; suggestions go on without word counts";
// The summary of `pairnet learn`: "<file>: N nodes, N links, N families, N left out".
inline constexpr std::string_view kLearntNodes = " nodes, ";
inline constexpr std::string_view kLearntLinks = " links, ";
inline constexpr std::string_view kLearntFamilies = " families, ";
inline constexpr std::string_view kLearntLeftOut = " left out";

// Finding the network (cli/network_location.h).  When none is found:
//   no network found; looked for, in order:
//     Network.txt in the current folder
//     /home/me/.local/share/pairnet/Network.txt
//     /usr/local/share/pairnet/Network.txt
//   name one with -n NETWORK (-d for -a) or $PAIRNET_NETWORK, or learn one from a word list:
//     mkdir -p /home/me/.local/share/pairnet && pairnet learn --words /usr/share/dict/words -o /home/me/...
inline constexpr std::string_view kNoNetworkFound = "no network found; looked for, in order:\n";
inline constexpr std::string_view kNoNetworkPlaceIndent = "  ";
inline constexpr std::string_view kNoNetworkHere = "Network.txt in the current folder";
inline constexpr std::string_view kNoNetworkHowToGetOne =
    "name one with -n NETWORK (-d for -a) or $PAIRNET_NETWORK, or learn one from a word list:\n";
inline constexpr std::string_view kNoNetworkMakeFolder = "mkdir -p ";
inline constexpr std::string_view kNoNetworkAnd = " && ";
inline constexpr std::string_view kNoNetworkLearnCommand = "pairnet learn --words /usr/share/dict/words -o ";
// The help of -n NETWORK.
inline constexpr const char* kNetworkOptionHelp =
    "The network file (default: $PAIRNET_NETWORK, else Network.txt here, in ~/.local/share/pairnet or installed)";

// The ispell pipe mode (`pairnet -a`).
// The version line: "@(#) International Ispell Version 3.1.20 (but really
// pairnet 0.2)".  Editors read the first version number in it (ispell.el
// asks for 3.1.12 or later) and take the program for a plain ispell, which
// needs no dictionary list from it.
inline constexpr std::string_view kIspellBanner = "@(#) International Ispell Version 3.1.20 (but really pairnet ";
inline constexpr std::string_view kIspellBannerEnd = ")";
// "pairnet: -a: unknown option -x".
inline constexpr std::string_view kIspellUnknownOption = "-a: unknown option ";
// "pairnet: -a: option -d needs a value".
inline constexpr std::string_view kIspellOptionNeedsValue = "-a: option ";
inline constexpr std::string_view kIspellNeedsValueEnd = " needs a value";
// "pairnet: --encoding=latin1: the pipe mode reads and writes UTF-8 only".
inline constexpr std::string_view kIspellOnlyUtf8 = ": the pipe mode reads and writes UTF-8 only";
// "pairnet: --keyboard=dvorak: the layouts are qwerty, qwertz and azerty".
inline constexpr std::string_view kUnknownKeyboard = ": the layouts are qwerty, qwertz and azerty";
// The line of `pairnet --help` on the pipe mode.
inline constexpr std::string_view kIspellHelp =
    "pairnet -a [-d NETWORK] [-p FILE] [--keyboard=LAYOUT] [--no-cache]: speak the ispell pipe protocol on\n"
    "standard input and output, for editors (Emacs's ispell-program-name); ispell's options -m -B -C -S -W N\n"
    "--encoding=utf-8 are taken; LAYOUT is qwerty (the default), qwertz or azerty, the keyboard whose\n"
    "neighbouring keys slip.";

}  // namespace pairnet::msg
