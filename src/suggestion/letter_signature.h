// What a word's letters say in a few bits about which typed words it may be
// within two edits of, so that a search rules out most words without
// reading their letters.
//
// Beside a word's letter kinds (LetterKinds) its "twice" bits hold the kinds
// it holds twice or more (kinds 0 to 30, one bit each) and, in the top bit,
// whether it holds a letter past ASCII.
//
// Take the multisets of the two words' kinds.  A letter for a letter takes
// one kind from the word and brings one, a letter left out takes one, a
// letter typed brings one, a swap does neither.  So when the typed word is
// two such edits from an ASCII word, the kinds the word has more of than
// the typed word (counted once for a kind the typed word lacks and once
// more for a kind the word holds twice and the typed word not) number at
// most the letters replaced and left out, and those the typed word has more
// of at most the letters replaced and typed; with the gap between the
// lengths, that is 2 - (letters typed at least) and 2 - (letters left out
// at least).  A word with a letter past ASCII may also be two edits off by
// letters written as two (ß as ss): for it only the kinds alone count, at
// most two each way.  Matched letters fall in the same kind because an
// ASCII letter's kind is that of its case-folded form.
#pragma once

#include <cstddef>
#include <cstdint>

#include "suggestion/letters.h"

namespace pairnet {

using LetterKinds = std::uint32_t;
using TwiceKinds = std::uint32_t;

inline constexpr TwiceKinds kPastAscii = TwiceKinds{1} << 31;

// The kinds of letter a word holds: one bit each for the plain letters a
// to z (an accented letter counts as its plain one), one for the apostrophe
// and a few shared by all other letters.  An edit adds or removes at most
// one kind, and so does a letter written as two (ß as ss, ä as ae), so
// words two edits apart differ by at most two kinds each way.
LetterKinds letterKindsOf(LettersView word);
// The kinds it holds twice or more, and kPastAscii.
TwiceKinds twiceKindsOf(LettersView word);

// For one typed word and one length of word at most two from its length:
// whether a word may be within two edits of it.  false only when it is not.
class SignatureReach {
 public:
  SignatureReach(LetterKinds typedKinds, TwiceKinds typedTwice, std::size_t typedLength, std::size_t length)
      : typedKinds_(typedKinds),
        typed_(std::uint64_t{typedKinds} | std::uint64_t{typedTwice & ~kPastAscii} << 32),
        wordMore_(length < typedLength ? 2 - (typedLength - length) : 2),
        typedMore_(length > typedLength ? 2 - (length - typedLength) : 2) {}

  // The kinds alone, at most two apart each way: the test for every word,
  // without branches, so that a loop over many does several at a time.
  bool kindsInReach(LetterKinds kinds) const {
    return (atMostTwo(kinds & ~typedKinds_) & atMostTwo(typedKinds_ & ~kinds)) != 0;
  }
  // For a word whose kinds are in reach: the kinds counted with those held
  // twice, within the bounds the gap of lengths leaves (an ASCII word only).
  bool countedInReach(LetterKinds kinds, TwiceKinds twice) const {
    if ((twice & kPastAscii) != 0) return true;
    const std::uint64_t word = std::uint64_t{kinds} | std::uint64_t{twice} << 32;
    return atMost(word & ~typed_, wordMore_) && atMost(typed_ & ~word, typedMore_);
  }

 private:
  // Whether `bits` has at most two (or `most`) bits set: the lowest cleared
  // that many times leaves nothing.  (std::popcount is a library call on a
  // build for any x86-64.)
  static unsigned atMostTwo(std::uint32_t bits) {
    bits &= bits - 1;
    bits &= bits - 1;
    return static_cast<unsigned>(bits == 0);
  }
  // `most` is 0, 1 or 2: both clearings are made and one is picked, without
  // a loop whose length the branch predictor has to guess for every word.
  static bool atMost(std::uint64_t bits, std::size_t most) {
    const std::uint64_t once = bits & (bits - 1);
    const std::uint64_t twice = once & (once - 1);
    return (most == 0 ? bits : most == 1 ? once : twice) == 0;
  }

  LetterKinds typedKinds_;
  std::uint64_t typed_;
  std::size_t wordMore_;
  std::size_t typedMore_;
};

}  // namespace pairnet
