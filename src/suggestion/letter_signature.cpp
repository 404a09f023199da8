#include "suggestion/letter_signature.h"

#include "suggestion/lexicon_index.h"

namespace pairnet {

LetterSignature letterSignatureOf(LettersView word) {
  LetterKinds kinds = 0;
  LetterKinds twice = 0;
  bool pastAscii = false;
  for (const Letter c : word) {
    const LetterKinds kind = letterKindsOf(LettersView(&c, 1));
    twice |= kinds & kind;
    kinds |= kind;
    pastAscii = pastAscii || c >= 0x80;
  }
  // Kind 31 held twice has no bit: leaving a kind out only weakens the test.
  constexpr LetterSignature kTwiceBits = 0x7FFFFFFF;
  return LetterSignature{kinds} | (LetterSignature{twice} & kTwiceBits) << 32 | (pastAscii ? kPastAscii : 0);
}

}  // namespace pairnet
