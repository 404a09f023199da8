#include "suggestion/letter_signature.h"

#include "suggestion/letter_case.h"

namespace pairnet {
namespace {

LetterKinds kindOf(Letter c) {
  const Letter plain = plainLetter(c);
  if (plain >= 'a' && plain <= 'z') return LetterKinds{1} << (plain - 'a');
  if (plain == '\'') return LetterKinds{1} << 26;
  return LetterKinds{1} << (27 + plain % 5);
}

}  // namespace

LetterKinds letterKindsOf(LettersView word) {
  LetterKinds kinds = 0;
  for (const Letter c : word) kinds |= kindOf(c);
  return kinds;
}

TwiceKinds twiceKindsOf(LettersView word) {
  LetterKinds kinds = 0;
  TwiceKinds twice = 0;
  for (const Letter c : word) {
    const LetterKinds kind = kindOf(c);
    twice |= kinds & kind & ~kPastAscii;
    kinds |= kind;
    if (c >= 0x80) twice |= kPastAscii;
  }
  // Kind 31 held twice has no bit of its own: leaving a kind out only
  // weakens the test.
  return twice;
}

}  // namespace pairnet
