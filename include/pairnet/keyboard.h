// pairnet::Keyboard: the keyboard layout a typist's neighbouring-key slips
// follow, for suggestions.
#pragma once

#include <optional>
#include <string_view>

namespace pairnet {

enum class Keyboard {
  kQwerty,  // English, Dutch, Spanish, Italian, Portuguese, the Nordic languages
  kQwertz,  // German, Austrian and Swiss German, Czech, Hungarian and others of central Europe
  kAzerty,  // French and Belgian French
};

// The layout called `name` ("qwerty", "qwertz", "azerty"), if any.
std::optional<Keyboard> keyboardNamed(std::string_view name);

}  // namespace pairnet
