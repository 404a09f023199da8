// What typingDistance prices one substitution at, worked out for the pair
// from the layout's keys and the letters' kinds each time it is asked.
// Slow, kept only to check the table the distance reads.
#pragma once

#include "pairnet/keyboard.h"
#include "suggestion/letters.h"
#include "suggestion/typing_cost.h"

namespace pairnet::plain {

EditCost plainSubstitutionCost(Letter intended, Letter typed, Keyboard keyboard);

}  // namespace pairnet::plain
