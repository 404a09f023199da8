// pairnet::SpellingLanguage: whose spellings by sound a suggester weighs.
//
// A writer who spells a word by how it sounds writes the letters their own
// language uses for that sound: ph for f and shun for tion in English, o for
// eau and er for é in French, i for ie and t for a final d in German.  Each
// language has its own table of such spellings (src/suggestion/
// sound_spellings.h); the words of a lexicon tell which one it wants.
#pragma once

namespace pairnet {

enum class SpellingLanguage {
  kFromWords,  // French when many words hold é, è, ç..., German when many hold ä, ö, ü, ß, else English
  kEnglish,
  kFrench,
  kGerman,
};

}  // namespace pairnet
