// Spellings by sound in French and German: each language's rules find the
// word its writers meant, the lexicon's letters choose the language, and the
// search for words one rule away equals a plain walk over every word.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "pairnet/network.h"
#include "pairnet/suggester.h"
#include "suggestion/candidate_search.h"
#include "suggestion/letter_case.h"
#include "suggestion/letters.h"
#include "suggestion/lexicon_index.h"
#include "suggestion/plain_forms.h"
#include "suggestion/slip_likelihood.h"
#include "suggestion/sound_search.h"
#include "suggestion/sound_spellings.h"
#include "suggestion/spelling_language_of.h"
#include "support/first_suggestions.h"
#include "support/same_near_words.h"

namespace pairnet {
namespace {

struct LanguageCase {
  SpellingLanguage language;
  const char* words;  // the lexicon, "word*" after word
  const char* typed;
  const char* first;
};

std::string firstSuggestion(const LanguageCase& c, SpellingLanguage language) {
  Suggester suggester(Lexicon(Network::learn(c.words)), SuggesterOptions{Keyboard::kQwerty, language});
  const Suggestions s = suggester.suggest(c.typed);
  return s.words.empty() ? std::string() : s.words[0].word;
}

// Each typed word is the intended word with one rule of its language; the
// other words of each lexicon are a plain slip or two from the typed word
// and came first when every language was weighed with the English rules.
TEST(SoundSpellings, FrenchAndGermanWritersFindTheWordTheyMeant) {
  constexpr SpellingLanguage kFr = SpellingLanguage::kFrench;
  constexpr SpellingLanguage kDe = SpellingLanguage::kGerman;
  const std::vector<LanguageCase> cases = {
      {kFr, "bateau*bat*b\xc3\xa2ton*", "bato", "bateau"},                  // eau as o, three edits away
      {kFr, "chaude*code*chose*", "chode", "chaude"},                        // au as o
      {kFr, "avait*avis*avant*", "avais", "avait"},                          // ait as ais at the end
      {kFr, "manger*mange*manie*", "mang\xc3\xa9", "manger"},               // er as é at the end
      {kFr, "dernier*dernie*derniers*", "derni\xc3\xa9", "dernier"},        // er as é at the end
      {kFr, "frais*fris*", "fr\xc3\xa8s", "frais"},                         // ai as è
      {kFr, "le\xc3\xa7on*lesion*lacon*", "lesson", "le\xc3\xa7on"},        // ç as ss
      {kFr, "montagne*montante*montage*", "montanie", "montagne"},           // gn as ni
      {kFr, "travailler*travaler*travaille*", "travayer", "travailler"},     // ill as y
      {kFr, "homme*comme*somme*", "omme", "homme"},                          // a silent h
      {kDe, "K\xc3\xa4se*Kasse*Kose*", "Kese", "K\xc3\xa4se"},             // ä as e
      {kDe, "H\xc3\xa4user*Heuer*Hauser*", "Heuser", "H\xc3\xa4user"},     // äu as eu
      {kDe, "wenig*weich*wenige*", "wenich", "wenig"},                       // a final ig as ich
      {kDe, "sechs*sek*seht*", "sex", "sechs"},                              // chs as x
      {kDe, "wachsen*waten*waschen*", "waxen", "wachsen"},                   // chs as x, three edits away
      {kDe, "Vase*Hase*Vasen*", "Wase", "Vase"},                             // v as w
  };
  for (const LanguageCase& c : cases) {
    EXPECT_EQ(firstSuggestion(c, c.language), c.first) << c.typed;
    // The English rules alone leave the rival first: the case shows the rule.
    EXPECT_NE(firstSuggestion(c, SpellingLanguage::kEnglish), c.first) << c.typed;
  }
}

// A rule of a word's end or start holds there only: a silent final t, and
// the er of an infinitive written é, are no slips inside a word.
TEST(SoundSpellings, RulesOfTheEndAndStartHoldThereOnly) {
  SlipScratch scratch;
  const SlipOptions french{Keyboard::kQwerty, true, SpellingLanguage::kFrench};
  const SlipOptions english{Keyboard::kQwerty, true, SpellingLanguage::kEnglish};
  struct Case {
    const char* intended;
    const char* typed;
    bool helped;  // whether the French rules make the slip likelier than the English ones
  };
  const std::vector<Case> cases = {
      {"petit", "peti", true},        {"petite", "peite", false},  // a final t, silent only there
      {"parler", "parl\xc3\xa9", true}, {"perdu", "p\xc3\xa9" "du", false},
      {"homme", "omme", true},        {"bahut", "baut", false},    // a silent h at the start only
  };
  for (const Case& c : cases) {
    const EditCost withFrench = slipCost(c.intended, c.typed, scratch, french);
    const EditCost withEnglish = slipCost(c.intended, c.typed, scratch, english);
    if (c.helped) {
      EXPECT_LT(withFrench, withEnglish) << c.typed;
    } else {
      EXPECT_GE(withFrench, withEnglish) << c.typed;
    }
  }
}

TEST(SoundSpellings, TheLexiconsLettersTellItsLanguage) {
  struct Case {
    std::vector<std::string> words;
    SpellingLanguage language;
  };
  std::vector<std::string> english(400, "word");
  english.push_back("caf\xc3\xa9");
  english.push_back("M\xc3\xbcller");
  std::vector<std::string> french(40, "mot");
  french.insert(french.end(), {"\xc3\xa9t\xc3\xa9", "gar\xc3\xa7on", "for\xc3\xaat"});
  std::vector<std::string> german(40, "Wort");
  german.insert(german.end(), {"\xc3\x9c" "ber", "Stra\xc3\x9f" "e", "K\xc3\xa4se", "caf\xc3\xa9"});
  const std::vector<Case> cases = {
      {{}, SpellingLanguage::kEnglish},
      {english, SpellingLanguage::kEnglish},
      {french, SpellingLanguage::kFrench},
      {german, SpellingLanguage::kGerman},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = c.words;
    // Distinct words, so that the sample counts what it sees.
    for (std::size_t k = 0; k < words.size(); ++k) words[k] += std::string(k % 7, 'x') + std::to_string(k);
    EXPECT_EQ(spellingLanguageOf(LexiconIndex(words)), c.language) << words.size() << " words";
  }
}

// --- The search for words one rule away equals the plain walk.

// Whether `word` holds an accented letter and reads, without accents, as
// the typed word (folded) or as it with one rule of `language` undone where
// the typed word offers it.
bool readsWithoutAccents(const Letters& word, const Letters& foldedTyped, SpellingLanguage language) {
  if (std::none_of(word.begin(), word.end(), isAccented)) return false;
  const auto plainOf = [](const Letters& letters) {
    Letters out;
    for (const Letter c : letters) out.push_back(plainLetter(c));
    return out;
  };
  const Letters plainWord = plainOf(word);
  if (plainOf(foldedTyped) == plainWord) return true;
  const std::size_t m = foldedTyped.size();
  for (const SoundSpelling& rule : soundSpellings(language)) {
    if (rule.intended.empty()) continue;
    for (std::size_t at = 0; at + rule.typed.size() <= m; ++at) {
      if (rule.typed.empty() && rule.place == SoundPlace::kAnywhere) break;
      if (!placeFits(rule.place, at, at + rule.typed.size(), m)) continue;
      if (LettersView(foldedTyped).substr(at, rule.typed.size()) != rule.typed) continue;
      Letters spelling = foldedTyped;
      spelling.replace(at, rule.typed.size(), rule.intended);
      if (plainOf(spelling) == plainWord) return true;
    }
  }
  return false;
}

// Every word of the index that reads as the typed word once one rule of
// `language` is applied where the word offers it (or, `withoutAccents`,
// that readsWithoutAccents), not already in `near`, joined to it and ranked
// as the search ranks.
std::vector<NearWord> plainWithSoundWords(const LexiconIndex& index, const std::string& typedText,
                                          std::vector<NearWord> near, Keyboard keyboard,
                                          SpellingLanguage language, bool withoutAccents = false) {
  const Letters typed = lettersOf(typedText);
  if (typed.empty() || typed.size() > 60) return near;
  Letters foldedTyped;
  for (const Letter c : typed) foldedTyped.push_back(foldLetter(c));
  std::vector<WordId> found;
  for (WordId id = 0; id < index.size(); ++id) {
    Letters word;
    for (const Letter c : lettersOf(index.word(id))) word.push_back(foldLetter(c));
    for (const SoundSpelling& rule : soundSpellings(language)) {
      if (rule.intended.empty() || (rule.typed.empty() && rule.place == SoundPlace::kAnywhere)) continue;
      for (std::size_t at = 0; at + rule.intended.size() <= word.size(); ++at) {
        if (word.substr(at, rule.intended.size()) != rule.intended) continue;
        if (rule.place == SoundPlace::kStart && at != 0) continue;
        if (rule.place == SoundPlace::kEnd && at + rule.intended.size() != word.size()) continue;
        Letters rewritten = word;
        rewritten.replace(at, rule.intended.size(), rule.typed);
        if (rewritten == foldedTyped && std::find(found.begin(), found.end(), id) == found.end()) found.push_back(id);
      }
    }
    if (withoutAccents && readsWithoutAccents(word, foldedTyped, language) &&
        std::find(found.begin(), found.end(), id) == found.end()) {
      found.push_back(id);
    }
  }
  std::vector<PairKey> typedPairs, wordPairs;
  distinctPairsOf(typed, typedPairs);
  SlipScratch slip;
  const std::vector<NearWord> before = near;
  for (const WordId id : found) {
    if (std::any_of(before.begin(), before.end(), [&](const NearWord& n) { return n.id == id; })) continue;
    distinctPairsOf(lettersOf(index.word(id)), wordPairs);
    std::size_t shared = 0;
    for (const PairKey pair : wordPairs) shared += std::count(typedPairs.begin(), typedPairs.end(), pair) > 0;
    const EditCost cost =
        slipCost(std::string(index.word(id)), typedText, slip, SlipOptions{keyboard, true, language});
    near.push_back(NearWord{id, cost, INT_MAX / 2, static_cast<std::uint16_t>(shared),
                            static_cast<std::uint16_t>(wordPairs.size()), true});
  }
  std::stable_sort(near.begin(), near.end(), [&](const NearWord& a, const NearWord& b) {
    return ranksBefore(a, letterCount(index.word(a.id)), b, letterCount(index.word(b.id)), typed.size(),
                       typedPairs.size());
  });
  return near;
}

// A random word over `pieces`, the spellings the rules rewrite among them.
std::string randomWord(std::mt19937& random, const std::vector<std::string>& pieces) {
  std::string word;
  for (std::size_t i = 0, n = 1 + random() % 6; i < n; ++i) word += pieces[random() % pieces.size()];
  return word;
}

// `word` with one rule of `language` applied at a random place it offers,
// capitals kept, or unchanged when it offers none.
std::string withRule(const std::string& word, std::mt19937& random, SpellingLanguage language) {
  const Letters letters = lettersOf(word);
  Letters folded;
  for (const Letter c : letters) folded.push_back(foldLetter(c));
  std::vector<std::pair<const SoundSpelling*, std::size_t>> offered;
  for (const SoundSpelling& rule : soundSpellings(language)) {
    for (std::size_t at = folded.find(rule.intended); at != Letters::npos; at = folded.find(rule.intended, at + 1)) {
      offered.emplace_back(&rule, at);
    }
  }
  if (offered.empty()) return word;
  const auto& [rule, at] = offered[random() % offered.size()];
  Letters out = letters;
  out.replace(at, rule->intended.size(), rule->typed);
  return textOf(out);
}

// A writer spelling by sound may leave the accents off too: the spelling
// undone then holds none of the word's pairs with an accent, and only its
// plain letters find it.
TEST(SoundWords, AreFoundWithTheirAccentsLeftOff) {
  struct Case {
    SpellingLanguage language;
    const char* typed;
    const char* meant;
  };
  const std::vector<std::string> words = {"t\xc3\xa9l\xc3\xa9phone", "telson", "sulfone", "\xc3\xa9l\xc3\xa9phant",
                                          "Stra\xc3\x9f" "enb\xc3\xa4hnen", "Strassenbahn"};
  const LexiconIndex index(words);
  const PlainFormIndex plainForms(index);
  const std::vector<Case> cases = {
      {SpellingLanguage::kFrench, "telefone", "t\xc3\xa9l\xc3\xa9phone"},   // ph as f, é as e twice
      {SpellingLanguage::kFrench, "Telefone", "t\xc3\xa9l\xc3\xa9phone"},   // at a sentence's start
      {SpellingLanguage::kGerman, "Strasenbanen", "Stra\xc3\x9f" "enb\xc3\xa4hnen"},  // a silent h, ß as s, ä as a
  };
  CandidateScratch scratch;
  std::vector<NearWord> near;
  for (const Case& c : cases) {
    const auto holds = [&](const std::vector<NearWord>& list) {
      return std::any_of(list.begin(), list.end(), [&](const NearWord& n) { return index.word(n.id) == c.meant && n.far; });
    };
    nearestWords(index, c.typed, scratch, near, Keyboard::kQwerty, c.language);
    joinSoundWords(index, scratch, near, Keyboard::kQwerty, c.language);
    EXPECT_FALSE(holds(near)) << c.typed << ": found without the plain letters";
    nearestWords(index, c.typed, scratch, near, Keyboard::kQwerty, c.language);
    joinSoundWords(index, scratch, near, Keyboard::kQwerty, c.language, &plainForms);
    EXPECT_TRUE(holds(near)) << c.typed;
  }
}

// The index of words without accents is the Lexicon's, made by whichever
// thread asks first: Suggesters on four threads answer as one alone does.
TEST(SoundWords, SuggestersOfOneLexiconShareTheWordsWithoutAccents) {
  const char* const words = "t\xc3\xa9l\xc3\xa9phone*t\xc3\xa9l\xc3\xa9vision*sulfone*telson*h\xc3\xb4pital*";
  const SuggesterOptions french{Keyboard::kAzerty, SpellingLanguage::kFrench};
  const std::vector<std::string> typed = {"telefone", "televizion", "Telefone", "opital", "sulfon"};
  Suggester lone(Lexicon(Network::learn(words)), french);
  const std::vector<std::string> alone = testing_support::firstSuggestions(lone, typed);
  EXPECT_EQ(alone[0], "t\xc3\xa9l\xc3\xa9phone");
  const Lexicon shared(Network::learn(words));
  for (const std::vector<std::string>& answer : testing_support::firstSuggestionsOnThreads(shared, french, typed, 4)) {
    EXPECT_EQ(answer, alone);
  }
}

// `text` with every accented letter its plain letter, case kept.
std::string withoutAccentsOf(const std::string& text) {
  Letters letters = lettersOf(text);
  for (Letter& c : letters) {
    if (isAccented(c)) c = isUpperLetter(c) ? upperLetter(plainLetter(c)) : plainLetter(c);
  }
  return textOf(letters);
}

TEST(SoundWords, EqualTheWalkOverEveryWord) {
  std::mt19937 random(2029);
  struct Language {
    SpellingLanguage language;
    std::vector<std::string> pieces;
  };
  const std::vector<Language> languages = {
      {SpellingLanguage::kFrench,
       {"eau", "au", "o", "an", "en", "ain", "in", "\xc3\xa9", "er", "ez", "ai", "t", "s", "ss", "\xc3\xa7", "qu",
        "k", "gn", "ill", "y", "h", "ph", "f", "E", "Au", "\xc3\x89"}},
      {SpellingLanguage::kGerman,
       {"ie", "i", "\xc3\xa4", "e", "\xc3\xa4u", "eu", "d", "t", "g", "k", "ah", "a", "chs", "x", "tz", "z", "ck",
        "\xc3\x9f", "s", "v", "w", "ig", "ich", "Ie", "\xc3\x84"}},
      {SpellingLanguage::kEnglish, {"ph", "f", "tion", "shun", "c", "k", "able", "ible", "er", "or", "y", "ie"}},
  };
  std::size_t joined = 0;  // so that the search is shown to have found words
  std::size_t joinedWithoutAccents = 0;
  for (int network = 0; network < 45; ++network) {
    const Language& language = languages[network % languages.size()];
    std::vector<std::string> words;
    for (std::size_t w = 0, n = 1 + random() % 300; w < n; ++w) words.push_back(randomWord(random, language.pieces));
    const LexiconIndex index(words);
    const PlainFormIndex plainForms(index);
    CandidateScratch scratch;
    std::vector<NearWord> fast;
    for (int query = 0; query < 80; ++query) {
      std::string typed = words[random() % words.size()];
      for (std::size_t r = 0, rules = query % 2 ? 1 : random() % 3; r < rules; ++r) typed = withRule(typed, random, language.language);
      if (query % 4 == 0) typed = withoutAccentsOf(typed);
      if (query % 5 == 0) typed = randomWord(random, language.pieces);
      const Keyboard keyboard = static_cast<Keyboard>(query % 3);
      nearestWords(index, typed, scratch, fast, keyboard, language.language);
      const std::vector<NearWord> near = fast;
      const bool withoutAccents = query % 4 < 2;
      joinSoundWords(index, scratch, fast, keyboard, language.language, withoutAccents ? &plainForms : nullptr);
      const std::vector<NearWord> plain =
          plainWithSoundWords(index, typed, near, keyboard, language.language, withoutAccents);
      expectSameNearWords(fast, plain, typed);
      if (HasFatalFailure()) return;
      joined += plain.size() - near.size();
      if (withoutAccents) {
        joinedWithoutAccents += plain.size() - plainWithSoundWords(index, typed, near, keyboard, language.language).size();
      }
    }
  }
  EXPECT_GT(joined, 50u);
  EXPECT_GT(joinedWithoutAccents, 10u);
}

}  // namespace
}  // namespace pairnet
