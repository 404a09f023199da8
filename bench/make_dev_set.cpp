// Makes a set of realistic misspellings with the words they stand for, to
// measure ranked suggestions: each output line is "misspelling<TAB>intended",
// or "misspelling<TAB>intended<TAB>kind" when the kinds are labelled.  The
// same word list, options, count and seed give the same lines on any
// platform: the generator is std::mt19937_64, whose output the C++ standard
// fixes, and every range reduction and probability draw below is our own
// (the standard distributions differ between libraries).
//
// Usage: make_dev_set [OPTIONS] WORDLIST COUNT SEED [EXCLUDE] > set.tsv
//   WORDLIST  one word per line, UTF-8 (a trailing "*", the training-text
//             form, is dropped; lines with blanks are left out)
//   EXCLUDE   a set made before: its intended words are never drawn, so that
//             a check set shares no word with the development set it checks
// Options:
//   --language en|de|fr   the language's accents, sound spellings and mix of
//                         kinds (default en)
//   --keyboard qwerty|qwertz|azerty   whose neighbouring keys slip (default:
//                         the language's, qwerty, qwertz or azerty)
//   --kinds typing|all    typing: slips of the hand only, one or two (the
//                         sets measured since the first suggester; with the
//                         defaults their lines are those of before); all:
//                         every kind below in the language's mix (default
//                         typing)
//   --label               a third column naming the kind (always with all)
//   --counts FILE         draw intended words in proportion to how often
//                         they are used: FILE has lines "word count" (blank
//                         or tab between); a word of the list not in FILE is
//                         looked up in lower case, and never drawn when not
//                         there either.  Without it every word of the list
//                         is as likely.
//
// The kinds, as labelled:
//   slip            one slip of the hand (the typing model below)
//   slips2          two of them, one after the other
//   accent-dropped  a letter's accent or umlaut left off (é→e, ü→u, ç→c)
//   accent-added    an accent of the language put on a plain letter (e→é)
//   accent-changed  another accent on the same letter (é→è, à→â)
//   accent-spelt    the two-letter spelling of a letter typed without its key
//                   (ä→ae, ö→oe, ü→ue, ß→ss, æ→ae, œ→oe)
//   sound           one spelling by sound (ph/f, c/k/ck/ch/qu, tion/sion,
//                   able/ible, er/or/ar, silent letters, double and single
//                   letters, and the language's own: see soundRules())
//   far             three or four slips of hand and ear together, kept only
//                   when the word ends up three or more edits away
//   soundfar        a word spelt by ear in two or three places (English:
//                   the rules of sound with gh, ough, a silent w and whole
//                   endings spelt as heard), about 2 lines in a hundred,
//                   drawn apart from the mix (see byEarRate())
//   soundplain      French and German: a word with accents spelt by sound in
//                   one place and typed with every accent left off, as on a
//                   keyboard without the accent keys (telefone for
//                   téléphone), 2 lines in a hundred, drawn in the same way
//
// The typing model, with its weights and why.  The weights follow the shape
// that studies of typed misspellings keep finding (Damerau 1964, Pollock and
// Zamora 1983, Kukich 1992): about four misspellings in five are one
// omission, insertion, substitution or swap of neighbours; omissions come
// first, then substitutions and insertions, swaps last; the first letter is
// seldom wrong; and within each kind the errors cluster on double letters,
// on vowels (whose spelling English sound does not settle) and on keys next
// to the intended key.
//
//   errors per word   1: 80%   2: 20% (applied one after the other)
//   kind of error     omission 35%, substitution 28%, insertion 25%,
//                     swap of neighbouring letters 12%
//   omission          one letter of a double letter 30% ("begining"; falls
//                     back to a vowel when the word has no double letter),
//                     a vowel 35% ("seprate"), any letter 35%
//   insertion         doubling a letter 45% ("untill"), a neighbouring key
//                     of the letter before or after, typed next to it 35%
//                     ("drsink"), a vowel 20% ("momentoum")
//   substitution      a vowel for another vowel 45% ("seperate"), a
//                     neighbour key 40% ("wprd"), a letter that often
//                     sounds alike 10% (c/k/s, s/z, g/j, f/v, m/n, d/t, b/p),
//                     any other letter 5%
//   swap              two neighbouring letters that differ ("teh")
//   position          every letter that a kind can touch is equally likely,
//                     except the first: a draw that lands on it is kept only
//                     15% of the time (one draw at most is redone), since
//                     people rarely get a word's first letter wrong
//
// The mix of kinds (--kinds all), in percent, before the kinds a word offers
// no place for are left out and the rest scaled up (so a word with an
// umlaut loses it far more often than the mix says of all words):
//
//                  slip slips2 dropped added changed spelt sound far
//   en              68    14      2      0      0      0     11    5
//   de              58    12     14      2      2      4      6    2
//   fr              54    12     14      3      6      2      7    2
//
// Where these come from: studies of typed text keep finding single slips
// the bulk and two-slip words about one in five of the rest (Damerau 1964,
// Kukich 1992); studies of the errors of writers who spell from sound
// (Mitton's studies of English spelling errors, 1987 and 1996) find sound
// spellings about one misspelling in ten and words three or more edits away
// a few in a hundred, more among weak spellers; studies of accent
// restoration in French and German (Simard 1998, and the work that
// followed on text typed without dead keys or on foreign keyboards) find a
// dropped accent the commonest fault of accented words, far ahead of a
// wrong or an added one, and umlauts and œ/æ often spelt out with two
// letters.  The figures are set from that shape, not fitted on any list of
// real misspellings.
//
// The keys around each key are the keyboard's, from the table the slip
// model uses (src/suggestion/keyboard_layout.h), as are the sound-alike
// letters and the vowels of the typing model.
//
// Letters are code points: with --kinds typing and English only ASCII
// letters are touched (a word such as "Asunción" keeps its "ó"), as the
// sets measured before; otherwise every Latin letter may slip.  Case is
// kept: a substituted letter takes the case of the letter it replaces; an
// inserted letter is lower case unless both its neighbours are upper case.
// Left out, with a new draw in their place:
//   - intended words with fewer than three letters (too short to misspell
//     into something a checker could still place);
//   - misspellings equal to the intended word (a second error undoing the
//     first);
//   - misspellings that begin or end with an apostrophe ("intent'" for
//     "intent's"): checkers take an apostrophe at a word's edge for a quote
//     and check the word without it, so the error is not theirs to see;
//   - misspellings that are words of the list, ignoring case: a spell
//     checker cannot flag them, and "polish" for "Polish" is not an error a
//     checker that accepts capitalised words could see;
//   - a line already written (the same word misspelt the same way twice).
//
// Intended words are drawn from the list, possessives and proper names
// included, since all of them are words a checker built from the list must
// place: uniformly, or by use with --counts (real misspellings hit words in
// proportion to their use, so a frequency-aware suggester is measured
// honestly only on such a draw).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "code_points.h"
#include "draws.h"
#include "suggestion/keyboard_layout.h"
#include "suggestion/slip_letters.h"

