// A session: everything that changes while one caller recognises words
// against one network.  The network's store is shared and read only; the
// session owns the activation scores and their snapshot (savedNodes), the
// certainty of the last rating and the scratch space that rankings reuse
// from word to word.  One session serves one thread at a time; any number
// of sessions may share a store.
//
// Console text goes to the session's sink.  Without a sink the use side
// formats nothing: no rating line is put together, no ranking is copied or
// sorted beyond what the answer needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "netfile/network_store.h"
#include "network/records.h"
#include "pairnet/sink.h"
#include "recognition/bounded_memo.h"
#include "recognition/ranked_position.h"
#include "recognition/scores.h"
#include "recognition/word_tally.h"

namespace pairnet {


// Results that depend only on the text asked about, kept for the next time
// it is asked: on a network whose scores cannot carry over (every learnt
// one), the followers of a text and the pairs of a word are the same on
// every call, and a word's search asks for the same few again and again.
// (The activation a call would have left behind is never read: every
// activation starts by resetting it.)
struct RepeatedResults {
  static constexpr std::size_t kMostEntries = 1 << 14;
  bool usable = false;
  BoundedMemo<std::string, std::shared_ptr<const NodeList>, kMostEntries> followers;  // shared with the callers
  BoundedMemo<std::string, TokenList, kMostEntries> pairsOfWord;
};

// The pair that recognition confirms between three letters (one, or none
// when no pair or several match), kept for the next word that holds them.
// It reads the index alone, so it holds on every network; a letter's
// followers run to hundreds on a dictionary-sized network, and a word's
// search recognises changed words made of nearly the same letters.
struct ConfirmedPair {
  bool one = false;            // exactly one pair matches
  std::string_view confirmed;  // its text, held by the network's index
};
inline std::uint32_t threeLettersKey(char a, char b, char c) {
  return std::uint32_t{static_cast<unsigned char>(a)} << 16 | std::uint32_t{static_cast<unsigned char>(b)} << 8 |
         static_cast<unsigned char>(c);
}
using ConfirmedPairs = BoundedMemo<std::uint32_t, ConfirmedPair, 1 << 14>;  // by threeLettersKey

// The leading words of ratings that counted their words (word_tally.h), by
// their seeded pairs (sorted distinct positions).  Such a rating's leading
// words depend on those pairs alone, and a correction search rates the same
// pairs again and again (two changed words recognised alike, a change
// undone, the same change proposed from two words): on a dictionary-sized
// network four ratings in ten.
struct SeedsHash {
  std::size_t operator()(const std::vector<std::uint32_t>& pairs) const {
    std::uint64_t hash = 0xCBF29CE484222325u;  // FNV-1a over the positions
    for (const std::uint32_t pair : pairs) hash = (hash ^ pair) * 0x100000001B3u;
    return static_cast<std::size_t>(hash);
  }
};
using CountedLeading = BoundedMemo<std::vector<std::uint32_t>, PositionRanking, 1 << 12, SeedsHash>;

// Buffers a rating reuses: a dictionary-sized rating ranks tens of
// thousands of words, and allocating them anew for every word would cost
// more than the ranking.
struct RankingScratch {
  PositionRanking ranking;
  std::vector<std::int32_t> blockTops;  // the leading words' top score of each block of positions
  std::vector<std::uint32_t> positions;
  std::vector<std::uint32_t> groupOf;
  std::vector<char> line;
};

class Session {
 public:
  explicit Session(const NetworkStore& store, Sink* sink = nullptr)
      : store_(store), index_(store.index()), activation(store.nodeCount()), sink(sink) {
    repeated.usable = !store.scoresCanCarryOver();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const NetworkStore& store() const { return store_; }
  const NetworkIndex& index() const { return index_; }
  const CompactNetwork& network() const { return store_.network(); }

  bool printing() const { return sink != nullptr; }
  void write(std::string_view text) {
    if (sink) sink->write(text);
  }
  void endLine() {
    if (sink) sink->endLine();
  }

 private:
  const NetworkStore& store_;
  const NetworkIndex& index_;

 public:
  // The scores of networkNodes and savedNodes.  Mutable: a rating may put off
  // its spread (activation.h), and the first reader makes it, a const one too.
  mutable ActivationState activation;
  int certainty = 0;           // of the last rateWords
  Sink* sink = nullptr;        // console text, or nothing formatted
  RankingScratch scratch;
  RepeatedResults repeated;
  ConfirmedPairs confirmedPairs;
  std::unique_ptr<WordTally> tally;   // made by the first rating that counts
  CountedLeading countedLeading;
  std::size_t spreadWithoutCounts = 0;  // families spread along by ratings before it
};

}  // namespace pairnet
