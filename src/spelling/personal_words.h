// A personal word list (`pairnet -a -p FILE`, `pairnet check -p FILE`): the words
// a user told the editor or checker to keep, one a line.
//
// Files of ispell and aspell read as well: an ispell line "word/FLAGS" gives
// "word" (the flags name affixes, which a network has none of), and aspell's
// first line "personal_ws-1.1 en 12" is no word.  New words are appended,
// so a file shared with those programs keeps what they wrote.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "pairnet/status.h"

namespace pairnet {

// The words of `file`; a file that does not exist yet holds none (saving
// creates it).
Status readPersonalWords(const std::filesystem::path& file, std::vector<std::string>& words);

// Appends `words` to `file`, one a line, creating the file when needed.
Status appendPersonalWords(const std::filesystem::path& file, const std::vector<std::string>& words);

}  // namespace pairnet