namespace {

using bench::isAsciiLetterCp;
using bench::isLetterCp;
using bench::isUpperCp;
using Layout = pairnet::Keyboard;
using bench::lowerCp;
using bench::upperCp;
using Word = std::u32string;

using bench::Draws;

enum class Language { kEn, kDe, kFr };

// What the options make of the error model.
struct Profile {
  Language language = Language::kEn;
  Layout layout = Layout::kQwerty;
  bool allKinds = false;
  bool asciiOnly = true;  // the sets of before: only ASCII letters slip
};

// The plain letter under an accent, or the letter itself.
char32_t baseOf(char32_t c) {
  static const std::u32string_view kAccented[] = {U"aàáâãäå", U"cç", U"eèéêë", U"iìíîï", U"nñ",
                                                  U"oòóôõö",  U"uùúûü", U"yýÿ"};
  const char32_t lower = lowerCp(c);
  for (const auto group : kAccented) {
    if (group.find(lower) != std::u32string_view::npos) return c == lower ? group[0] : upperCp(group[0]);
  }
  return c;
}

// The accented letters each language writes, the ones an added or changed
// accent draws from.
std::u32string_view accentsOf(Language language) {
  switch (language) {
    case Language::kDe: return U"äöü";
    case Language::kFr: return U"àâéèêîôùûç";
    default: return U"é";
  }
}

// Two-letter spellings of the letters a keyboard may lack.
std::u32string_view spelt(char32_t c, Language language) {
  const bool de = language == Language::kDe;
  switch (lowerCp(c)) {
    case U'ä': return de ? U"ae" : U"";
    case U'ö': return de ? U"oe" : U"";
    case U'ü': return de ? U"ue" : U"";
    case U'ß': return de ? U"ss" : U"";
    case U'æ': return U"ae";
    case U'œ': return U"oe";
    default: return U"";
  }
}

char32_t withCaseOf(char32_t letter, char32_t model) { return isUpperCp(model) ? upperCp(letter) : letter; }

bool isVowel(char32_t c) {
  const char32_t plain = lowerCp(baseOf(c));
  return plain < 0x80 && pairnet::kPlainVowels.find(static_cast<char>(plain)) != std::string_view::npos;
}

std::u32string keysAround(char32_t c, const Profile& profile) {
  const char32_t lower = lowerCp(c);
  // A letter with no key of its own (an accent typed with a dead key) slips
  // as the letter under the accent does.
  for (const char32_t key : {lower, lowerCp(baseOf(lower))}) {
    const std::string_view around = pairnet::keysAround(profile.layout, key);
    if (!around.empty()) return bench::decodeUtf8(around);
  }
  return U"";
}

std::u32string soundsAlike(char32_t c) {
  const char32_t plain = baseOf(c);
  if (plain >= 0x80) return U"";
  const std::string_view alike = pairnet::soundsAlike(static_cast<char>(plain));
  return std::u32string(alike.begin(), alike.end());
}

struct Letters {
  const Profile& profile;
  bool letter(char32_t c) const { return profile.asciiOnly ? isAsciiLetterCp(c) : isLetterCp(c); }
  bool upper(char32_t c) const { return profile.asciiOnly ? (c >= U'A' && c <= U'Z') : isUpperCp(c); }
};

// One of `positions`, seldom the first letter of the word.
std::size_t pickPosition(const std::vector<std::size_t>& positions, Draws& draws) {
  std::size_t at = positions[draws.below(positions.size())];
  if (at == 0 && positions.size() > 1 && !draws.chance(15)) at = positions[draws.below(positions.size())];
  return at;
}

// Each function below applies one error of its kind, or returns false when the
// word offers no place for it (the caller then draws another kind).

bool omit(Word& word, const Letters& is, Draws& draws) {
  static const unsigned kWeights[] = {30, 35, 35};  // double letter, vowel, any
  std::vector<std::size_t> doubles, vowels, letters;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (!is.letter(word[i])) continue;
    letters.push_back(i);
    if (isVowel(word[i])) vowels.push_back(i);
    if (i > 0 && lowerCp(word[i - 1]) == lowerCp(word[i])) doubles.push_back(i);
  }
  if (letters.empty()) return false;
  std::size_t kind = draws.pick(kWeights);
  if (kind == 0 && doubles.empty()) kind = 1;
  if (kind == 1 && vowels.empty()) kind = 2;
  const auto& from = kind == 0 ? doubles : kind == 1 ? vowels : letters;
  word.erase(pickPosition(from, draws), 1);
  return true;
}

