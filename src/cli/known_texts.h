// Whether texts are known, each distinct text asked once: prose repeats its
// common words over and over, and finding a word met before in a small
// table costs far less than the lexicon's search.  Holds views into the
// texts it was asked about, so it must not outlive them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace pairnet::cli {

class KnownTexts {
 public:
  // `ask` says whether a text is known; it is asked once for each distinct
  // text (more often only for texts of 2 GiB or more, which are not kept).
  explicit KnownTexts(std::function<bool(std::string_view)> ask);

  bool operator()(std::string_view text);

 private:
  // Open addressing in one flat table of small slots: a lookup of a word
  // met before reads one slot, and most words are within its first bytes,
  // so the text where the word was first met is read only for long words.
  // A slot is 24 bytes so that more of the table stays in the cache: the
  // table is as large as the text's vocabulary, and a lookup that misses
  // the cache is most of what a lookup costs.
  static constexpr std::size_t kKeptBytes = 8;
  struct Slot {
    std::uint32_t check = 0;  // the hash, folded; its low bits give the slot's place
    std::uint32_t size = 0;   // 0: free; else the text's length, kKnownBit for known
    const char* text = nullptr;
    char start[kKeptBytes] = {};
  };
  static constexpr std::uint32_t kKnownBit = 0x80000000u;

  bool holds(const Slot& slot, std::uint32_t check, std::string_view text) const;
  void grow();

  std::function<bool(std::string_view)> ask_;
  std::vector<Slot> slots_;  // a power of two of them
  std::size_t used_ = 0;
};

}  // namespace pairnet::cli
