// pairnet::Lexicon and pairnet::Suggester over the engine's suggestion search.
#include "pairnet/suggester.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

#include "netfile/network_store.h"
#include "suggestion/candidate_search.h"
#include "suggestion/confidence.h"
#include "suggestion/far_search.h"
#include "suggestion/letter_case.h"
#include "suggestion/letters.h"
#include "suggestion/lexicon_index.h"
#include "suggestion/plain_forms.h"
#include "suggestion/shown_candidates.h"
#include "suggestion/sound_key_search.h"
#include "suggestion/sound_search.h"
#include "suggestion/spelling_language_of.h"
#include "suggestion/word_prior.h"
#include "api/suggester_probe.h"

namespace pairnet {

// A candidate as the ranking sees it: its search result, its text, and
// whether it is a word the caller added.
struct RankedCandidate {
  NearWord near;
  std::string_view text;
  bool added;
};

class SuggestScratch {
 public:
  CandidateScratch candidates;
  std::vector<NearWord> near;
  std::vector<std::string_view> texts;
  std::vector<EditCost> costs;
  std::vector<EditCost> priors;
  std::vector<RankedCandidate> ranked;
  std::vector<RankedCandidate> otherReading;
  std::vector<ShownCandidate> shown;
  std::vector<double> confidences;
  FirstSuggestion first;  // as the confidence curve saw the last call's first suggestion
  // Words the caller added, and an index of them rebuilt when one is added
  // (an editor adds a handful in a session).
  std::vector<std::string> added;
  std::unique_ptr<LexiconIndex> addedIndex;
  CandidateScratch addedCandidates;
  std::vector<NearWord> addedNear;
  // The added words by sound key, made on the first English word that asks
  // (again after an addition); the lexicon's are the Lexicon's.
  std::unique_ptr<SoundKeyIndex> addedKeys;
};

namespace {

// The forms a known word may take in running text: as it is, with a capital
// first letter (a sentence's start), and in capitals throughout.  So a typed
// word is known when it is one of these forms of a word.
template <typename Knows>
bool knowsInAnyCase(std::string_view word, const Knows& knows) {
  if (knows(word)) return true;
  if (!startsWithCapital(word)) return false;
  Letters letters;
  decodeLetters(word, letters);
  letters[0] = lowerLetter(letters[0]);
  if (knows(textOf(letters))) return true;
  if (!allCapitals(word)) return false;
  for (Letter& c : letters) c = lowerLetter(c);
  if (knows(textOf(letters))) return true;
  letters[0] = upperLetter(letters[0]);
  return knows(textOf(letters));
}

// Whether words one spelling by sound away are sought beyond the near ones.
// Not in English: its rules rewrite a letter or two, and the words they
// reach are near words, the far search's ("ejecshuns") or, spelt by ear in
// several places, the sound key's (below).  French and German spell a sound
// with up to three letters more or fewer (eau and o, chs and x).
bool searchesBySound(SpellingLanguage language) {
  return language == SpellingLanguage::kFrench || language == SpellingLanguage::kGerman;
}

// Whether words sharing the typed word's sound key are sought: English
// spells a sound in more ways than a rule or two undo, and its writers by
// ear rewrite a word in several places ("nolij").  The keys read English
// letters.
bool searchesBySoundKey(SpellingLanguage language) { return language == SpellingLanguage::kEnglish; }

const SoundKeyIndex& keysOf(const LexiconIndex& index, std::unique_ptr<SoundKeyIndex>& keys) {
  if (!keys) keys = std::make_unique<SoundKeyIndex>(index);
  return *keys;
}

}  // namespace

// Built by one thread while any others that ask wait; never changed after.
template <typename T>
struct Lexicon::BuiltOnce {
  std::once_flag once;
  std::unique_ptr<const T> value;
  std::atomic<bool> built = false;