// An inserted letter: lower case unless both neighbours are upper case.
char32_t insertedCase(const Word& word, std::size_t at, char32_t letter, const Letters& is) {
  const bool upperBefore = at > 0 && is.upper(word[at - 1]);
  const bool upperAfter = at < word.size() && is.upper(word[at]);
  return upperBefore && upperAfter ? upperCp(letter) : letter;
}

bool insert(Word& word, const Letters& is, Draws& draws) {
  static const unsigned kWeights[] = {45, 35, 20};  // doubling, neighbour key, vowel
  std::vector<std::size_t> letters;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (is.letter(word[i])) letters.push_back(i);
  if (letters.empty()) return false;
  switch (draws.pick(kWeights)) {
    case 0: {  // the letter typed twice: "untill"
      const std::size_t at = pickPosition(letters, draws);
      word.insert(at + 1, 1, insertedCase(word, at + 1, lowerCp(word[at]), is));
      return true;
    }
    case 1: {  // a finger also catches the key beside the one it meant
      const std::size_t at = pickPosition(letters, draws);
      const std::u32string around = keysAround(word[at], is.profile);
      if (around.empty()) return false;
      const char32_t stray = around[draws.below(around.size())];
      const std::size_t where = draws.chance(50) ? at : at + 1;
      word.insert(where, 1, insertedCase(word, where, stray, is));
      return true;
    }
    default: {  // a vowel where the sound suggests one; never before the first letter
      const std::size_t at = pickPosition(letters, draws) + 1;
      const std::string_view vowels = pairnet::kPlainVowels;
      word.insert(at, 1, insertedCase(word, at, static_cast<char32_t>(vowels[draws.below(vowels.size())]), is));
      return true;
    }
  }
}

bool substitute(Word& word, const Letters& is, Draws& draws) {
  static const unsigned kWeights[] = {45, 40, 10, 5};  // vowel, neighbour key, sound, any
  std::vector<std::size_t> letters, vowels, alike;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (!is.letter(word[i])) continue;
    letters.push_back(i);
    if (isVowel(word[i])) vowels.push_back(i);
    if (!soundsAlike(word[i]).empty()) alike.push_back(i);
  }
  if (letters.empty()) return false;
  std::size_t kind = draws.pick(kWeights);
  if (kind == 0 && vowels.empty()) kind = 1;
  if (kind == 2 && alike.empty()) kind = 1;
  const std::size_t at = pickPosition(kind == 0 ? vowels : kind == 2 ? alike : letters, draws);
  const char32_t was = lowerCp(word[at]);
  char32_t now = was;
  const std::string_view plainVowels = pairnet::kPlainVowels;
  switch (kind) {
    case 0:
      while (now == was) now = static_cast<char32_t>(plainVowels[draws.below(plainVowels.size())]);
      break;
    case 1: {
      const std::u32string around = keysAround(was, is.profile);
      if (around.empty()) return false;
      now = around[draws.below(around.size())];
      break;
    }
    case 2: {
      const std::u32string options = soundsAlike(was);
      now = options[draws.below(options.size())];
      break;
    }
    default:
      while (now == was) now = U'a' + static_cast<char32_t>(draws.below(26));
  }
  word[at] = withCaseOf(now, word[at]);
  return true;
}

bool swapNeighbours(Word& word, const Letters& is, Draws& draws) {
  std::vector<std::size_t> pairs;
  for (std::size_t i = 0; i + 1 < word.size(); ++i)
    if (is.letter(word[i]) && is.letter(word[i + 1]) && lowerCp(word[i]) != lowerCp(word[i + 1])) pairs.push_back(i);
  if (pairs.empty()) return false;
  const std::size_t at = pickPosition(pairs, draws);
  // The case stays with the position: "Teh", not "eTh".
  const char32_t first = word[at], second = word[at + 1];
  word[at] = withCaseOf(lowerCp(second), first);
  word[at + 1] = withCaseOf(lowerCp(first), second);
  return true;
}

bool typingSlip(Word& word, const Letters& is, Draws& draws) {
  static const unsigned kWeights[] = {35, 28, 25, 12};  // omission, substitution, insertion, swap
  // A word with no letter to touch gets another word; one with letters has
  // a place for omission at least.
  if (std::none_of(word.begin(), word.end(), [&](char32_t c) { return is.letter(c); })) return false;
  for (;;) {
    bool done = false;
    switch (draws.pick(kWeights)) {
      case 0: done = omit(word, is, draws); break;
      case 1: done = substitute(word, is, draws); break;
      case 2: done = insert(word, is, draws); break;
      default: done = swapNeighbours(word, is, draws); break;
    }
    if (done) return true;
  }
}

// --- accents ---------------------------------------------------------------

// The places where `fits` holds, and one of them changed by `change`.
template <typename Fits>
std::vector<std::size_t> placesWhere(const Word& word, Fits fits) {
  std::vector<std::size_t> places;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (fits(word[i])) places.push_back(i);
  return places;
}

bool dropAccent(Word& word, Draws& draws) {
  const auto places = placesWhere(word, [](char32_t c) { return baseOf(c) != c; });
  if (places.empty()) return false;
  const std::size_t at = places[draws.below(places.size())];
  word[at] = baseOf(word[at]);
  return true;
}

// The language's accented forms of `c`'s plain letter other than `c`.
std::u32string otherAccents(char32_t c, Language language) {
  std::u32string out;
  const char32_t plain = lowerCp(baseOf(c));
  for (const char32_t accented : accentsOf(language))
    if (baseOf(accented) == plain && accented != lowerCp(c)) out.push_back(accented);
  return out;
}

