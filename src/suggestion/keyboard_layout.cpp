#include "suggestion/keyboard_layout.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "suggestion/letter_case.h"

namespace pairnet {
namespace {

// The physical keys, named by what they carry on a US QWERTY keyboard, in
// their rows from the digits down; each row is offset by about half a key
// from the one above.
constexpr std::array<std::string_view, 4> kPhysicalRows{"1234567890-=", "qwertyuiop[]", "asdfghjkl;'", "zxcvbnm,./"};

// The keys around each letter key, a to z: those beside it, the two above
// and the two below, and on the top row the one below and to its right too
// (the stagger there is wider).  bench/make_dev_set draws its neighbouring
// keys from these lists in this order.
constexpr std::array<std::string_view, 26> kAroundLetterKeys{
    "qwszx", "vghn", "xdfv", "serfcx", "wrsdf", "drtgcv", "ftyhbv", "gyujbn", "ujklo",
    "huikmn", "jiolm", "kop", "njk", "bhjm", "iklp", "ol", "wa", "edfgt",
    "awedxz", "rfgyh", "yhjki", "cfgb", "qeasd", "zsdc", "tghju", "asx"};

struct KeyPlace {
  int row = -1;
  int column = 0;
};

KeyPlace placeOf(char key) {
  for (int row = 0; row < 4; ++row) {
    const std::size_t column = kPhysicalRows[static_cast<std::size_t>(row)].find(key);
    if (column != std::string_view::npos) return {row, static_cast<int>(column)};
  }
  return {};
}

// A key touches its neighbours in the row, the key below it and the one
// below and to its left.
bool touches(char a, char b) {
  const KeyPlace p = placeOf(a);
  const KeyPlace q = placeOf(b);
  if (p.row < 0 || q.row < 0 || a == b) return false;
  if (p.row == q.row) return p.column - q.column == 1 || q.column - p.column == 1;
  if (q.row == p.row + 1) return q.column == p.column || q.column == p.column - 1;
  if (q.row == p.row - 1) return p.column == q.column || p.column == q.column - 1;
  return false;
}

bool isKeyLetter(char key) { return key >= 'a' && key <= 'z'; }

// The physical keys around `key`, letter keys first in the order above.
std::string physicalAround(char key) {
  std::string around;
  if (isKeyLetter(key)) around = kAroundLetterKeys[static_cast<std::size_t>(key - 'a')];
  for (const std::string_view row : kPhysicalRows) {
    for (const char other : row) {
      if (!isKeyLetter(other) && touches(key, other)) around.push_back(other);
    }
  }
  // A punctuation key's letter neighbours come first, as a letter key's do.
  if (!isKeyLetter(key)) {
    std::string letters;
    for (const std::string_view row : kPhysicalRows) {
      for (const char other : row) {
        if (isKeyLetter(other) && touches(key, other)) letters.push_back(other);
      }
    }
    around = letters + around;
  }
  return around;
}

// The letter a layout puts on each physical key that differs from US QWERTY
// (0: no letter).
struct Moved {
  char key;
  Letter letter;
};
constexpr Moved kQwertz[] = {{'y', U'z'}, {'z', U'y'}, {'[', U'\u00FC'}, {';', U'\u00F6'}, {'\'', U'\u00E4'},
                             {'-', U'\u00DF'}};
constexpr Moved kAzerty[] = {{'q', U'a'}, {'a', U'q'}, {'w', U'z'}, {'z', U'w'}, {';', U'm'}, {'m', 0},
                             {'\'', U'\u00F9'}, {'2', U'\u00E9'}, {'7', U'\u00E8'}, {'9', U'\u00E7'},
                             {'0', U'\u00E0'}};

class Layout {
 public:
  explicit Layout(std::span<const Moved> moved) {
    auto letterOn = [&](char key) -> Letter {
      for (const Moved& m : moved) {
        if (m.key == key) return m.letter;
      }
      return isKeyLetter(key) ? static_cast<Letter>(key) : 0;
    };
    for (const std::string_view row : kPhysicalRows) {
      for (const char key : row) {
        const Letter letter = letterOn(key);
        if (letter == 0) continue;
        std::string around;
        for (const char other : physicalAround(key)) {
          if (const Letter near = letterOn(other); near != 0) appendLetter(near, around);
        }
        if (letter < 0x80) {
          ascii_[letter] = std::move(around);
        } else {
          others_.push_back(letter);
          othersAround_.push_back(std::move(around));
        }
      }
    }
  }

  std::string_view around(Letter c) const {
    const Letter lower = lowerLetter(c);
    if (lower < 0x80) return ascii_[lower];
    for (std::size_t k = 0; k < others_.size(); ++k) {
      if (others_[k] == lower) return othersAround_[k];
    }
    return {};
  }

 private:
  std::array<std::string, 128> ascii_;
  std::vector<Letter> others_;
  std::vector<std::string> othersAround_;
};

const Layout& layoutOf(Keyboard keyboard) {
  static const Layout qwerty{std::span<const Moved>()};
  static const Layout qwertz{kQwertz};
  static const Layout azerty{kAzerty};
  switch (keyboard) {
    case Keyboard::kQwertz: return qwertz;
    case Keyboard::kAzerty: return azerty;
    case Keyboard::kQwerty: break;
  }
  return qwerty;
}

}  // namespace

std::optional<Keyboard> keyboardNamed(std::string_view name) {
  if (name == "qwerty") return Keyboard::kQwerty;
  if (name == "qwertz") return Keyboard::kQwertz;
  if (name == "azerty") return Keyboard::kAzerty;
  return std::nullopt;
}

std::string_view keysAround(Keyboard keyboard, Letter c) { return layoutOf(keyboard).around(c); }

bool neighbourKeys(Keyboard keyboard, Letter a, Letter b) {
  if (lowerLetter(a) == lowerLetter(b)) return false;
  const std::string_view around = keysAround(keyboard, a);
  if (around.empty()) return false;
  std::string letter;
  appendLetter(lowerLetter(b), letter);
  // Letters are whole sequences of UTF-8: a match must start at a letter.
  for (std::size_t at = around.find(letter); at != std::string_view::npos; at = around.find(letter, at + 1)) {
    if ((static_cast<unsigned char>(around[at]) & 0xC0) != 0x80) return true;
  }
  return false;
}

}  // namespace pairnet
