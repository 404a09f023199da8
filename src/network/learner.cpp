/*
 * Learning only sets bits, collects words and raises counters; the sorted lists are built from
 * these when asked for. Each link counter is found through a slot table indexed by the previous
 * and current byte, and becomes a weight only in links(). The previous byte and the unfinished
 * word outlive a line, so lines must be fed in text order.
 */
#include "network/learner.h"

#include <algorithm>
#include <limits>

namespace pairnet {
namespace {

constexpr float kFirstLinkWeight = 0.05f;

template <typename Count>
void bump(Count& count) {
  // Stops at the maximum, because wrapping to 0 would make a link look never seen.
  if (count != std::numeric_limits<Count>::max()) ++count;
}

// Weights after 1, 2, ... occurrences, up to the first that reinforcing no
// longer changes.
const std::vector<float>& weightsByCount() {
  // Built once, by reinforcing a real link until its weight repeats, so the table follows whatever
  // rule Link applies.
  static const std::vector<float> weights = [] {
    std::vector<float> table;
    Link link("", "", kFirstLinkWeight);
    for (;;) {
      table.push_back(link.weight());
      link.reinforce();
      if (link.weight() == table.back()) break;
    }
    return table;
  }();
  return weights;
}

std::string letterText(unsigned char c) { return std::string(1, static_cast<char>(c)); }

std::string pairText(unsigned char first, unsigned char second) {
  return {static_cast<char>(first), static_cast<char>(second)};
}

}  // namespace

float learntLinkWeight(std::uint64_t count) {
  const std::vector<float>& weights = weightsByCount();
  // A count of 1 reads entry 0, and counts past the table read its last entry. A count of 0 would
  // wrap around to that last entry too, hence the precondition.
  const std::uint64_t index = std::min<std::uint64_t>(count, weights.size()) - 1;
  return weights[static_cast<std::size_t>(index)];
}

Learner::Learner() : linkSlot_(256 * 256, 0), previous_(static_cast<unsigned char>(kMarker)) {
  letters_.set(static_cast<unsigned char>(kMarker));
  // Counters must be able to pass the 277th occurrence, where the weight settles, or saturation
  // would freeze a link too low.
  static_assert(std::numeric_limits<Count>::max() > 277);
}

Learner::LinksFrom& Learner::linksFrom(unsigned char from, unsigned char to) {
  std::uint32_t& slot = linkSlot_[from * 256u + to];
  if (slot == 0) {
    linkCounts_.emplace_back();
    // Stores the size after the append, which is index + 1: the first entry gets slot 1, leaving 0
    // for "never seen".
    slot = static_cast<std::uint32_t>(linkCounts_.size());
  }
  return linkCounts_[slot - 1];
}

// For "aa" as the first line, the first byte counts the links "*" to "a" and "*" to "aa", and the
// second counts "a" to "a". Each ends up with weight 0.05.
void Learner::learnLine(std::string_view line) {
  const std::size_t n = line.size();
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(line[i]); };
  constexpr auto marker = static_cast<unsigned char>(kMarker);
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = at(i);
    letters_.set(c);
    LinksFrom& fromPrevious = linksFrom(previous_, c);
    bump(fromPrevious.toLetter);
    if (c == marker) {
      // A word may span lines: "ca" followed by "t*" yields "cat". Text after the last "*" stays
      // in word_ and is not yet a word.
      words_.insert(word_);
      word_.clear();
    } else {
      word_.push_back(static_cast<char>(c));
    }
    if (i + 1 < n) {
      const unsigned char next = at(i + 1);
      pairs_.set(c * 256u + next);
      if (c != marker) bump(fromPrevious.toPair[next]);
      // At the start of a line this pair joins it to the line before, but a line of a single byte
      // never gets here.
      pairs_.set(previous_ * 256u + c);
      letters_.set(next);
    }
    if (i + 2 < n) pairs_.set(at(i + 1) * 256u + at(i + 2));
    previous_ = c;
  }
}

NodeList Learner::nodes() const {
  std::vector<const std::string*> words;
  words.reserve(words_.size());
  for (const std::string& word : words_) words.push_back(&word);
  std::sort(words.begin(), words.end(),
            [](const std::string* a, const std::string* b) { return *a < *b; });

  NodeList list;
  list.reserve(letters_.count() + pairs_.count() + words.size());
  auto word = words.begin();
  // Words come in between the letters and pairs: a word orders before a
  // letter or pair text it is a proper prefix of or smaller than, and after
  // an equal letter or pair text, whose kind is smaller.
  const auto addWordsBefore = [&](std::string_view text) {
    // Strictly smaller, so the word "a" waits until the letter "a" is placed, then goes in before
    // the pair "aa". The empty word precedes every letter and pair.
    for (; word != words.end() && std::string_view(**word) < text; ++word) {
      list.emplace_back(**word, kWord);
    }
  };
  const auto add = [&](std::string text, int kind) {
    addWordsBefore(text);
    list.emplace_back(std::move(text), kind);
  };
  // Strings compare as unsigned bytes, so counting up from 0 to 255 visits letters and pairs in
  // text order without a sort.
  for (unsigned first = 0; first < 256; ++first) {
    const auto f = static_cast<unsigned char>(first);
    if (letters_.test(first)) add(letterText(f), kLetter);
    for (unsigned second = 0; second < 256; ++second) {
      if (pairs_.test(first * 256 + second)) {
        add(pairText(f, static_cast<unsigned char>(second)), kPair);
      }
    }
  }
  for (; word != words.end(); ++word) list.emplace_back(**word, kWord);
  return list;
}

// The nested loops run through source, target and second byte in ascending order, so the list
// comes out sorted by (from, to).
LinkList Learner::links() const {
  LinkList list;
  for (unsigned from = 0; from < 256; ++from) {
    const auto f = static_cast<unsigned char>(from);
    for (unsigned to = 0; to < 256; ++to) {
      const std::uint32_t slot = linkSlot_[from * 256 + to];
      if (slot == 0) continue;
      const LinksFrom& counts = linkCounts_[slot - 1];
      const auto t = static_cast<unsigned char>(to);
      // A one-character text orders before every pair that starts with it.
      if (counts.toLetter != 0) {
        list.emplace_back(letterText(f), letterText(t), learntLinkWeight(counts.toLetter));
      }
      for (unsigned second = 0; second < 256; ++second) {
        if (const Count count = counts.toPair[second]; count != 0) {
          list.emplace_back(letterText(f), pairText(t, static_cast<unsigned char>(second)),
                            learntLinkWeight(count));
        }
      }
    }
  }
  return list;
}

}  // namespace pairnet