bool addAccent(Word& word, Language language, Draws& draws) {
  const auto places =
      placesWhere(word, [&](char32_t c) { return baseOf(c) == c && isLetterCp(c) && !otherAccents(c, language).empty(); });
  if (places.empty()) return false;
  const std::size_t at = pickPosition(places, draws);
  const std::u32string options = otherAccents(word[at], language);
  word[at] = withCaseOf(options[draws.below(options.size())], word[at]);
  return true;
}

bool changeAccent(Word& word, Language language, Draws& draws) {
  const auto places =
      placesWhere(word, [&](char32_t c) { return baseOf(c) != c && !otherAccents(c, language).empty(); });
  if (places.empty()) return false;
  const std::size_t at = places[draws.below(places.size())];
  const std::u32string options = otherAccents(word[at], language);
  word[at] = withCaseOf(options[draws.below(options.size())], word[at]);
  return true;
}

bool spellOut(Word& word, Language language, Draws& draws) {
  const auto places = placesWhere(word, [&](char32_t c) { return !spelt(c, language).empty(); });
  if (places.empty()) return false;
  const std::size_t at = places[draws.below(places.size())];
  Word two(spelt(word[at], language));
  // "Ä" is "Ae" at a word's start, "AE" in a word of capitals.
  if (isUpperCp(word[at])) {
    two[0] = upperCp(two[0]);
    if (at + 1 < word.size() && isUpperCp(word[at + 1])) two[1] = upperCp(two[1]);
  }
  word.replace(at, 1, two);
  return true;
}

// --- spelling by sound -----------------------------------------------------

enum class Where { kAnywhere, kStart, kEnd, kInside };

struct SoundRule {
  std::u32string_view from;
  std::u32string_view to;
  Where where;
  std::u32string_view before = U"";  // when not empty: the letter after `from` must be one of these
};

// Spellings that stand for the same sound, each way round where both are
// written.  English's follow the groups the suggester is asked to know (ph/f,
// c/k/ck/ch/qu, s/c/sc/ss, z/s, tion/sion/shun, ie/y/ey/i, able/ible,
// ance/ence, ant/ent, er/or/ar, silent letters); German's and French's are
// the ones their writers are taught to tell apart (ie/i, silent h, dt/t,
// v/f, ä/e, final hardening; é/er/ez/ai, au/eau/o, silent endings, an/en).
// Double and single letters are common to all three (doubleOrSingle()).
const std::vector<SoundRule>& soundRules(Language language) {
  static const std::vector<SoundRule> kEnglish{
      {U"ph", U"f", Where::kAnywhere}, {U"f", U"ph", Where::kInside}, {U"c", U"k", Where::kAnywhere, U"aoulr"},
      {U"k", U"c", Where::kAnywhere, U"aou"}, {U"ck", U"k", Where::kAnywhere}, {U"k", U"ck", Where::kInside},
      {U"ch", U"k", Where::kAnywhere}, {U"qu", U"kw", Where::kAnywhere}, {U"x", U"ks", Where::kInside},
      {U"c", U"s", Where::kAnywhere, U"eiy"}, {U"s", U"c", Where::kAnywhere, U"eiy"}, {U"sc", U"s", Where::kAnywhere},
      {U"s", U"z", Where::kInside}, {U"z", U"s", Where::kAnywhere}, {U"tion", U"sion", Where::kInside},
      {U"sion", U"tion", Where::kInside}, {U"tion", U"shun", Where::kInside}, {U"cian", U"tion", Where::kInside},
      {U"ture", U"cher", Where::kInside}, {U"y", U"ie", Where::kEnd}, {U"y", U"ey", Where::kEnd},
      {U"ie", U"y", Where::kEnd}, {U"ey", U"y", Where::kEnd}, {U"y", U"i", Where::kInside},
      {U"i", U"y", Where::kInside}, {U"ie", U"ei", Where::kInside}, {U"ei", U"ie", Where::kInside},
      {U"ee", U"ea", Where::kInside}, {U"ea", U"ee", Where::kInside}, {U"able", U"ible", Where::kEnd},
      {U"ible", U"able", Where::kEnd}, {U"ance", U"ence", Where::kInside}, {U"ence", U"ance", Where::kInside},
      {U"ant", U"ent", Where::kInside}, {U"ent", U"ant", Where::kInside}, {U"ancy", U"ency", Where::kEnd},
      {U"ency", U"ancy", Where::kEnd}, {U"er", U"or", Where::kInside}, {U"or", U"er", Where::kInside},
      {U"ar", U"er", Where::kInside}, {U"er", U"ar", Where::kInside}, {U"ary", U"ery", Where::kEnd},
      {U"ery", U"ary", Where::kEnd}, {U"our", U"or", Where::kInside}, {U"kn", U"n", Where::kStart},
      {U"wr", U"r", Where::kStart}, {U"ps", U"s", Where::kStart}, {U"mb", U"m", Where::kEnd},
      {U"gn", U"n", Where::kAnywhere}, {U"igh", U"i", Where::kInside}, {U"wh", U"w", Where::kAnywhere},
      {U"rh", U"r", Where::kAnywhere}, {U"bt", U"t", Where::kInside}, {U"mn", U"m", Where::kEnd},
      {U"e", U"", Where::kEnd}, {U"ous", U"us", Where::kEnd}};
  static const std::vector<SoundRule> kGerman{
      {U"ie", U"i", Where::kInside}, {U"i", U"ie", Where::kInside}, {U"ah", U"a", Where::kAnywhere},
      {U"eh", U"e", Where::kAnywhere}, {U"oh", U"o", Where::kAnywhere}, {U"uh", U"u", Where::kAnywhere},
      {U"ih", U"i", Where::kAnywhere}, {U"dt", U"t", Where::kInside}, {U"v", U"f", Where::kAnywhere},
      {U"f", U"v", Where::kAnywhere}, {U"ä", U"e", Where::kAnywhere}, {U"e", U"ä", Where::kInside},
      {U"äu", U"eu", Where::kAnywhere}, {U"eu", U"äu", Where::kInside}, {U"ss", U"ß", Where::kInside},
      {U"ß", U"s", Where::kInside}, {U"tz", U"z", Where::kInside}, {U"z", U"tz", Where::kInside},
      {U"ck", U"k", Where::kInside}, {U"k", U"ck", Where::kInside}, {U"th", U"t", Where::kAnywhere},
      {U"ph", U"f", Where::kAnywhere}, {U"ai", U"ei", Where::kAnywhere}, {U"ei", U"ai", Where::kInside},
      {U"d", U"t", Where::kEnd}, {U"t", U"d", Where::kEnd}, {U"g", U"k", Where::kEnd}, {U"b", U"p", Where::kEnd},
      {U"chs", U"x", Where::kInside}, {U"x", U"chs", Where::kInside}, {U"ig", U"ich", Where::kEnd},
      {U"ich", U"ig", Where::kEnd}, {U"aa", U"a", Where::kAnywhere}, {U"ee", U"e", Where::kAnywhere},
      {U"oo", U"o", Where::kAnywhere}, {U"ä", U"ae", Where::kInside}, {U"end", U"ent", Where::kEnd},
      {U"v", U"w", Where::kInside}, {U"qu", U"kw", Where::kAnywhere}, {U"tion", U"zion", Where::kInside}};
  static const std::vector<SoundRule> kFrench{
      {U"é", U"er", Where::kEnd}, {U"er", U"é", Where::kEnd}, {U"é", U"ez", Where::kEnd}, {U"ez", U"é", Where::kEnd},
      {U"é", U"ai", Where::kEnd}, {U"ai", U"é", Where::kEnd}, {U"è", U"ai", Where::kInside},
      {U"ai", U"è", Where::kInside}, {U"ê", U"è", Where::kInside}, {U"au", U"o", Where::kAnywhere},
      {U"o", U"au", Where::kInside}, {U"eau", U"o", Where::kAnywhere}, {U"eau", U"au", Where::kAnywhere},
      {U"au", U"eau", Where::kEnd}, {U"ph", U"f", Where::kAnywhere}, {U"f", U"ph", Where::kInside},
      {U"qu", U"k", Where::kAnywhere}, {U"c", U"qu", Where::kInside, U"aou"}, {U"ç", U"ss", Where::kInside},
      {U"ss", U"ç", Where::kInside}, {U"c", U"ss", Where::kInside, U"ei"}, {U"s", U"z", Where::kInside},
      {U"an", U"en", Where::kAnywhere}, {U"en", U"an", Where::kAnywhere}, {U"am", U"an", Where::kInside},
      {U"em", U"en", Where::kInside}, {U"ent", U"ant", Where::kEnd}, {U"ant", U"ent", Where::kEnd},
      {U"ance", U"ence", Where::kInside}, {U"ence", U"ance", Where::kInside}, {U"y", U"i", Where::kAnywhere},
      {U"i", U"y", Where::kInside}, {U"h", U"", Where::kStart}, {U"t", U"", Where::kEnd}, {U"s", U"", Where::kEnd},
      {U"d", U"", Where::kEnd}, {U"x", U"s", Where::kEnd}, {U"e", U"", Where::kEnd}, {U"ent", U"e", Where::kEnd},
      {U"ill", U"y", Where::kInside}, {U"gn", U"ni", Where::kInside}, {U"ain", U"in", Where::kAnywhere},
      {U"ein", U"in", Where::kAnywhere}, {U"in", U"ain", Where::kInside}, {U"ô", U"o", Where::kAnywhere},
      {U"tion", U"sion", Where::kInside}, {U"sion", U"tion", Where::kInside}, {U"th", U"t", Where::kAnywhere},
      {U"k", U"qu", Where::kAnywhere}, {U"ai", U"ei", Where::kAnywhere}};
  switch (language) {
    case Language::kDe: return kGerman;
    case Language::kFr: return kFrench;
    default: return kEnglish;
  }
}