  const T& of(const LexiconIndex& index) {
    std::call_once(once, [&] {
      value = std::make_unique<const T>(index);
      built.store(true, std::memory_order_release);
    });
    return *value;
  }
};

Lexicon::Lexicon(const Network& network)
    : index_(network.compiledLexicon() ? network.compiledLexicon()
                                       : std::make_shared<const LexiconIndex>(network.store().network())),
      prior_(network.compiledPrior()),
      soundKeys_(std::make_shared<BuiltOnce<SoundKeyIndex>>()),
      plainForms_(std::make_shared<BuiltOnce<PlainFormIndex>>()) {}

const SoundKeyIndex& Lexicon::soundKeys() const { return soundKeys_->of(*index_); }
const PlainFormIndex& Lexicon::plainForms() const { return plainForms_->of(*index_); }

Lexicon::Lexicon(const Network& network, const WordCounts& counts) : Lexicon(network) {
  if (!counts.empty()) prior_ = std::make_shared<const WordPrior>(*index_, counts.table());
}

std::size_t Lexicon::size() const { return index_->size(); }

bool Lexicon::knows(std::string_view word) const {
  return knowsInAnyCase(word, [&](std::string_view w) { return index_->find(w).has_value(); });
}

Suggester::Suggester(Lexicon lexicon) : Suggester(std::move(lexicon), SuggesterOptions()) {}
Suggester::Suggester(Lexicon lexicon, const SuggesterOptions& options)
    : lexicon_(std::move(lexicon)), options_(options), scratch_(std::make_unique<SuggestScratch>()) {
  // The lexicon's index lives as long as this Suggester; the added words'
  // index is made anew on each addition, so its searches keep nothing.
  scratch_->candidates.remember = true;
  if (options_.language == SpellingLanguage::kFromWords) options_.language = spellingLanguageOf(lexicon_.index());
}
Suggester::~Suggester() = default;
Suggester::Suggester(Suggester&&) noexcept = default;
Suggester& Suggester::operator=(Suggester&&) noexcept = default;

bool Suggester::knows(std::string_view word) const {
  return knowsInAnyCase(word, [&](std::string_view w) {
    const LexiconIndex* added = scratch_->addedIndex.get();
    return lexicon_.index().find(w).has_value() || (added && added->find(w).has_value());
  });
}

void Suggester::addWord(std::string_view word) {
  if (word.empty() || knows(word)) return;
  SuggestScratch& s = *scratch_;
  s.added.emplace_back(word);
  s.addedIndex = std::make_unique<LexiconIndex>(s.added);
  s.addedKeys.reset();
}

namespace {

// The candidates for one reading of the typed word, ranked, each with its
// ranking cost (the slip's, and the word's rarity when counts rank).
void rankCandidates(const Lexicon& lexicon, const SuggesterOptions& options, SuggestScratch& s,
                    std::string_view word, std::vector<RankedCandidate>& ranked) {
  ranked.clear();
  const LexiconIndex& index = lexicon.index();
  const std::size_t typedLetters = letterCount(word);
  nearestWords(index, word, s.candidates, s.near, options.keyboard, options.language);
  if (s.addedIndex) {
    nearestWords(*s.addedIndex, word, s.addedCandidates, s.addedNear, options.keyboard, options.language);
  }
  // Words written by ear are sought only where no near word, the lexicon's
  // or an added one, is likely (sound_key_search.h): most typed words then
  // never build the key index nor weigh a word twice.  The lexicon's near
  // words are weighed so whenever none of them is likely, as the far words
  // are, so that the far search asks of the costs they rank by.
  const bool weighsByEar = searchesBySoundKey(options.language) && wantsSoundKeySearch(s.near);
  const bool byEar = weighsByEar && (!s.addedIndex || wantsSoundKeySearch(s.addedNear));
  if (weighsByEar) weighNearByEar(index, s.candidates, s.near, options.keyboard, options.language);
  // The far search asks whether a near word is likely before the words
  // spelt by sound join: one found so ("ejecshuns") leaves the far words
  // beside it in the list.
  joinFarWords(index, s.candidates, s.near, options.keyboard, options.language);
  if (searchesBySound(options.language)) {
    const PlainFormIndex* plain = wantsPlainFormSearch(s.near) ? &lexicon.plainForms() : nullptr;
    joinSoundWords(index, s.candidates, s.near, options.keyboard, options.language, plain);
  }
  if (byEar) {
    joinSoundKeyWords(index, lexicon.soundKeys(), s.candidates, s.near, options.keyboard, options.language);
  }
  // The added words compete with the lexicon's; on a full tie the lexicon's
  // come first.
  ranked.reserve(s.near.size());
  for (const NearWord& n : s.near) ranked.push_back({n, index.word(n.id), false});
  if (s.addedIndex) {
    if (searchesBySound(options.language)) {
      joinSoundWords(*s.addedIndex, s.addedCandidates, s.addedNear, options.keyboard, options.language);
    }
    if (byEar) {
      weighNearByEar(*s.addedIndex, s.addedCandidates, s.addedNear, options.keyboard, options.language);
      joinSoundKeyWords(*s.addedIndex, keysOf(*s.addedIndex, s.addedKeys), s.addedCandidates, s.addedNear,
                        options.keyboard, options.language);
    }
  }
  if (s.addedIndex && !s.addedNear.empty()) {
    for (const NearWord& n : s.addedNear) ranked.push_back({n, s.addedIndex->word(n.id), true});
  }
  // With counts, a candidate's cost is also how much less common it is.
  const WordPrior* prior = lexicon.prior();
  if (prior && !ranked.empty()) {
    s.costs.clear();
    s.priors.clear();
    for (const RankedCandidate& r : ranked) {
      s.costs.push_back(r.near.cost);
      s.priors.push_back(r.added ? prior->unseenCost() : prior->cost(r.near.id));
    }
    addPriorCosts(s.costs, s.priors);
    for (std::size_t k = 0; k < ranked.size(); ++k) ranked[k].near.cost = s.costs[k];
  }
  if (prior || (s.addedIndex && !s.addedNear.empty())) {
    // The typed word's distinct pairs, as the searches counted them.
    const std::size_t typedPairs =
        (s.addedIndex ? s.addedCandidates.typedPairs : s.candidates.typedPairs).size();
    std::sort(ranked.begin(), ranked.end(), [&](const RankedCandidate& a, const RankedCandidate& b) {
      const int order = compareNear(a.near, letterCount(a.text), b.near, letterCount(b.text), typedLetters, typedPairs);
      if (order != 0) return order < 0;
      if (a.added != b.added) return !a.added;
      return a.near.id < b.near.id;
    });
  }
}

// Joins the candidates of a second reading of the typed word to those of
// the first: a word both readings found keeps the likelier of its two
// costs (the other reading adds next to nothing to it: see below), and the
// list is ranked by cost again, a tie in the order of the first reading and
// then of the second.
void joinReading(std::vector<RankedCandidate>& ranked, const std::vector<RankedCandidate>& second) {
  const std::size_t firstCount = ranked.size();
  for (const RankedCandidate& r : second) {
    const auto same = std::find_if(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(firstCount),
                                   [&](const RankedCandidate& t) { return t.added == r.added && t.near.id == r.near.id; });
    if (same == ranked.begin() + static_cast<std::ptrdiff_t>(firstCount)) {
      ranked.push_back(r);
    } else if (r.near.cost < same->near.cost) {
      same->near = r.near;
    }
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const RankedCandidate& a, const RankedCandidate& b) { return a.near.cost < b.near.cost; });
}

}  // namespace

