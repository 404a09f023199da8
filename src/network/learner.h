// Learning the training text, one line at a time.
//
// A Learner holds the state of one learning run: the nodes and links learnt
// so far, the previous character and the word being read (both carried across
// line ends).  Feeding it the lines of a text gives exactly the lists that
// building them with insertNode and insertLink (ordered_insert.h) step by
// step would give, starting from the node list that holds only the letter
// node "*" and an empty link list, but in time close to linear in the text:
// letters and pairs are marked in tables, words collected in a hash set and
// each link only counted; the sorted lists are built on request.
//
// Per character c(i) of a line of length n, with p the previous character:
//   letter node c(i); link p -> c(i);
//   at "*": word node of the word read so far (even an empty one), word
//   cleared; otherwise c(i) appended to the word;
//   if i + 1 < n: pair node c(i)c(i+1); link p -> c(i)c(i+1) unless c(i) is
//   "*"; pair node p c(i); letter node c(i+1);
//   if i + 2 < n: pair node c(i+1)c(i+2);
//   then p becomes c(i).
// Characters are bytes; any byte, blanks included, is learnt.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "network/records.h"

namespace pairnet {

class Learner {
 public:
  Learner();

  // Learns one line, without its line end.
  void learnLine(std::string_view line);

  // The nodes learnt so far, in the order insertNode keeps.
  NodeList nodes() const;
  // The links learnt so far, in the order insertLink keeps, each with the
  // weight that inserting it as often as it was seen gives.
  LinkList links() const;

 private:
  // Occurrence counts saturate here; far beyond the count at which a link's
  // weight stops changing, so saturation never changes a weight.
  using Count = std::uint16_t;

  // The links from one character that start at one next character: to that
  // character alone and to each pair it starts.
  struct LinksFrom {
    Count toLetter = 0;
    std::array<Count, 256> toPair{};  // indexed by the pair's second byte
  };

  // The links from `from` to `to` and to the pairs starting with `to`,
  // created on first use.  The reference lasts until the next call.
  LinksFrom& linksFrom(unsigned char from, unsigned char to);

  std::bitset<256> letters_;
  std::bitset<256 * 256> pairs_;  // indexed by first byte * 256 + second byte
  std::unordered_set<std::string> words_;
  // (from * 256 + to) -> 1 + index into linkCounts_, 0 while never seen.  Only
  // the adjacencies the text holds get counters, which keeps a small text's
  // run small.
  std::vector<std::uint32_t> linkSlot_;
  std::vector<LinksFrom> linkCounts_;
  unsigned char previous_;
  std::string word_;
};

// The weight of a link inserted `count` times (count >= 1): 0.05f, then
// reinforced count - 1 times.  The weight reaches a fixed point (0.9999994f,
// at the 277th occurrence), so any larger count gives that weight.
float learntLinkWeight(std::uint64_t count);

}  // namespace pairnet