struct RuleMatch {
  const SoundRule* rule;
  std::size_t at;
};

// Spellings a writer who spells a whole word by ear also makes, beyond the
// ones above: the letters English keeps from older sounds (gh, ough, a
// silent w) and whole endings spelt as heard.  Only the soundfar kind draws
// them, so that the other kinds' lines stay what they were for every seed.
const std::vector<SoundRule>& byEarRules(Language language) {
  static const std::vector<SoundRule> kEnglish = [] {
    std::vector<SoundRule> rules = soundRules(Language::kEn);
    rules.insert(rules.end(),
                 {{U"gh", U"f", Where::kEnd}, {U"ough", U"uf", Where::kEnd}, {U"ough", U"off", Where::kEnd},
                  {U"ough", U"ow", Where::kEnd}, {U"ough", U"aw", Where::kInside}, {U"ough", U"o", Where::kEnd},
                  {U"augh", U"af", Where::kAnywhere}, {U"augh", U"aw", Where::kInside}, {U"igh", U"y", Where::kEnd},
                  {U"ow", U"o", Where::kAnywhere, U"lnt"}, {U"cious", U"shus", Where::kEnd},
                  {U"tious", U"shus", Where::kEnd}, {U"tial", U"shul", Where::kEnd}, {U"cial", U"shul", Where::kEnd},
                  {U"ture", U"chur", Where::kEnd}, {U"sure", U"shur", Where::kAnywhere},
                  {U"ea", U"e", Where::kInside}, {U"dge", U"j", Where::kAnywhere}, {U"ge", U"j", Where::kEnd},
                  {U"ch", U"sh", Where::kInside}, {U"cian", U"shun", Where::kEnd}, {U"tion", U"shun", Where::kEnd},
                  {U"ph", U"f", Where::kStart}, {U"c", U"s", Where::kStart, U"eiy"}});
    return rules;
  }();
  return language == Language::kEn ? kEnglish : soundRules(language);
}

