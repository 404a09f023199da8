#include "cli/check_words.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace pairnet::cli {
namespace {

// Below these a second thread costs more than it saves.
constexpr std::size_t kWordsWorthAThread = 50000;
constexpr std::size_t kSearchesWorthAThread = 8;

// Runs job(t) for t in [0, threads), the last on this thread.
template <typename Job>
void onThreads(std::size_t threads, const Job& job) {
  std::vector<std::thread> others;
  for (std::size_t t = 0; t + 1 < threads; ++t) others.emplace_back(job, t);
  job(threads - 1);
  for (std::thread& thread : others) thread.join();
}

// Whether texts are known, each distinct text asked of the checker once:
// prose repeats its common words over and over, and a hash lookup of a
// word met before costs far less than the lexicon's search.  Holds views
// into the text being checked, so it lives for one slice of it.
//
// Open addressing in one flat table, with the first bytes of each text kept
// in its slot: a lookup of a word met before then reads one slot, not a
// chain of nodes and the place in the text where the word was first met.
class KnownTexts {
 public:
  explicit KnownTexts(const SpellChecker& checker) : checker_(checker), slots_(kFirstSlots) {}

  bool operator()(std::string_view text) {
    const std::size_t hash = std::hash<std::string_view>()(text);
    std::size_t at = hash & (slots_.size() - 1);
    while (slots_[at].used) {
      if (slots_[at].hash == hash && slots_[at].holds(text)) return slots_[at].known;
      at = (at + 1) & (slots_.size() - 1);
    }
    const bool known = checker_.knows(text);
    slots_[at].keep(hash, text, known);
    if (++used_ * 2 > slots_.size()) grow();
    return known;
  }

 private:
  static constexpr std::size_t kFirstSlots = 1024;  // a power of two
  static constexpr std::size_t kKeptBytes = 16;

  struct Slot {
    std::size_t hash = 0;
    std::string_view text;
    char start[kKeptBytes] = {};
    bool used = false;
    bool known = false;

    bool holds(std::string_view other) const {
      if (other.size() != text.size()) return false;
      if (other.size() <= kKeptBytes) return std::memcmp(start, other.data(), other.size()) == 0;
      return other == text;
    }
    void keep(std::size_t h, std::string_view t, bool k) {
      hash = h;
      text = t;
      std::memcpy(start, t.data(), std::min(t.size(), kKeptBytes));
      used = true;
      known = k;
    }
  };

  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (!slot.used) continue;
      std::size_t at = slot.hash & (slots_.size() - 1);
      while (slots_[at].used) at = (at + 1) & (slots_.size() - 1);
      slots_[at] = slot;
    }
  }

  const SpellChecker& checker_;
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

// A part of an identifier is known when the whole identifier is.
bool knowsWord(KnownTexts& known, std::string_view text, const ProseWord& word) {
  if (word.wholeLength != word.length && known(text.substr(word.wholeStart, word.wholeLength))) return true;
  return known(text.substr(word.start, word.length));
}

}  // namespace

UnknownWords::UnknownWords(const Lexicon& lexicon, const std::optional<std::filesystem::path>& personal,
                           unsigned threads, const SuggesterOptions& options) {
  for (unsigned t = 0; t < std::max(threads, 1u); ++t) {
    auto dictionary = std::make_unique<NetworkDictionary>(lexicon, personal, options);
    dictionaries_.push_back(dictionary.get());
    checkers_.push_back(std::make_unique<SpellChecker>(std::move(dictionary)));
  }
}

Status UnknownWords::readPersonalWords() {
  for (NetworkDictionary* dictionary : dictionaries_) {
    if (Status read = dictionary->readPersonalWords(); !read) return read;
  }
  return Status::ok();
}

std::vector<UnknownWord> UnknownWords::of(std::string_view text, TextKind kind) {
  const std::vector<ProseWord> words = proseWordsOf(text, kind);

  // Which words are unknown, a slice of the words a thread.
  std::vector<std::uint8_t> unknown(words.size(), 0);
  const std::size_t slicers = std::min(checkers_.size(), words.size() / kWordsWorthAThread + 1);
  onThreads(slicers, [&](std::size_t t) {
    const std::size_t begin = words.size() * t / slicers;
    const std::size_t end = words.size() * (t + 1) / slicers;
    KnownTexts known(*checkers_[t]);
    for (std::size_t i = begin; i < end; ++i) unknown[i] = !knowsWord(known, text, words[i]);
  });

  // The distinct unknown words not looked up before, dealt out in turn.
  std::vector<std::string_view> wanted;
  std::unordered_set<std::string_view> taken;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!unknown[i]) continue;
    const std::string_view word = text.substr(words[i].start, words[i].length);
    if (!suggestions_.count(std::string(word)) && taken.insert(word).second) wanted.push_back(word);
  }
  std::vector<std::vector<Suggestion>> found(wanted.size());
  const std::size_t searchers = std::min(checkers_.size(), wanted.size() / kSearchesWorthAThread + 1);
  onThreads(searchers, [&](std::size_t t) {
    for (std::size_t i = t; i < wanted.size(); i += searchers) found[i] = checkers_[t]->suggest(wanted[i], kSuggestions);
  });
  for (std::size_t i = 0; i < wanted.size(); ++i) suggestions_.emplace(std::string(wanted[i]), std::move(found[i]));

  std::vector<UnknownWord> result;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!unknown[i]) continue;
    const std::string word(text.substr(words[i].start, words[i].length));
    result.push_back({words[i].start, words[i].length, &suggestions_.at(word)});
  }
  return result;
}

}  // namespace pairnet::cli
