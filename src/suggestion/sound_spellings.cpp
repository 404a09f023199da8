#include "suggestion/sound_spellings.h"

namespace pairnet {
namespace {

// In English: an unstressed vowel's spelling is often wrong, another
// spelling of a consonant sound common, a silent letter or a whole ending
// seldom.  The other languages use the same steps for their own confusions.
constexpr double kOften = 0.08;
constexpr double kCommon = 0.04;
constexpr double kSometimes = 0.02;
constexpr double kSeldom = 0.01;

constexpr SoundPlace kStartOf = SoundPlace::kStart;

// English keeps its rules anywhere in the word (they were measured so), but
// for the silent first letters of kn, wr and ps, which are silent only
// there and as seldom wrong as a first h in French, and a silent final e.
constexpr SoundSpelling kEnglish[] = {
    {U"able", U"ible", kOften}, {U"ible", U"able", kOften},
    {U"ance", U"ence", kOften}, {U"ence", U"ance", kOften},
    {U"ancy", U"ency", kOften}, {U"ency", U"ancy", kOften},
    {U"ant", U"ent", kOften},   {U"ent", U"ant", kOften},
    {U"er", U"or", kCommon},    {U"or", U"er", kCommon},
    {U"er", U"ar", kCommon},    {U"ar", U"er", kCommon},
    {U"or", U"ar", kSometimes}, {U"ar", U"or", kSometimes},
    {U"ph", U"f", kCommon},     {U"f", U"ph", kSometimes},
    {U"c", U"k", kCommon},      {U"k", U"c", kCommon},
    {U"ck", U"k", kCommon},     {U"k", U"ck", kSometimes},
    {U"ck", U"c", kCommon},     {U"c", U"ck", kSometimes},
    {U"ch", U"k", kSometimes},  {U"k", U"ch", kSeldom},
    {U"qu", U"kw", kSometimes}, {U"qu", U"qw", kSeldom},
    {U"c", U"s", kCommon},      {U"s", U"c", kCommon},
    {U"sc", U"s", kCommon},     {U"s", U"sc", kSeldom},
    {U"ss", U"s", kCommon},     {U"s", U"ss", kCommon},
    {U"ss", U"c", kSometimes},  {U"c", U"ss", kSometimes},
    {U"z", U"s", kCommon},      {U"s", U"z", kCommon},
    {U"x", U"ks", kSometimes},  {U"ks", U"x", kSeldom},
    {U"tion", U"sion", kCommon}, {U"sion", U"tion", kCommon},
    {U"tion", U"shun", kSometimes}, {U"sion", U"shun", kSometimes},
    {U"tion", U"shon", kSeldom}, {U"ssion", U"shun", kSometimes},
    {U"cian", U"shun", kSeldom}, {U"ture", U"cher", kSometimes},
    {U"ture", U"chure", kSometimes}, {U"ch", U"tch", kSometimes},
    {U"tch", U"ch", kCommon},   {U"dge", U"j", kSeldom},
    {U"ge", U"j", kSeldom},     {U"g", U"j", kSometimes},
    {U"ie", U"y", kSometimes},  {U"y", U"ie", kSometimes},
    {U"y", U"ey", kSometimes},  {U"ey", U"y", kSometimes},
    {U"ie", U"i", kSometimes},  {U"y", U"i", kCommon},
    {U"i", U"y", kSometimes},   {U"ea", U"ee", kSometimes},
    {U"ee", U"ea", kSometimes}, {U"ou", U"ow", kSeldom},
    {U"ough", U"o", kSeldom},   {U"ough", U"uf", kSeldom},
    {U"igh", U"i", kSometimes}, {U"ght", U"t", kSometimes},
    {U"kn", U"n", kSometimes, kStartOf},  {U"wr", U"r", kSometimes, kStartOf},
    {U"mb", U"m", kSometimes},  {U"gn", U"n", kSometimes},
    {U"ps", U"s", kSeldom, kStartOf},     {U"wh", U"w", kSometimes},
    {U"rh", U"r", kSeldom},     {U"bt", U"t", kSeldom},
    {U"mn", U"m", kSeldom},     {U"stle", U"sel", kSeldom},
    {U"ous", U"us", kSometimes}, {U"ious", U"eous", kSometimes},
    {U"eous", U"ious", kSometimes}, {U"ary", U"ery", kCommon},
    {U"ery", U"ary", kCommon},  {U"ent", U"int", kSeldom},
    // What a writer by ear makes of the letters English keeps from older
    // sounds: a gh heard as f or not at all, a w or a final e not heard, a
    // whole ending spelt as it sounds.  Each is seldom: most writers know
    // these words, and those who do not spell the rest of the word by ear
    // too (sound_keys.h finds them).
    {U"gh", U"f", kSeldom},     {U"ough", U"off", kSeldom},
    {U"ough", U"ow", kSeldom},  {U"ough", U"aw", kSeldom},
    {U"ough", U"u", kSeldom},   {U"ough", U"uff", kSeldom},
    {U"augh", U"af", kSeldom},  {U"augh", U"aw", kSeldom},
    {U"igh", U"y", kSeldom},    {U"ow", U"o", kSeldom},
    {U"cious", U"shus", kSometimes}, {U"tious", U"shus", kSometimes},
    {U"scious", U"shus", kSeldom}, {U"tial", U"shul", kSeldom},
    {U"cial", U"shul", kSeldom}, {U"ture", U"chur", kSeldom},
    {U"sure", U"shur", kSeldom}, {U"ch", U"sh", kSeldom},
    {U"ea", U"e", kSometimes},  {U"dge", U"dj", kSeldom},
    {U"e", U"", kSeldom, SoundPlace::kEnd},
};

constexpr SoundPlace kEnd = SoundPlace::kEnd;
constexpr SoundPlace kStart = SoundPlace::kStart;

// French spells most of its sounds several ways, and the ending of a word is
// mostly not heard at all: the writer by ear chooses among the spellings of
// a vowel and leaves silent letters off or adds the wrong ones.
constexpr SoundSpelling kFrench[] = {
    // é at the end, the infinitive, the participle and the verb endings heard alike
    {U"é", U"er", kOften, kEnd},    {U"er", U"é", kOften, kEnd},     {U"é", U"ez", kCommon, kEnd},
    {U"ez", U"é", kCommon, kEnd},   {U"er", U"ez", kCommon, kEnd},   {U"ez", U"er", kCommon, kEnd},
    {U"é", U"ai", kCommon, kEnd},   {U"ai", U"é", kCommon, kEnd},    {U"é", U"et", kSometimes, kEnd},
    {U"et", U"é", kSometimes, kEnd}, {U"ai", U"ais", kCommon, kEnd}, {U"ais", U"ai", kCommon, kEnd},
    {U"ais", U"ait", kOften, kEnd}, {U"ait", U"ais", kOften, kEnd},  {U"ait", U"ai", kCommon, kEnd},
    {U"ai", U"ait", kSometimes, kEnd}, {U"ait", U"é", kSometimes, kEnd}, {U"ais", U"é", kSometimes, kEnd},
    {U"et", U"ai", kSometimes, kEnd}, {U"ai", U"et", kSometimes, kEnd},
    // è, ê, ai, ei inside the word
    {U"è", U"ai", kSometimes},  {U"ai", U"è", kCommon},  {U"ê", U"è", kCommon},     {U"è", U"ê", kCommon},
    {U"ê", U"ai", kSometimes},  {U"ai", U"ê", kSometimes}, {U"ei", U"ai", kCommon}, {U"ai", U"ei", kCommon},
    {U"ei", U"è", kSometimes},  {U"è", U"ei", kSeldom},
    // o, au, eau, ô
    {U"au", U"o", kOften},      {U"o", U"au", kCommon},  {U"eau", U"o", kOften},    {U"eau", U"au", kCommon},
    {U"au", U"eau", kSometimes}, {U"o", U"eau", kSometimes}, {U"ô", U"au", kSometimes}, {U"au", U"ô", kSometimes},
    {U"ô", U"eau", kSeldom},
    // the nasal vowels: an, en, am, em; in, ain, ein, un, im
    {U"an", U"en", kOften},     {U"en", U"an", kOften},  {U"am", U"an", kCommon},   {U"em", U"en", kCommon},
    {U"an", U"am", kSometimes}, {U"en", U"em", kSometimes}, {U"am", U"em", kSometimes}, {U"em", U"am", kSometimes},
    {U"ain", U"in", kOften},    {U"ein", U"in", kCommon}, {U"in", U"ain", kCommon}, {U"ain", U"ein", kCommon},
    {U"ein", U"ain", kCommon},  {U"in", U"ein", kSometimes}, {U"un", U"in", kSometimes}, {U"in", U"un", kSometimes},
    {U"im", U"in", kSometimes},
    // silent final letters
    {U"s", U"", kOften, kEnd},  {U"t", U"", kCommon, kEnd}, {U"d", U"", kCommon, kEnd}, {U"x", U"", kCommon, kEnd},
    {U"x", U"s", kCommon, kEnd}, {U"s", U"x", kSometimes, kEnd}, {U"e", U"", kCommon, kEnd},
    {U"ent", U"e", kCommon, kEnd}, {U"p", U"", kSeldom, kEnd}, {U"c", U"", kSeldom, kEnd},
    // ç, ss, c, s
    {U"ç", U"ss", kCommon},     {U"ç", U"s", kCommon},   {U"ss", U"ç", kSometimes}, {U"ce", U"sse", kCommon},
    {U"ci", U"ssi", kCommon},   {U"ce", U"se", kCommon}, {U"ci", U"si", kCommon},   {U"se", U"ce", kSometimes},
    {U"si", U"ci", kSometimes}, {U"ss", U"s", kCommon},  {U"s", U"ss", kCommon},    {U"sc", U"s", kSometimes},
    {U"s", U"z", kSometimes},   {U"z", U"s", kSometimes}, {U"tion", U"sion", kCommon}, {U"sion", U"tion", kCommon},
    {U"tion", U"ssion", kSometimes},
    // qu, k, c
    {U"qu", U"k", kCommon},     {U"qu", U"c", kCommon},  {U"c", U"qu", kSometimes}, {U"k", U"qu", kSometimes},
    {U"c", U"k", kSometimes},   {U"k", U"c", kSometimes}, {U"ch", U"k", kSeldom},
    // gn and ni, ill and y, a silent h, ph and f
    {U"gn", U"ni", kCommon},    {U"ni", U"gn", kSometimes}, {U"ill", U"y", kCommon}, {U"y", U"ill", kSometimes},
    {U"ill", U"il", kSometimes}, {U"h", U"", kCommon, kStart}, {U"th", U"t", kSometimes}, {U"rh", U"r", kSometimes},
    {U"ph", U"f", kCommon},     {U"f", U"ph", kSeldom},
    // and less often
    {U"y", U"i", kSometimes},   {U"i", U"y", kSeldom},   {U"ge", U"je", kSometimes}, {U"gi", U"ji", kSometimes},
    {U"j", U"g", kSeldom},      {U"œu", U"eu", kSometimes}, {U"oi", U"oa", kSeldom},
};

// German writes a sound mostly one way, but not always: a long vowel may be
// written plain, doubled or with h, and a final consonant is heard voiceless
// whatever its letter.
constexpr SoundSpelling kGerman[] = {
    // ie, i, ih
    {U"ie", U"i", kOften},      {U"i", U"ie", kOften},   {U"ih", U"i", kCommon},    {U"ieh", U"ie", kSometimes},
    {U"ie", U"ih", kSeldom},    {U"i", U"ih", kSeldom},
    // ä and e, äu and eu, ai and ei
    {U"ä", U"e", kOften},       {U"e", U"ä", kCommon},   {U"äu", U"eu", kOften},    {U"eu", U"äu", kCommon},
    {U"ai", U"ei", kCommon},    {U"ei", U"ai", kCommon},
    // the final consonant heard voiceless
    {U"d", U"t", kOften, kEnd}, {U"t", U"d", kCommon, kEnd}, {U"g", U"k", kCommon, kEnd}, {U"k", U"g", kSometimes, kEnd},
    {U"b", U"p", kCommon, kEnd}, {U"p", U"b", kSometimes, kEnd}, {U"ig", U"ich", kOften, kEnd},
    {U"ich", U"ig", kOften, kEnd}, {U"dt", U"t", kCommon},  {U"t", U"dt", kSometimes},
    // a long vowel doubled, with h, or plain
    {U"aa", U"a", kCommon},     {U"ee", U"e", kCommon},  {U"oo", U"o", kCommon},    {U"ah", U"a", kOften},
    {U"eh", U"e", kOften},      {U"oh", U"o", kOften},   {U"uh", U"u", kOften},     {U"äh", U"ä", kCommon},
    {U"öh", U"ö", kCommon},     {U"üh", U"ü", kCommon},  {U"a", U"ah", kSometimes}, {U"e", U"eh", kSometimes},
    {U"o", U"oh", kSometimes},  {U"u", U"uh", kSometimes}, {U"aa", U"ah", kSometimes}, {U"ah", U"aa", kSometimes},
    {U"ee", U"eh", kSometimes}, {U"eh", U"ee", kSometimes}, {U"oo", U"oh", kSometimes}, {U"oh", U"oo", kSometimes},
    {U"a", U"aa", kSeldom},     {U"e", U"ee", kSeldom},  {U"o", U"oo", kSeldom},
    // v, f, w; ph
    {U"v", U"f", kCommon},      {U"f", U"v", kCommon},   {U"v", U"w", kSometimes},  {U"w", U"v", kSometimes},
    {U"ph", U"f", kCommon},     {U"f", U"ph", kSeldom},
    // ss, ß, s
    {U"ß", U"s", kCommon},      {U"s", U"ß", kSometimes}, {U"ss", U"s", kCommon},   {U"s", U"ss", kCommon},
    {U"ß", U"ss", kSometimes},
    // tz and z, ck and k, th and t, chs and x
    {U"tz", U"z", kCommon},     {U"z", U"tz", kCommon},  {U"ck", U"k", kCommon},    {U"k", U"ck", kCommon},
    {U"th", U"t", kCommon},     {U"t", U"th", kSeldom},  {U"chs", U"x", kCommon},   {U"x", U"chs", kSometimes},
    {U"chs", U"ks", kSometimes}, {U"x", U"ks", kSometimes},
    // and less often
    {U"qu", U"kw", kSometimes}, {U"tion", U"zion", kSometimes}, {U"eu", U"oi", kSeldom}, {U"y", U"ü", kSeldom},
    {U"ü", U"y", kSeldom},      {U"c", U"k", kSometimes}, {U"c", U"z", kSeldom},
};

}  // namespace

std::span<const SoundSpelling> soundSpellings(SpellingLanguage language) {
  switch (language) {
    case SpellingLanguage::kFrench: return kFrench;
    case SpellingLanguage::kGerman: return kGerman;
    default: return kEnglish;
  }
}

}  // namespace pairnet