std::vector<RuleMatch> ruleMatches(const Word& word, const std::vector<SoundRule>& rules) {
  const Word low = bench::lowered(word);
  std::vector<RuleMatch> matches;
  for (const SoundRule& rule : rules) {
    for (std::size_t at = low.find(rule.from); at != Word::npos; at = low.find(rule.from, at + 1)) {
      const std::size_t end = at + rule.from.size();
      if (rule.where == Where::kStart && at != 0) continue;
      if (rule.where == Where::kEnd && end != low.size()) continue;
      if (rule.where == Where::kInside && (at == 0 || end == low.size())) continue;
      if (!rule.before.empty() && (end == low.size() || rule.before.find(low[end]) == std::u32string_view::npos)) {
        continue;
      }
      // A rule would leave too little of a short word to be a misspelling of it.
      if (rule.to.empty() && low.size() < 5) continue;
      matches.push_back({&rule, at});
    }
  }
  return matches;
}

bool isConsonant(char32_t c) { return isLetterCp(c) && !isVowel(c) && lowerCp(c) != U'y'; }

// A double consonant written single ("ocasion"), or a single one written
// double between vowels ("occurence" for an "r", "apeller").
bool doubleOrSingle(Word& word, Draws& draws) {
  std::vector<std::size_t> doubles, singles;
  for (std::size_t i = 1; i + 1 < word.size(); ++i) {
    if (!isConsonant(word[i])) continue;
    if (lowerCp(word[i]) == lowerCp(word[i + 1])) doubles.push_back(i);
    else if (isVowel(word[i - 1]) && isVowel(word[i + 1])) singles.push_back(i);
  }
  if (doubles.empty() && singles.empty()) return false;
  const bool undouble = singles.empty() || (!doubles.empty() && draws.chance(60));
  const auto& from = undouble ? doubles : singles;
  const std::size_t at = from[draws.below(from.size())];
  if (undouble) word.erase(at, 1);
  else word.insert(at, 1, lowerCp(word[at]));
  return true;
}

std::vector<RuleMatch> ruleMatches(const Word& word, Language language) {
  return ruleMatches(word, soundRules(language));
}

bool soundSlip(Word& word, const std::vector<SoundRule>& rules, Draws& draws) {
  const std::vector<RuleMatch> matches = ruleMatches(word, rules);
  // One in four sound spellings is a letter doubled or undoubled.
  if (matches.empty() || draws.chance(25)) {
    if (doubleOrSingle(word, draws)) return true;
    if (matches.empty()) return false;
  }
  RuleMatch match = matches[draws.below(matches.size())];
  if (match.at == 0 && matches.size() > 1 && !draws.chance(50)) match = matches[draws.below(matches.size())];
  Word to(match.rule->to);
  if (!to.empty() && isUpperCp(word[match.at])) to[0] = upperCp(to[0]);
  word.replace(match.at, match.rule->from.size(), to);
  return true;
}

bool soundSlip(Word& word, Language language, Draws& draws) { return soundSlip(word, soundRules(language), draws); }

