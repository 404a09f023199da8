// A word's letters as a few bits, enough to rule out most words that are
// not within two edits of a typed word without reading their letters.
//
// The signature holds the word's letter kinds (LetterKinds, the low 32
// bits), the kinds it holds twice or more (bits 32 to 62, kinds 0 to 30)
// and, in the top bit, whether the word holds a letter past ASCII.
//
// Take the multisets of the two words' kinds.  A letter for a letter takes
// one kind from the word and brings one, a letter left out takes one, a
// letter typed brings one, a swap does neither.  So when `typed` is two such
// edits from an ASCII word, the kinds the word has more of than the typed
// word (counted: once for a kind the typed word lacks, once more for a kind
// the word holds twice and the typed word not) number at most the letters
// replaced and left out, and those the typed word has more of at most the
// letters replaced and typed; with the gap between the lengths that leaves
// 2 - (letters typed at least) and 2 - (letters left out at least).  A word
// with a letter past ASCII may also be two edits off by a letter written as
// two (ß as ss): for it only the kinds alone count, at most two each way.
// Matched letters fall in the same kind because an ASCII letter's kind is
// that of its case-folded form.
#pragma once

#include <cstddef>
#include <cstdint>

#include "suggestion/letters.h"

namespace pairnet {

using LetterSignature = std::uint64_t;

inline constexpr LetterSignature kPastAscii = LetterSignature{1} << 63;

LetterSignature letterSignatureOf(LettersView word);

// Whether a word of signature `word` and `length` letters may be within two
// edits of the typed word of signature `typed` (past-ASCII bit clear) and
// `typedLength` letters, its length at most two away: false only when it is
// not.  Without branches, so that a loop over many is done several at a
// time.
class SignatureReach {
 public:
  SignatureReach(LetterSignature typed, std::size_t typedLength, std::size_t length)
      : typed_(typed & ~kPastAscii),
        wordMore_(length < typedLength ? 2 - (typedLength - length) : 2),
        typedMore_(length > typedLength ? 2 - (length - typedLength) : 2) {}

  bool operator()(LetterSignature word) const {
    const LetterSignature wordMore = word & ~typed_ & ~kPastAscii;
    const LetterSignature typedMore = typed_ & ~word;
    const unsigned kindsOnly = atMost(static_cast<std::uint32_t>(wordMore), 2) &
                               atMost(static_cast<std::uint32_t>(typedMore), 2);
    const unsigned counted = atMost(wordMore, wordMore_) & atMost(typedMore, typedMore_);
    return (kindsOnly & (static_cast<unsigned>(word >> 63) | counted)) != 0;
  }

 private:
  // 1 when `bits` has at most `most` (0 to 2) bits set: the lowest cleared
  // that many times leaves nothing.  (std::popcount is a library call on a
  // build for any x86-64.)
  static unsigned atMost(std::uint64_t bits, std::size_t most) {
    const std::uint64_t once = bits & (bits - 1);
    const std::uint64_t twice = once & (once - 1);
    return static_cast<unsigned>((most == 0 ? bits : most == 1 ? once : twice) == 0);
  }

  LetterSignature typed_;
  std::size_t wordMore_;
  std::size_t typedMore_;
};

}  // namespace pairnet
