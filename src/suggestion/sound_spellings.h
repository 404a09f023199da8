// The letters people write for others when they spell a word by how it
// sounds, one table per language (pairnet/spelling_language.h): ph for f, k
// for c, shun for tion in English; o for eau, er for é, in for ain in
// French; i for ie, t for a final d, e for ä in German.
//
// Each rule replaces a spelling of the intended word (case aside) by the one
// typed, with the chance that a writer spelling by sound makes that change
// where the intended word offers it, anywhere in the word, at its end only
// (a silent final letter, a verb's ending) or at its start only (a silent
// h).  The chances are set by hand in the order studies of spelling errors
// report, never fitted on a list of real misspellings:
//   English  the vowel of an unstressed ending (able/ible, ance/ence,
//            ant/ent, er/or/ar) and a double or single consonant most often,
//            the several spellings of one consonant sound (c, k, ck, ch, qu;
//            s, c, sc, ss; f, ph) next, whole endings heard alike
//            (tion/sion/shun) and silent letters less often;
//   French   the spellings of one sound most often: é, er, ez, ai, ais, ait
//            at a word's end, o, au, eau, an, en, am, em, in, ain, ein, and
//            the silent final letters (a plural s, t, d, x, e, the ent of a
//            verb); è, ê, ai, ei inside, ç, ss, c, s, qu, k, c, gn/ni,
//            ill/y, a silent first h and ph/f less often;
//   German   ie/i, ä/e, äu/eu, a final d or t, g or k, b or p, the long
//            vowel doubled or followed by h (aa, ah, ee, eh, oh, uh) and
//            the final ig/ich most often; dt/t, ai/ei, v/f/w, ss/ß/s, tz/z,
//            ck/k, th/t, chs/x less often.
// A rule whose intended side holds only plain letters would also fire on an
// English word: that is why each language has a table of its own and
// English keeps the one it had.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "pairnet/spelling_language.h"

namespace pairnet {

// Where in the word a rule applies: its intended spelling (and the typed
// one) at the word's start or end, or anywhere.
enum class SoundPlace : std::uint8_t { kAnywhere, kStart, kEnd };

// Whether a rule's spelling from `begin` to `end` of a word of `size`
// letters stands where the rule applies.
inline bool placeFits(SoundPlace place, std::size_t begin, std::size_t end, std::size_t size) {
  switch (place) {
    case SoundPlace::kStart: return begin == 0;
    case SoundPlace::kEnd: return end == size;
    default: return true;
  }
}

struct SoundSpelling {
  std::u32string_view intended;
  std::u32string_view typed;
  double chance;
  SoundPlace place = SoundPlace::kAnywhere;
};

// The rules of `language`; kFromWords is taken for English.
std::span<const SoundSpelling> soundSpellings(SpellingLanguage language = SpellingLanguage::kEnglish);

}  // namespace pairnet
