// The keys around each key of the German QWERTZ and the French AZERTY
// keyboards, for bench/make_dev_set's neighbouring-key slips.  QWERTY's are
// the suggester's own table (src/suggestion/slip_letters.h), so that the
// English sets stay the ones measured before; these two are worked out from
// where the keys lie, so that a table kept by the suggester can take their
// place by changing keysAround() alone.
//
// Each row is the row's keys from the left, and how far its first key sits
// to the right of the first letter row's (in key widths, as on an ISO
// keyboard): a key's neighbours are the keys beside it in its row and the
// keys of the rows above and below that overlap it.  Only letters count:
// the digits and marks of the top row are left out, but the letters some
// layouts put there unshifted (AZERTY's é, è, ç, à; QWERTZ's ß) are keys
// like the others.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "code_points.h"

namespace bench {

enum class Layout { kQwerty, kQwertz, kAzerty };

struct KeyRow {
  std::u32string_view keys;  // a blank stands for a key that is no letter
  double offset;
};

inline std::vector<KeyRow> rowsOf(Layout layout) {
  if (layout == Layout::kQwertz) {
    return {{U"          ß ", -0.5}, {U"qwertzuiopü", 0}, {U"asdfghjklöä", 0.25}, {U"yxcvbnm", 0.75}};
  }
  if (layout == Layout::kAzerty) {
    return {{U" é    è çà  ", -0.5}, {U"azertyuiop", 0}, {U"qsdfghjklmù", 0.25}, {U"wxcvbn", 0.75}};
  }
  return {{U"", -0.5}, {U"qwertyuiop", 0}, {U"asdfghjkl", 0.25}, {U"zxcvbnm", 0.75}};
}

// For each lower-case letter of `layout`, the letters of the keys around it.
inline std::vector<std::pair<char32_t, std::u32string>> neighbourTable(Layout layout) {
  const std::vector<KeyRow> rows = rowsOf(layout);
  std::vector<std::pair<char32_t, std::u32string>> table;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t k = 0; k < rows[r].keys.size(); ++k) {
      const char32_t key = rows[r].keys[k];
      if (key == U' ') continue;
      const double x = rows[r].offset + static_cast<double>(k);
      std::u32string around;
      for (std::size_t o = r == 0 ? 0 : r - 1; o < rows.size() && o <= r + 1; ++o) {
        for (std::size_t j = 0; j < rows[o].keys.size(); ++j) {
          const char32_t other = rows[o].keys[j];
          const double y = rows[o].offset + static_cast<double>(j);
          const double gap = y > x ? y - x : x - y;
          if (other == U' ' || other == key || (o == r && gap > 1.01) || (o != r && gap >= 1)) continue;
          around.push_back(other);
        }
      }
      table.emplace_back(key, std::move(around));
    }
  }
  return table;
}

}  // namespace bench
