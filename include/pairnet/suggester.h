// pairnet::Lexicon and pairnet::Suggester: ranked suggestions for words a
// network does not know.
//
// This is not the answer of modes 2 and 3 (that is the Corrector's): it is a
// spell checker's list.  A Lexicon holds the words of a network (its nodes of
// kind 3) and an index from each letter pair to the words that hold it; it is
// built once and never changes, so any number of threads may share one.  A
// Suggester asks a Lexicon on behalf of one caller: it keeps scratch space
// and the words its caller added (an editor's "accept this word"), so give
// each thread its own.
//
// A letter is a code point of UTF-8 text (a byte that is not valid UTF-8 is
// a letter of its own).  Suggestions are drawn from the words that share
// letter pairs with the typed word and are within two edits of it (a swap
// of neighbours is one edit, and so is a letter written as the two a typist
// without its key writes: ss for ß, ue for ü), and ranked by how likely the
// typed word is as a slip of each: one slip more than two, an accent
// dropped or changed most, a dropped letter of a double letter or a dropped
// vowel, a doubled letter, a vowel for a vowel and a key for a neighbouring
// key (on the typist's keyboard, SuggesterOptions) more than other slips,
// the first letter seldom, every way to the typed word counted.  A
// capitalised typed word (in any script with case: Latin, Greek, Cyrillic)
// is known when its word is, and gets its suggestions capitalised, names
// and words in lower case weighed alike ("Donlad": Donald, Download).  One
// in capitals is read both as a capitalised word and as typed, an acronym
// ("QWERTZ": QWERTY, "ZURICH": ZÜRICH), and gets its suggestions in
// capitals.  When no
// word within two edits is likely, the words that share the most letter
// pairs with the typed word are weighed too, with the spellings people write
// by sound (ph for f, shun for tion, ible for able...): "acomodashun" finds
// accommodation, with the lower confidence a guess should have.  The
// spellings by sound are those of the lexicon's language (English, French
// or German, told by its letters unless SuggesterOptions names it): o for
// eau, é for er, i for ie, t for a final d.  In French and German a word one
// such spelling from the typed word is a candidate however many edits that
// is ("bato" finds bateau before bat), and where no near word is likely
// also when it reads so without accents ("telefone" finds téléphone).  Each
// suggestion carries a confidence between 0 and 1: among the top
// suggestions given with confidence near p, about a fraction p are the
// intended word, far guesses and rankings with counts included; a word the
// lexicon lacks can still get a confident suggestion.
//
// A Lexicon given word counts (word_counts.h) also weighs how common each
// word is: candidates rank by how likely the word is times how likely the
// slip is, a word without a count still in the running.  Without counts
// every word is as likely, and the ranking is by the slip alone.  A network
// opened through its compiled form (Network::open) brings the counts of
// the side file beside its network file, ready to use: Lexicon(network)
// then weighs by them without reading the side file.
//
//   pairnet::Lexicon lexicon(net);
//   pairnet::Suggester suggester(lexicon);
//   pairnet::Suggestions s = suggester.suggest("wrod");
//   if (!s.known && !s.words.empty()) std::cout << s.words[0].word << '\n';
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pairnet/keyboard.h"
#include "pairnet/network.h"
#include "pairnet/spelling_language.h"
#include "pairnet/word_counts.h"

namespace pairnet {

class LexiconIndex;   // the engine's word and pair index
class SoundKeyIndex;  // the engine's words by how they sound
class PlainFormIndex;  // the engine's words by their letters without accents
class Suggester;
class SuggestScratch;  // the engine's per-caller scratch
class WordPrior;       // the engine's cost of each word's rarity
struct FirstSuggestion;  // what the engine's confidence curve saw

struct Suggestion {
  std::string word;
  double confidence = 0;  // in [0, 1]
};

struct Suggestions {
  bool known = false;             // the typed word is a word of the lexicon
  std::vector<Suggestion> words;  // best first; empty when known
};

class Lexicon {
 public:
  // The words of `network`, weighed by the counts it carries when opened
  // through its compiled form.  Building the index takes about as long as
  // reading a dictionary-sized network file; one opened through its
  // compiled form brings its index.
  explicit Lexicon(const Network& network);
  // The same, its words weighed by `counts` (no counts: as above).
  Lexicon(const Network& network, const WordCounts& counts);

  std::size_t size() const;  // distinct words
  bool knows(std::string_view word) const;

  const LexiconIndex& index() const { return *index_; }
  // Null without counts.
  const WordPrior* prior() const { return prior_.get(); }
  // The words by how they sound, made on the first call from whichever
  // thread asks first and shared by every copy of this Lexicon (so by every
  // Suggester made from it); most runs never ask.
  const SoundKeyIndex& soundKeys() const;
  // The words with accents by their letters without them, made and shared
  // in the same way; only French and German words spelt by sound ask.
  const PlainFormIndex& plainForms() const;

 private:
  friend bool holdsSoundKeys(const Suggester& suggester);
  template <typename T>
  struct BuiltOnce;
  std::shared_ptr<const LexiconIndex> index_;
  std::shared_ptr<const WordPrior> prior_;
  std::shared_ptr<BuiltOnce<SoundKeyIndex>> soundKeys_;
  std::shared_ptr<BuiltOnce<PlainFormIndex>> plainForms_;
};

// How a Suggester weighs slips.
struct SuggesterOptions {
  // The layout whose neighbouring keys a finger slips to.
  Keyboard keyboard = Keyboard::kQwerty;
  // Whose spellings by sound are weighed (spelling_language.h): by default
  // the lexicon's words tell, once, when the Suggester is made.
  SpellingLanguage language = SpellingLanguage::kFromWords;
};

class Suggester {
 public:
  explicit Suggester(Lexicon lexicon);
  Suggester(Lexicon lexicon, const SuggesterOptions& options);
  ~Suggester();
  Suggester(Suggester&&) noexcept;
  Suggester& operator=(Suggester&&) noexcept;
  Suggester(const Suggester&) = delete;
  Suggester& operator=(const Suggester&) = delete;

  // Whether `word` is known: a word of the lexicon or one added.
  bool knows(std::string_view word) const;

  // Up to `top` suggestions for `word`, best first (none when it is known).
  // Words added with addWord are suggested like the lexicon's own.
  Suggestions suggest(std::string_view word, std::size_t top = 5);

  // Makes `word` known to this Suggester from now on.
  void addWord(std::string_view word);

  const Lexicon& lexicon() const { return lexicon_; }

 private:
  friend const FirstSuggestion& lastFirstSuggestion(const Suggester& suggester);
  friend bool holdsSoundKeys(const Suggester& suggester);
  Lexicon lexicon_;
  SuggesterOptions options_;
  std::unique_ptr<SuggestScratch> scratch_;
};

}  // namespace pairnet
