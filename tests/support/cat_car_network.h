// The network learnt from the training text "cat*car*", as a network file,
// and what the program writes for a few words on it.  Shared by the
// whole-program tests of the two use modes.
#pragma once

namespace pairnet::testing_support {

inline constexpr const char* kCatCarNetwork =
    "Nodes: 13\n"
    "* 1\n*c 2\na 1\nar 2\nat 2\nc 1\nca 2\ncar 3\ncat 3\nr 1\nr* 2\nt 1\nt* 2\n"
    "Links: 11\n"
    "* 0.0975 c\n* 0.0975 ca\n"
    "a 0.05 r\na 0.05 r*\na 0.05 t\na 0.05 t*\n"
    "c 0.0975 a\nc 0.05 ar\nc 0.05 at\n"
    "r 0.05 *\nt 0.05 *\n"
    "Family: 16 end\n"
    "*c 3car 0.25\n*c 3cat 0.25\n"
    "3car *c 0.2\n3car ar 0.2\n3car ca 0.2\n3car r* 0.2\n"
    "3cat *c 0.2\n3cat at 0.2\n3cat ca 0.2\n3cat t* 0.2\n"
    "ar 3car 0.25\nat 3cat 0.25\nca 3car 0.25\nca 3cat 0.25\nr* 3car 0.25\nt* 3cat 0.25\n";

inline constexpr const char* kCatCarLoadReport =
    "Loading Nodes:\nLoading Links:\nLoading Family:\nDone Loading.\n"
    "\nNodes: 13\nLinks: 11\nFamily: 16\nWords: 2\n";

inline constexpr const char* kModePrompt =
    "Enter 1 to create, 2 to use in command line, 3 to use with file.\n";

// The correction search's output for single words on this network.

// Every pair confirmed: resolved at once.
inline constexpr const char* kResolveCat =
    "...\nRecognized: *c * ca c at a t* t * \n\n"
    "cat 100%  car 50%  \n"
    "Certainty: 150\n";

// "o" is unknown; *c and t* are confirmed: exactly 75, resolved at once.
inline constexpr const char* kResolveCot =
    "...\nRecognized: *c * c o t t* * \n\n"
    "cat 50%  car 25%  \n"
    "Certainty: 75\n";

// Two rounds of predictions: the first new word loses the t and rates worse
// (40 against 65), the search goes on from it, and the gap c, a proposes at,
// which gives cat.
inline constexpr const char* kResolveCt =
    "..\nRecognized: *c * c t t* * \n\n"
    "cat 50%  car 25%  \n"
    "Certainty: 65\n"
    ".\n\nPredictions: * c ca \n\n"
    "New Word: * c a * \n"
    "..\nRecognized: *c * ca c a * \n\n"
    "cat 50%  car 50%  \n"
    "Certainty: 40\n"
    ".\n\nPredictions: c a at c a ar \n\n"
    "New Word: * c a t * \n"
    "...\nRecognized: *c * ca c at a t* t * \n\n"
    "cat 100%  car 50%  \n"
    "Certainty: 140\n";

// No pair confirmed: an empty ranking, no proposals, the answer "^".
inline constexpr const char* kResolveAbcBar =
    "....\nRecognized: * a b c | * \n\n"
    "\n"
    "Certainty: 0\n"
    "\n\nPredictions: \n\n";

}  // namespace pairnet::testing_support