// Edits between two words: insertions, deletions, substitutions and swaps
// of neighbours, each one.
std::size_t editDistance(const Word& a, const Word& b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// A word spelt by ear in two places, in three two times in five, with the
// rules such a writer uses: kept only when each change left a new word and
// the word ends up two edits away or more (one rule undone by the next is
// the sound kind's).
bool soundFar(Word& word, Language language, Draws& draws) {
  const Word intended = word;
  const std::size_t changes = draws.chance(40) ? 3 : 2;
  for (std::size_t k = 0; k < changes; ++k) {
    const Word before = word;
    if (!soundSlip(word, byEarRules(language), draws) || word == before) return false;
  }
  return editDistance(word, intended) >= 2;
}

// A word with accents spelt by sound in one place, its accents all left
// off: a writer without the accent keys who spells by sound.  Kept only
// when both changed the word.
bool soundPlain(Word& word, Language language, Draws& draws) {
  if (std::none_of(word.begin(), word.end(), [](char32_t c) { return baseOf(c) != c; })) return false;
  const Word before = word;
  if (!soundSlip(word, language, draws) || word == before) return false;
  bool dropped = false;
  for (char32_t& c : word) {
    dropped = dropped || baseOf(c) != c;
    c = baseOf(c);
  }
  return dropped;
}

enum Kind : std::size_t { kSlip, kSlips2, kDropped, kAdded, kChanged, kSpelt, kSound, kFar, kSoundFar, kSoundPlain, kKinds };
constexpr std::string_view kKindNames[kKinds] = {"slip",           "slips2",       "accent-dropped", "accent-added",
                                                 "accent-changed", "accent-spelt", "sound",          "far",
                                                 "soundfar",       "soundplain"};
// The kinds drawn from the mix; soundfar and soundplain are drawn on their
// own (byEarRate).
constexpr std::size_t kMixKinds = kSoundFar;

// The words spelt by ear in several places, per hundred lines, drawn apart
// from the mix and from draws of their own so that the mix's lines for a
// seed stay the same (the set's last lines make room for them).  English
// only, at 2: its spelling follows sound least of the three, Mitton's
// studies find words three or more edits away a few in a hundred of all
// English misspellings and mostly spelt by ear, and the far kind (5) holds
// the rest of those; German and French writers spell by sound in one place
// far more than in several.  In French and German the lines drawn so are
// soundplain ones instead, at 2 too: those writers' words spelt by sound
// in one place are the sound kind's, and the keyboards without accent keys
// that studies of accent restoration describe leave every accent off.
unsigned byEarRate(Language) { return 2; }
Kind byEarKind(Language language) { return language == Language::kEn ? kSoundFar : kSoundPlain; }

// The mix of kinds per language, in percent (see the top of this file).
const unsigned* mixOf(Language language) {
  static const unsigned kEn[kMixKinds] = {68, 14, 2, 0, 0, 0, 11, 5};
  static const unsigned kDe[kMixKinds] = {58, 12, 14, 2, 2, 4, 6, 2};
  static const unsigned kFr[kMixKinds] = {54, 12, 14, 3, 6, 2, 7, 2};
  return language == Language::kDe ? kDe : language == Language::kFr ? kFr : kEn;
}

// Applies one error of `kind`; false when the word has no place for it.
bool applyKind(Kind kind, Word& word, const Profile& profile, Draws& draws) {
  const Letters is{profile};
  switch (kind) {
    case kSlip: return typingSlip(word, is, draws);
    case kSlips2: return typingSlip(word, is, draws) && typingSlip(word, is, draws);
    case kDropped: return dropAccent(word, draws);
    case kAdded: return addAccent(word, profile.language, draws);
    case kChanged: return changeAccent(word, profile.language, draws);
    case kSpelt: return spellOut(word, profile.language, draws);
    case kSound: return soundSlip(word, profile.language, draws);
    case kSoundFar: return soundFar(word, profile.language, draws);
    case kSoundPlain: return soundPlain(word, profile.language, draws);
    default: {
      // Three slips, a fourth two times in five; each of ear or hand alike.
      const Word intended = word;
      const std::size_t slips = draws.chance(40) ? 4 : 3;
      for (std::size_t k = 0; k < slips; ++k) {
        const bool bySound = draws.chance(50) && soundSlip(word, profile.language, draws);
        if (!bySound && !typingSlip(word, is, draws)) return false;
      }
      return editDistance(word, intended) >= 3;
    }
  }
}

// Whether the word has a place for an error of `kind` at all (the mix skips
// the kinds it has none for).
bool offers(Kind kind, const Word& word, const Profile& profile) {
  const Language language = profile.language;
  switch (kind) {
    case kDropped: return std::any_of(word.begin(), word.end(), [](char32_t c) { return baseOf(c) != c; });
    case kAdded:
      return std::any_of(word.begin(), word.end(),
                         [&](char32_t c) { return baseOf(c) == c && !otherAccents(c, language).empty(); });
    case kChanged:
      return std::any_of(word.begin(), word.end(),
                         [&](char32_t c) { return baseOf(c) != c && !otherAccents(c, language).empty(); });
    case kSpelt:
      return std::any_of(word.begin(), word.end(), [&](char32_t c) { return !spelt(c, language).empty(); });
    case kSound: return !ruleMatches(word, language).empty() || word.size() >= 4;
    default: return true;
  }
}

Kind drawKind(const Word& word, const Profile& profile, Draws& draws) {
  const unsigned* mix = mixOf(profile.language);
  unsigned total = 0;
  unsigned weights[kMixKinds] = {};
  for (std::size_t k = 0; k < kMixKinds; ++k) {
    weights[k] = offers(static_cast<Kind>(k), word, profile) ? mix[k] : 0;
    total += weights[k];
  }
  std::size_t roll = draws.below(total);
  for (std::size_t k = 0; k < kMixKinds; ++k) {
    if (roll < weights[k]) return static_cast<Kind>(k);
    roll -= weights[k];
  }
  return kSlip;
}

std::string asciiLowered(std::string_view word) {
  std::string out(word);
  std::transform(out.begin(), out.end(), out.begin(), pairnet::lowerAscii);
  return out;
}

// Letters: ASCII letters and every other code point past ASCII, so that "Ré"
// has two and "U's" two.
std::size_t letterCount(const Word& word) {
  return static_cast<std::size_t>(
      std::count_if(word.begin(), word.end(), [](char32_t c) { return isAsciiLetterCp(c) || (c >= 0x80 && c < bench::kRawByte); }));
}

bool hasLetter(const Word& word, const Letters& is) { return std::any_of(word.begin(), word.end(), [&](char32_t c) { return is.letter(c); }); }

int usage(std::string_view why) {
  std::cerr << "make_dev_set: " << why
            << "\nusage: make_dev_set [--language en|de|fr] [--keyboard qwerty|qwertz|azerty] [--kinds typing|all]"
               " [--label] [--counts FILE] WORDLIST COUNT SEED [EXCLUDE]\n";
  return 2;
}

bool readNumber(const char* text, unsigned long long& value) {
  char* end = nullptr;
  value = std::strtoull(text, &end, 10);
  return *text != '\0' && *end == '\0';
}

// The counts of FILE ("word count" lines), or false when it cannot be read.
bool readCounts(const std::string& path, std::unordered_map<std::string, std::uint64_t>& counts) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    const auto gap = line.find_first_of(" \t");
    if (gap == std::string::npos) continue;
    unsigned long long count = 0;
    std::string number = line.substr(line.find_first_not_of(" \t", gap));
    if (!number.empty() && number.back() == '\r') number.pop_back();
    if (!readNumber(number.c_str(), count)) continue;  // a header line
    counts[line.substr(0, gap)] += count;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Profile profile;
  bool label = false;
  bool keyboardGiven = false;
  std::string countsFile;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&]() -> std::string_view { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--language") {
      const std::string_view v = value();
      if (v == "en") profile.language = Language::kEn;
      else if (v == "de") profile.language = Language::kDe;
      else if (v == "fr") profile.language = Language::kFr;
      else return usage("--language takes en, de or fr");
    } else if (arg == "--keyboard") {
      const std::string_view v = value();
      keyboardGiven = true;
      if (v == "qwerty") profile.layout = Layout::kQwerty;
      else if (v == "qwertz") profile.layout = Layout::kQwertz;
      else if (v == "azerty") profile.layout = Layout::kAzerty;
      else return usage("--keyboard takes qwerty, qwertz or azerty");
    } else if (arg == "--kinds") {
      const std::string_view v = value();
      if (v != "typing" && v != "all") return usage("--kinds takes typing or all");
      profile.allKinds = v == "all";
    } else if (arg == "--label") {
      label = true;
    } else if (arg == "--counts") {
      countsFile = value();
      if (countsFile.empty()) return usage("--counts needs a file");
    } else if (arg.size() > 1 && arg[0] == '-') {
      return usage("unknown option " + std::string(arg));
    } else {
      positional.emplace_back(arg);
    }
  }
  if (positional.size() != 3 && positional.size() != 4) return usage("WORDLIST, COUNT and SEED are needed");
  if (!keyboardGiven) {
    profile.layout = profile.language == Language::kDe   ? Layout::kQwertz
                     : profile.language == Language::kFr ? Layout::kAzerty
                                                         : Layout::kQwerty;
  }
  profile.asciiOnly = !profile.allKinds && profile.language == Language::kEn;
  label = label || profile.allKinds;
  unsigned long long count = 0, seed = 0;
  if (!readNumber(positional[1].c_str(), count)) return usage("COUNT must be a number");
  if (!readNumber(positional[2].c_str(), seed)) return usage("SEED must be a number");

  std::ifstream in(positional[0]);
  if (!in) {
    std::cerr << "make_dev_set: cannot read " << positional[0] << "\n";
    return 2;
  }
  std::vector<std::string> words;
  // Every word of the list in lower case: ASCII's alone for the sets of
  // before, every letter's otherwise.
  std::unordered_set<std::string> known;
  const auto lowerForm = [&](const std::string& word) {
    return profile.asciiOnly ? asciiLowered(word) : bench::encodeUtf8(bench::lowered(bench::decodeUtf8(word)));
  };
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.back() == '*') line.pop_back();
    if (line.empty() || line.find_first_of(" \t") != std::string::npos) continue;
    known.insert(lowerForm(line));
    words.push_back(line);
  }

  std::unordered_set<std::string> excluded;
  if (positional.size() == 4) {
    std::ifstream ex(positional[3]);
    if (!ex) {
      std::cerr << "make_dev_set: cannot read " << positional[3] << "\n";
      return 2;
    }
    while (std::getline(ex, line)) {
      const auto tab = line.find('\t');
      if (tab == std::string::npos) continue;
      const auto next = line.find('\t', tab + 1);
      excluded.insert(line.substr(tab + 1, next == std::string::npos ? std::string::npos : next - tab - 1));
    }
  }

  const Letters is{profile};
  std::vector<std::string> candidates;
  for (auto& word : words) {
    const Word letters = bench::decodeUtf8(word);
    if (letterCount(letters) >= 3 && hasLetter(letters, is) && !excluded.count(word)) candidates.push_back(std::move(word));
  }

  // With counts: each word's share of the draws, as running totals.
  std::vector<std::uint64_t> cumulative;
  if (!countsFile.empty()) {
    std::unordered_map<std::string, std::uint64_t> counts;
    if (!readCounts(countsFile, counts)) {
      std::cerr << "make_dev_set: cannot read " << countsFile << "\n";
      return 2;
    }
    std::vector<std::string> used;
    std::uint64_t total = 0;
    for (auto& word : candidates) {
      auto at = counts.find(word);
      if (at == counts.end()) at = counts.find(lowerForm(word));
      if (at == counts.end() || at->second == 0) continue;
      total += at->second;
      cumulative.push_back(total);
      used.push_back(std::move(word));
    }
    candidates = std::move(used);
  }
  if (candidates.empty() && count > 0) {
    std::cerr << "make_dev_set: no word of three letters or more to misspell\n";
    return 1;
  }

  Draws draws(seed);
  // The soundfar and soundplain lines' own draws (byEarRate).
  Draws earDraws(seed ^ 0x9E3779B97F4A7C15ull);
  const unsigned byEarPercent = profile.allKinds ? byEarRate(profile.language) : 0;
  std::unordered_set<std::string> written;
  unsigned long long made = 0, tries = 0;
  const unsigned long long maxTries = count * 1000 + 1000;
  while (made < count) {
    if (++tries > maxTries) {
      std::cerr << "make_dev_set: only " << made << " misspellings found in " << maxTries << " tries\n";
      return 1;
    }
    const bool byEar = byEarPercent > 0 && earDraws.chance(byEarPercent);
    Draws& from = byEar ? earDraws : draws;
    std::size_t pick = 0;
    if (cumulative.empty()) {
      pick = from.below(candidates.size());
    } else {
      const std::uint64_t roll = from.below(cumulative.back());
      pick = static_cast<std::size_t>(std::upper_bound(cumulative.begin(), cumulative.end(), roll) - cumulative.begin());
    }
    const std::string& intended = candidates[pick];
    Word typed = bench::decodeUtf8(intended);
    Kind kind = kSlip;
    if (byEar) {
      kind = byEarKind(profile.language);
      if (!applyKind(kind, typed, profile, earDraws)) continue;
    } else if (profile.allKinds) {
      kind = drawKind(typed, profile, draws);
      if (!applyKind(kind, typed, profile, draws)) continue;
    } else {
      typingSlip(typed, is, draws);
      if (draws.chance(20)) {
        typingSlip(typed, is, draws);
        kind = kSlips2;
      }
    }
    const std::string text = bench::encodeUtf8(typed);
    if (text == intended || known.count(lowerForm(text))) continue;
    if (text.empty() || text.front() == '\'' || text.back() == '\'') continue;
    std::string out = text + '\t' + intended;
    if (label) out += '\t' + std::string(kKindNames[kind]);
    if (!written.insert(out).second) continue;
    std::cout << out << '\n';
    ++made;
  }
  return std::cout ? 0 : 1;
}
