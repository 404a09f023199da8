// Which language's spellings by sound suit a lexicon, told by its letters.
//
// A French word list holds é, è, ç... in about one word of three and a German
// one ä, ö, ü or ß in one of five, while an English one holds either in
// fewer than one word of five hundred (a café, a Müller).  So a lexicon is
// French, or German, when at least one word in twenty of an even sample
// holds that language's letters, and more than hold the other's; any other
// lexicon is English.  The sample is at most a few thousand words spread
// over the whole lexicon: the answer costs next to nothing at any size.
#pragma once

#include "pairnet/spelling_language.h"
#include "suggestion/lexicon_index.h"

namespace pairnet {

SpellingLanguage spellingLanguageOf(const LexiconIndex& index);

}  // namespace pairnet
