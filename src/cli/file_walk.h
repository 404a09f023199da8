// The files `pairnet check` reads for the paths it is given: a file as
// named, a folder's files at any depth, "-" for standard input.
//
// A folder is walked in a stable order, each folder's entries sorted by name
// byte for byte and a folder's files and subfolders taken in that one order,
// so that two runs on the same tree report the same lines.  The walk leaves
// out the folders of version control (.git, .hg, .svn, .bzr) and does not
// follow symbolic links, neither to files nor to folders: a link can point
// back up the tree, and the file it names is checked where it lies.  A path
// named on the command line is followed when it is a link.  Files that are
// not regular (devices, pipes, sockets) met in a walk are left out.
//
// Like the checkers people run over repositories, a walk also leaves out
// by default what a project does not hold as its own text:
//   - hidden files and folders (names starting with "."): editor and tool
//     settings, caches, virtual environments;
//   - what the project's .gitignore files leave out (cli/ignore_rules.h):
//     those of the folders walked, and, when a named folder lies in a git
//     repository, those of the folders above it up to the repository's top
//     and its .git/info/exclude.
// The patterns given to leave out (same syntax, relative to each folder
// named) leave out what they match whatever the ignore files say.
// A file or folder named on the command line is read whatever they say.
#pragma once

#include <string>
#include <vector>

namespace pairnet::cli {

struct WalkedFile {
  std::string path;  // as it will be reported: the named path, or the folder's path joined with the entry names
  bool standardInput = false;
};

struct Walk {
  std::vector<WalkedFile> files;
  std::vector<std::string> problems;  // paths that do not exist or folders that cannot be read, with why
};

struct WalkOptions {
  bool hidden = false;             // walk hidden files and folders too
  bool honourIgnoreFiles = true;   // leave out what .gitignore files leave out
  std::vector<std::string> exclude;  // more to leave out, one .gitignore pattern each
};

Walk walkPaths(const std::vector<std::string>& paths, const WalkOptions& options);

}  // namespace pairnet::cli
