// The keys around each key of a layout, for the slips of a finger that
// lands beside the key it meant.
//
// The keys are those of one physical keyboard, each key touching those
// beside it, above and below it; a layout says which letter each key
// carries.  QWERTY is the US layout, letters alone.  QWERTZ swaps Y and Z
// and has Ü, Ö, Ä and ß where QWERTY has punctuation; AZERTY swaps A with
// Q and Z with W, moves M up beside L, has ù beside it and é, è, ç and à on
// its digit row.  Built once per layout and only read afterwards.
#pragma once

#include <string_view>

#include "pairnet/keyboard.h"
#include "suggestion/letters.h"

namespace pairnet {

// The letters on the keys around `c`'s key (case aside), in lower case, as
// UTF-8; empty for a letter the layout has no key for.
std::string_view keysAround(Keyboard keyboard, Letter c);

// Whether `a` and `b` are on neighbouring keys (case aside).
bool neighbourKeys(Keyboard keyboard, Letter a, Letter b);

}  // namespace pairnet
