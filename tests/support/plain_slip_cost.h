// The slip model (suggestion/slip_likelihood.h) in its plainest form: per
// cell of the forward table every fact of both letters is looked up again.
// Slow, kept only to check that slipCost gives the same costs bit for bit.
#pragma once

#include <string_view>

#include "suggestion/letters.h"
#include "suggestion/slip_likelihood.h"
#include "suggestion/typing_cost.h"

namespace pairnet::plain {

double plainSlipLikelihood(LettersView intended, LettersView typed, const SlipOptions& options = {});
EditCost plainSlipCost(LettersView intended, LettersView typed, const SlipOptions& options = {});

}  // namespace pairnet::plain