Suggestions Suggester::suggest(std::string_view word, std::size_t top) {
  Suggestions result;
  scratch_->first = FirstSuggestion();
  if (knows(word)) {
    result.known = true;
    return result;
  }
  SuggestScratch& s = *scratch_;
  std::vector<RankedCandidate>& ranked = s.ranked;
  const ShownCase shownCase = shownCaseOf(word);
  if (shownCase == ShownCase::kCapitals) {
    // A word in capitals hides the case of the word meant: read it as a
    // capitalised word ("ZURICH" as "Zurich": zürich and Zürich alike
    // within reach, every letter after the first free of case) and as typed
    // (an acronym: "QWERTZ" for QWERTY).  A word's likelihood under the
    // reading that does not fit it is a case slip a letter smaller than
    // under the one that does, so the likelier of the two stands for both.
    const std::string capitalised = withCapital(lowered(word));
    rankCandidates(lexicon_, options_, s, capitalised, ranked);
    rankCandidates(lexicon_, options_, s, word, s.otherReading);
    joinReading(ranked, s.otherReading);
  } else {
    rankCandidates(lexicon_, options_, s, word, ranked);
  }
  // Counts may put a near word before a far one or the other way round:
  // what the confidence weighs is where the first suggestion came from.
  SuggestionContext context;
  context.typedLength = letterCount(word);
  context.far = !ranked.empty() && ranked.front().near.far;
  context.counted = lexicon_.prior() != nullptr;
  // A capitalised typed word gets its suggestions capitalised, one in
  // capitals gets them in capitals; two words that then read alike are one
  // suggestion.
  s.texts.clear();
  s.costs.clear();
  for (const RankedCandidate& r : ranked) {
    s.texts.push_back(r.text);
    s.costs.push_back(r.near.cost);
  }
  const ConfidenceModel model;
  showCandidates(s.texts, s.costs, shownCase, model, s.shown);
  s.costs.clear();
  for (const ShownCandidate& shown : s.shown) s.costs.push_back(shown.cost);
  s.first = confidencesOf(s.costs, context, model, s.confidences);
  for (std::size_t i = 0; i < s.shown.size() && result.words.size() < top; ++i) {
    result.words.push_back(Suggestion{std::move(s.shown[i].text), s.confidences[i]});
  }
  return result;
}

const FirstSuggestion& lastFirstSuggestion(const Suggester& suggester) { return suggester.scratch_->first; }

bool holdsSoundKeys(const Suggester& suggester) {
  return suggester.lexicon_.soundKeys_->built.load(std::memory_order_acquire);
}

}  // namespace pairnet
