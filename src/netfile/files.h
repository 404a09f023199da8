// Opening the program's files by name, with the failures a user can cause
// (missing file, no permission, a directory in the file's place) turned into
// plain results instead of exceptions.
#pragma once

#include <fstream>
#include <optional>
#include <string>

namespace pairnet {

// Opens `name` for reading.  A directory counts as a file that cannot be
// opened: on Linux an input stream would open it and then read nothing.
bool openForReading(const char* name, std::ifstream& in);

// Opens `name` for writing, replacing its content.  False when it cannot be
// opened (a directory in its place included).
bool openForWriting(const char* name, std::ofstream& out);

// The whole content of `name`, or nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const char* name);

// True when `a` and `b` name the same existing regular file, through a
// symbolic or a hard link.  Opening one of them for writing would empty the
// other.  (Two names of one device, such as /dev/null, are not the same file
// in this sense: writing to it takes nothing away.)
bool sameFile(const char* a, const char* b);

// Flushes and closes `out`; false when anything written to it was lost.
bool finishWriting(std::ofstream& out);

}  // namespace pairnet
