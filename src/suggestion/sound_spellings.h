// The letters people write for others when they spell a word by how it
// sounds: ph for f, k for c, shun for tion, ible for able, er for or.
//
// Each rule replaces a spelling of the intended word (case aside) by the one
// typed, with the chance that a writer spelling by sound makes that change
// where the intended word offers it.  The chances are set by hand in the
// order studies of spelling errors report: the vowel of an unstressed
// ending (able/ible, ance/ence, ant/ent, er/or/ar) and a double or single
// consonant most often, the several spellings of one consonant sound (c, k,
// ck, ch, qu; s, c, sc, ss; f, ph) next, whole endings heard alike
// (tion/sion/shun) and silent letters less often.  No list of real
// misspellings was used to set them.
#pragma once

#include <span>
#include <string_view>

namespace pairnet {

struct SoundSpelling {
  std::u32string_view intended;
  std::u32string_view typed;
  double chance;
};

std::span<const SoundSpelling> soundSpellings();

}  // namespace pairnet
