// Which files of a project `pairnet check` leaves out because the project
// says they are not its own: build output, vendored code, generated files.
// Checking a repository should report the words its authors wrote, and they
// list the rest in .gitignore files already, so those files are read the
// way git reads them:
//
//   - one pattern a line; blank lines and lines starting with "#" say
//     nothing; trailing spaces are dropped unless the last is escaped
//     ("\ "); a "\" before any character makes it plain ("\#", "\!");
//   - "!" before a pattern takes a path back in that an earlier pattern
//     left out;
//   - a pattern ending in "/" matches folders only;
//   - a pattern with a "/" at its start or in its middle is matched against
//     the path below the ignore file's folder as a whole; any other pattern
//     against the name at any depth below it;
//   - "*" matches any run of characters but "/", "?" one character but
//     "/", "[a-z]" one of a set ("[!...]" or "[^...]" one not in it); "**"
//     as a whole part of the path matches any number of folders ("a/**/b",
//     "**/b"), and at the end ("a/**") everything inside;
//   - the last pattern that matches a path decides, the patterns of a
//     folder's own file coming after those of the folders above it.
//
// A folder that is left out is not walked, so nothing below it can be taken
// back in, as in git.  Matching costs at most the product of the pattern's
// and the path's lengths: no pattern, however written, makes it take long.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pairnet::cli {

// The patterns of one ignore file.
class IgnoreFile {
 public:
  // The patterns of `content`, an ignore file in `folder`: a path relative
  // to the folder every path asked about is relative to, "" for that folder
  // itself, written with "/" between names and none at either end.
  IgnoreFile(std::string folder, std::string_view content);

  // Whether the last of this file's patterns that matches `path` (relative
  // like `folder`) leaves it out (true) or takes it back in (false);
  // nothing when none matches or the path is not below the file's folder.
  std::optional<bool> decides(std::string_view path, bool isFolder) const;

  bool empty() const { return patterns_.empty(); }

 private:
  struct Pattern {
    std::vector<std::string> parts;  // between the "/"s; "**" a part of its own
    bool negated = false;
    bool foldersOnly = false;
  };

  std::string folder_;
  std::vector<Pattern> patterns_;
};

// Whether `files` (a folder's ignore files, the outermost first) leave out
// `path`: the file nearest to it that has a matching pattern decides.
bool isIgnored(std::span<const IgnoreFile> files, std::string_view path, bool isFolder);

// Whether one part of a path (no "/" in it) matches one part of a pattern:
// "*", "?", "[...]" and "\" as above.
bool partMatches(std::string_view pattern, std::string_view name);

}  // namespace pairnet::cli
