// The words a spell checker asks about, exactly as written: no case folding
// and no splitting at hyphens (SpellChecker adds those rules on top).  The
// front ends wire a network to it (spelling/network_dictionary.h); tests
// use a small word list.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "pairnet/status.h"
#include "pairnet/suggester.h"

namespace pairnet {

class SpellingDictionary {
 public:
  virtual ~SpellingDictionary() = default;
  virtual bool knows(std::string_view word) const = 0;
  // Up to `top` words that `word` may be a misspelling of, best first, each
  // with its confidence, written in `word`'s case: capitalised when it is
  // ("Teh": "The"), in capitals when it is ("TEH": "THE").
  virtual std::vector<Suggestion> suggest(std::string_view word, std::size_t top) = 0;
  // Makes `word` known from now on; `personal` words are the ones save()
  // keeps beyond the session.
  virtual void add(std::string_view word, bool personal) = 0;
  // Keeps the personal words added since the last save; a failure leaves
  // them to be tried again at the next save.
  virtual Status save() = 0;
};

}  // namespace pairnet
