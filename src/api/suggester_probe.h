// What the confidence curve saw of a Suggester's last first suggestion, for
// the tool that fits the curve (bench/fit_confidence): fitting on what the
// Suggester itself computes keeps the fit and what users get the same.
// Not part of the library's interface.  Also what a test may ask of the
// work a Suggester has done.
#pragma once

#include "pairnet/suggester.h"
#include "suggestion/confidence.h"

namespace pairnet {

// The last call of suggester.suggest(): its first suggestion's share, cost,
// candidates and context (a default FirstSuggestion when the word was known
// or had no suggestion).  Valid until the next call.
const FirstSuggestion& lastFirstSuggestion(const Suggester& suggester);

// Whether the suggester has built its lexicon's index by sound key, which
// only a typed word without a likely near word asks for
// (sound_key_search.h): so a test can tell that the others do not pay.
bool holdsSoundKeys(const Suggester& suggester);

}  // namespace pairnet
