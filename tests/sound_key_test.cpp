// English words spelt by ear: the sound key joins the spellings a writer by
// ear makes to the word and keeps words that sound apart apart, the search
// by key equals a walk over every word, and the suggester puts such words
// first.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "pairnet/network.h"
#include "pairnet/suggester.h"
#include "api/suggester_probe.h"
#include "suggestion/candidate_search.h"
#include "suggestion/letters.h"
#include "suggestion/lexicon_index.h"
#include "suggestion/slip_likelihood.h"
#include "suggestion/sound_key_search.h"
#include "suggestion/sound_keys.h"
#include "support/plain_slip_cost.h"
#include "support/first_suggestions.h"
#include "support/same_near_words.h"

namespace pairnet {
namespace {

std::string keyOf(const char* word) { return soundKeyOf(lettersOf(word)); }

TEST(SoundKeys, SpellingsByEarReadAsTheWordAndOtherSoundsDoNot) {
  struct Case {
    const char* word;
    const char* typed;
    bool same;
  };
  const std::vector<Case> cases = {
      // silent letters: a first k or p, gh inside, a w after a vowel, a final b
      {"knowledge", "nolij", true},  {"knife", "Nife", true},          {"psalm", "salm", true},
      {"thought", "thawt", true},    {"night", "nite", true},          {"climb", "clime", true},
      // gh heard as f at the end, ph as f
      {"enough", "enuf", true},      {"cough", "koff", true},          {"photograph", "fotograf", true},
      // the sh sound of ti, ci, sci, ssi, sure; ch, tch and tu heard as k or ch
      {"nation", "nashun", true},    {"physician", "fizishun", true}, {"conscious", "konshus", true},
      {"passion", "pashun", true},   {"pressure", "preshur", true},   {"architecture", "arkitekchure", true},
      {"nature", "nacher", true},    {"watch", "woch", true},
      // c before e, i, y; cc as ks; x as ks; z as s; dge and g before e as j
      {"necessarily", "nesesarily", true}, {"accident", "aksident", true}, {"box", "boks", true},
      {"accommodation", "acomodashun", true}, {"judge", "juj", true},     {"xylophone", "zylofone", true},
      // qu as kw, wr as r, wh as w
      {"queen", "kween", true},      {"write", "rite", true},          {"whale", "wail", true},
      // a first vowel is kept, the others are not heard apart
      {"separate", "seperate", true}, {"enough", "nuf", false},
      // other consonant sounds stay apart
      {"fission", "physician", false}, {"bat", "pat", false},         {"sin", "sing", false},
      {"ghost", "host", false},      {"thin", "tin", false},           {"cat", "cut's", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keyOf(c.word) == keyOf(c.typed), c.same) << c.word << " " << keyOf(c.word) << " / " << c.typed << " "
                                                       << keyOf(c.typed);
  }
  // The codes themselves, and what is no letter or past ASCII.
  EXPECT_EQ(keyOf("knowledge"), "NLJ");
  EXPECT_EQ(keyOf("enough"), "ANF");
  EXPECT_EQ(keyOf("caf\xc3\xa9"), keyOf("cafe"));
  EXPECT_EQ(keyOf("it's"), "ATS");
  EXPECT_EQ(keyOf("\xce\xa3\xce\xb1"), "#");  // letters with no plain letter under them
  EXPECT_EQ(keyOf(""), "");
  EXPECT_EQ(keyOf("'-"), "");
}

// --- The search by key equals the plain walk.

// Every word of the index with the typed word's key, unless the typed word
// is too short or too long or the key has too many words; those not in
// `near` joined to it, measured by the plain table and ranked as the search
// ranks.
std::vector<NearWord> plainWithKeyWords(const LexiconIndex& index, const std::string& typedText,
                                        std::vector<NearWord> near, Keyboard keyboard, bool& capped) {
  const Letters typed = lettersOf(typedText);
  capped = false;
  if (typed.size() < 3 || typed.size() > 60) return near;
  const std::string key = soundKeyOf(typed);
  std::vector<WordId> found;
  for (WordId id = 0; id < index.size(); ++id) {
    if (soundKeyOf(lettersOf(index.word(id))) == key) found.push_back(id);
  }
  if (found.size() > 40) {
    capped = true;
    return near;
  }
  std::vector<PairKey> typedPairs, wordPairs;
  distinctPairsOf(typed, typedPairs);
  const std::vector<NearWord> before = near;
  for (const WordId id : found) {
    if (std::any_of(before.begin(), before.end(), [&](const NearWord& n) { return n.id == id; })) continue;
    const Letters word = lettersOf(index.word(id));
    distinctPairsOf(word, wordPairs);
    std::size_t shared = 0;
    for (const PairKey pair : wordPairs) shared += std::count(typedPairs.begin(), typedPairs.end(), pair) > 0;
    const EditCost cost = plain::plainSlipCost(word, typed, SlipOptions{keyboard, true, SpellingLanguage::kEnglish, true});
    near.push_back(NearWord{id, cost, INT_MAX / 2, static_cast<std::uint16_t>(shared),
                            static_cast<std::uint16_t>(wordPairs.size()), true});
  }
  std::stable_sort(near.begin(), near.end(), [&](const NearWord& a, const NearWord& b) {
    return ranksBefore(a, letterCount(index.word(a.id)), b, letterCount(index.word(b.id)), typed.size(),
                       typedPairs.size());
  });
  return near;
}

// `near` with each word of the typed word's key measured by the plain table
// as possibly written by ear, ranked again.
std::vector<NearWord> plainWeighedByEar(const LexiconIndex& index, const std::string& typedText,
                                        std::vector<NearWord> near, Keyboard keyboard, std::size_t& weighed) {
  const Letters typed = lettersOf(typedText);
  const std::string key = soundKeyOf(typed);
  for (NearWord& n : near) {
    const Letters word = lettersOf(index.word(n.id));
    if (soundKeyOf(word) != key) continue;
    n.cost = plain::plainSlipCost(word, typed, SlipOptions{keyboard, true, SpellingLanguage::kEnglish, true});
    ++weighed;
  }
  std::vector<PairKey> typedPairs;
  distinctPairsOf(typed, typedPairs);
  std::stable_sort(near.begin(), near.end(), [&](const NearWord& a, const NearWord& b) {
    return ranksBefore(a, letterCount(index.word(a.id)), b, letterCount(index.word(b.id)), typed.size(),
                       typedPairs.size());
  });
  return near;
}

TEST(SoundKeyWords, EqualTheWalkOverEveryWord) {
  std::mt19937 random(4099);
  // The spellings the key reads as one sound; and few sounds, so that some
  // keys are shared by more words than the search takes.
  const std::vector<std::string> spellings = {"kn", "n", "ough", "uf", "ph", "f", "tion", "shun", "c", "k", "s",
                                              "dge", "j", "o", "a", "e", "i", "w", "gh", "Th", "x", "\xc3\xa9"};
  const std::vector<std::string> fewSounds = {"s", "ss", "c", "z", "sc", "a", "e", "i", "o"};
  const std::vector<std::string>* pieces = &spellings;
  auto randomWord = [&] {
    std::string word;
    for (std::size_t i = 0, n = 1 + random() % 5; i < n; ++i) word += (*pieces)[random() % pieces->size()];
    return word;
  };
  std::size_t joined = 0, capped = 0, weighed = 0;
  for (int network = 0; network < 30; ++network) {
    pieces = network % 3 == 2 ? &fewSounds : &spellings;
    std::vector<std::string> words;
    for (std::size_t w = 0, n = 1 + random() % 600; w < n; ++w) words.push_back(randomWord());
    const LexiconIndex index(words);
    const SoundKeyIndex keys(index);
    CandidateScratch scratch;
    std::vector<NearWord> fast;
    for (int query = 0; query < 60; ++query) {
      std::string typed = query % 3 == 0 ? randomWord() : words[random() % words.size()];
      if (query % 3 == 1) typed += (*pieces)[random() % pieces->size()];
      const Keyboard keyboard = static_cast<Keyboard>(query % 3);
      nearestWords(index, typed, scratch, fast, keyboard, SpellingLanguage::kEnglish);
      // The near words weighed by ear where none is likely, as the
      // suggester weighs them; all of them elsewhere, to reach more words.
      const bool weighs = wantsSoundKeySearch(fast) || query % 2 == 0;
      if (weighs) {
        const std::vector<NearWord> unweighed = fast;
        weighNearByEar(index, scratch, fast, keyboard, SpellingLanguage::kEnglish);
        expectSameNearWords(fast, plainWeighedByEar(index, typed, unweighed, keyboard, weighed), typed);
        if (HasFatalFailure()) return;
      }
      const std::vector<NearWord> near = fast;
      joinSoundKeyWords(index, keys, scratch, fast, keyboard, SpellingLanguage::kEnglish);
      bool cap = false;
      const std::vector<NearWord> plain = plainWithKeyWords(index, typed, near, keyboard, cap);
      expectSameNearWords(fast, plain, typed);
      if (HasFatalFailure()) return;
      joined += plain.size() - near.size();
      capped += cap;
    }
  }
  EXPECT_GT(joined, 200u);
  EXPECT_GT(capped, 10u);
  EXPECT_GT(weighed, 200u);
}

// --- The suggester.

struct FirstCase {
  const char* words;  // the lexicon, "word*" after word
  const char* typed;
  const char* first;
};

// Each typed word is spelt by ear, mostly in several places; the other
// words of each lexicon are a slip or two of the hand from it and came
// first before English searched by sound key and knew these spellings.
TEST(SoundKeyWords, WordsSpeltByEarComeFirst) {
  const std::vector<FirstCase> cases = {
      {"enough*enure*engulf*Enif*", "enuf", "enough"},                  // ough as uf
      {"conscious*bronchus*koshers*", "konshus", "conscious"},          // c as k, scious as shus
      {"physician*fission*finishing*", "fizishun", "physician"},        // ph, y, s, cian: four places
      {"thought*that*thawed*", "thawt", "thought"},                     // ough as aw
      {"wrong*ring*rang*", "rong", "wrong"},                            // a silent first w
      {"written*rotten*bitten*", "ritten", "written"},                  // a silent first w
      {"vicious*viscus*", "vishus", "vicious"},                         // cious as shus
      {"ambitious*ambushes*", "ambishus", "ambitious"},                 // tious as shus
      {"bought*bast*", "bawt", "bought"},                               // ough as aw
  };
  for (const FirstCase& c : cases) {
    Suggester suggester(Lexicon(Network::learn(c.words)), SuggesterOptions{Keyboard::kQwerty,
                                                                           SpellingLanguage::kEnglish});
    const Suggestions s = suggester.suggest(c.typed);
    ASSERT_FALSE(s.words.empty()) << c.typed;
    EXPECT_EQ(s.words[0].word, c.first) << c.typed;
  }
}

// The key index and the weighing by ear are paid for only by a typed word
// with no likely near word: one a likely slip from a word builds nothing,
// a word spelt by ear does, and so does a typed word near nothing.  French
// words are never sought by an English key.
TEST(SoundKeyWords, OnlyATypedWordWithoutALikelyNearWordBuildsTheKeyIndex) {
  struct Case {
    SpellingLanguage language;
    const char* typed;
    const char* first;  // "" when nothing is suggested
    bool builds;
  };
  const char* const words = "house*hose*horse*enough*enure*engulf*knowledge*written*rotten*";
  const std::vector<Case> cases = {
      {SpellingLanguage::kEnglish, "hosue", "house", false},      // a swap
      {SpellingLanguage::kEnglish, "Hosue", "House", false},      // a swap, capitalised
      {SpellingLanguage::kEnglish, "house", "", false},           // known
      {SpellingLanguage::kEnglish, "enuf", "enough", true},       // by ear, beside a two-slip "enure"
      {SpellingLanguage::kEnglish, "nolij", "knowledge", true},   // by ear, near nothing
      {SpellingLanguage::kEnglish, "ritten", "written", false},   // a silent w left out: one slip
      {SpellingLanguage::kEnglish, "qqqqqqqq", "", true},         // near nothing at all
      {SpellingLanguage::kFrench, "enuf", "enure", false},
  };
  for (const Case& c : cases) {
    Suggester suggester(Lexicon(Network::learn(words)), SuggesterOptions{Keyboard::kQwerty, c.language});
    const Suggestions s = suggester.suggest(c.typed);
    EXPECT_EQ(s.words.empty() ? "" : s.words[0].word, c.first) << c.typed;
    EXPECT_EQ(holdsSoundKeys(suggester), c.builds) << c.typed;
  }
}

// The key index belongs to the Lexicon: built once, by whichever Suggester
// asks first, and shared by every Suggester made from a copy of it, on any
// thread, with the answers of a Suggester alone.
TEST(SoundKeyWords, SuggestersOfOneLexiconShareOneKeyIndex) {
  const char* const words = "house*enough*enure*engulf*knowledge*written*physician*conscious*";
  const Lexicon lexicon(Network::learn(words));
  const SuggesterOptions english{Keyboard::kQwerty, SpellingLanguage::kEnglish};
  const std::vector<std::string> typed = {"nolij", "enuf", "fizishun", "konshus", "hosue", "ritten"};
  Suggester lone(Lexicon(Network::learn(words)), english);
  const std::vector<std::string> alone = testing_support::firstSuggestions(lone, typed);
  Suggester first(lexicon, english);
  Suggester second(lexicon, english);
  EXPECT_FALSE(holdsSoundKeys(second));
  EXPECT_EQ(first.suggest("nolij").words.at(0).word, "knowledge");
  EXPECT_TRUE(holdsSoundKeys(second));

  const Lexicon fresh(Network::learn(words));
  for (const std::vector<std::string>& answer : testing_support::firstSuggestionsOnThreads(fresh, english, typed, 4)) {
    EXPECT_EQ(answer, alone);
  }
}

// A word the caller added is found by its sound as the lexicon's are, and
// again after another addition.
TEST(SoundKeyWords, AddedWordsAreFoundBySound) {
  Suggester suggester(Lexicon(Network::learn("enure*engulf*")), SuggesterOptions{Keyboard::kQwerty,
                                                                                  SpellingLanguage::kEnglish});
  EXPECT_NE(suggester.suggest("enuf").words.at(0).word, "enough");
  suggester.addWord("enough");
  EXPECT_EQ(suggester.suggest("enuf").words.at(0).word, "enough");
  suggester.addWord("physician");
  EXPECT_EQ(suggester.suggest("fizishun").words.at(0).word, "physician");
  EXPECT_EQ(suggester.suggest("enuf").words.at(0).word, "enough");
}

}  // namespace
}  // namespace pairnet
