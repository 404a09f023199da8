// pairnet::Lexicon and pairnet::Suggester over the engine's suggestion search.
#include "pairnet/suggester.h"

#include <algorithm>
#include <utility>

#include "netfile/network_store.h"
#include "suggestion/ascii_case.h"
#include "suggestion/candidate_search.h"
#include "suggestion/confidence.h"
#include "suggestion/lexicon_index.h"
#include "suggestion/shown_candidates.h"

namespace pairnet {

class SuggestScratch {
 public:
  CandidateScratch candidates;
  std::vector<NearWord> near;
  std::vector<std::string_view> texts;
  std::vector<EditCost> costs;
  std::vector<ShownCandidate> shown;
  std::vector<double> confidences;
  // Words the caller added, and an index of them rebuilt when one is added
  // (an editor adds a handful in a session).
  std::vector<std::string> added;
  std::unique_ptr<LexiconIndex> addedIndex;
  CandidateScratch addedCandidates;
  std::vector<NearWord> addedNear;
};

namespace {

bool allUpper(std::string_view word) {
  bool letter = false;
  for (const char c : word) {
    if (isLowerAscii(c)) return false;
    letter = letter || isUpperAscii(c);
  }
  return letter;
}

// The forms a known word may take in running text: as it is, with a capital
// first letter (a sentence's start), and in capitals throughout.  So a typed
// word is known when it is one of these forms of a word.
template <typename Knows>
bool knowsInAnyCase(std::string_view word, const Knows& knows) {
  if (knows(word)) return true;
  if (word.empty() || !isUpperAscii(word[0])) return false;
  std::string lowered(word);
  lowered[0] = lowerAscii(lowered[0]);
  if (knows(lowered)) return true;
  if (!allUpper(word)) return false;
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), lowerAscii);
  if (knows(lowered)) return true;
  lowered[0] = upperAscii(lowered[0]);
  return knows(lowered);
}

}  // namespace

Lexicon::Lexicon(const Network& network)
    : index_(network.compiledLexicon() ? network.compiledLexicon()
                                       : std::make_shared<const LexiconIndex>(network.store().network())) {}

std::size_t Lexicon::size() const { return index_->size(); }

bool Lexicon::knows(std::string_view word) const {
  return knowsInAnyCase(word, [&](std::string_view w) { return index_->find(w).has_value(); });
}

Suggester::Suggester(Lexicon lexicon) : lexicon_(std::move(lexicon)), scratch_(std::make_unique<SuggestScratch>()) {}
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
}

Suggestions Suggester::suggest(std::string_view word, std::size_t top) {
  Suggestions result;
  if (knows(word)) {
    result.known = true;
    return result;
  }
  SuggestScratch& s = *scratch_;
  const LexiconIndex& index = lexicon_.index();
  nearestWords(index, word, s.candidates, s.near);
  // The added words compete with the lexicon's; on a full tie the lexicon's
  // come first.
  struct Ranked {
    NearWord near;
    std::string_view text;
    bool added;
  };
  std::vector<Ranked> ranked;
  ranked.reserve(s.near.size());
  for (const NearWord& n : s.near) ranked.push_back({n, index.word(n.id), false});
  if (s.addedIndex) nearestWords(*s.addedIndex, word, s.addedCandidates, s.addedNear);
  if (s.addedIndex && !s.addedNear.empty()) {
    for (const NearWord& n : s.addedNear) ranked.push_back({n, s.addedIndex->word(n.id), true});
    // The search that found added words left the typed word's pairs in its
    // scratch.
    const std::size_t typedPairs = s.addedCandidates.typedPairs.size();
    std::sort(ranked.begin(), ranked.end(), [&](const Ranked& a, const Ranked& b) {
      const int order = compareNear(a.near, a.text.size(), b.near, b.text.size(), word.size(), typedPairs);
      if (order != 0) return order < 0;
      if (a.added != b.added) return !a.added;
      return a.near.id < b.near.id;
    });
  }
  // A capitalised typed word gets its suggestions capitalised; two words that
  // then read alike are one suggestion.
  s.texts.clear();
  s.costs.clear();
  for (const Ranked& r : ranked) {
    s.texts.push_back(r.text);
    s.costs.push_back(r.near.cost);
  }
  const ConfidenceModel model;
  showCandidates(s.texts, s.costs, capitalisesSuggestions(word), model, s.shown);
  s.costs.clear();
  for (const ShownCandidate& shown : s.shown) s.costs.push_back(shown.cost);
  confidencesOf(s.costs, word.size(), model, s.confidences);
  for (std::size_t i = 0; i < s.shown.size() && result.words.size() < top; ++i) {
    result.words.push_back(Suggestion{std::move(s.shown[i].text), s.confidences[i]});
  }
  return result;
}

}  // namespace pairnet
