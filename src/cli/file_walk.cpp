#include "cli/file_walk.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "cli/ignore_rules.h"

namespace pairnet::cli {
namespace {

namespace fs = std::filesystem;

bool isVersionControl(const std::string& name) {
  return name == ".git" || name == ".hg" || name == ".svn" || name == ".bzr";
}

std::string joined(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// An ignore file longer than this is no list of patterns anyone wrote: only
// its start is read.
constexpr std::size_t kMostIgnoreBytes = std::size_t{1} << 20;

// The ignore file at `file`, for paths below `folder` (see IgnoreFile), when
// it is a regular file that can be read; git does not follow a link there
// either.
std::optional<IgnoreFile> ignoreFileAt(const fs::path& file, const std::string& folder) {
  std::error_code error;
  if (fs::symlink_status(file, error).type() != fs::file_type::regular) return std::nullopt;
  const std::uintmax_t size = fs::file_size(file, error);
  std::ifstream in(file, std::ios::binary);
  if (error || !in) return std::nullopt;
  std::string content(static_cast<std::size_t>(std::min<std::uintmax_t>(size, kMostIgnoreBytes)), '\0');
  in.read(content.data(), static_cast<std::streamsize>(content.size()));
  content.resize(static_cast<std::size_t>(in.gcount()));
  IgnoreFile rules(folder, content);
  if (rules.empty()) return std::nullopt;
  return rules;
}

std::string below(const std::string& relative, const std::string& name) {
  return relative.empty() ? name : relative + "/" + name;
}

// What the walk of one named folder knows of the ignore files: `ignores`
// holds those of the folders from the top of the repository (or the named
// folder, outside one) down to the folder being walked, whose path from
// there is `relative`.
struct IgnoreState {
  bool honoured = false;
  bool hidden = false;  // hidden entries walked
  std::vector<IgnoreFile> ignores;
  std::optional<IgnoreFile> excluded;  // the command line's patterns, for the named folder
};

// The ignore files above `folder` that apply to it, and its path from the
// top of its repository: git reads .git/info/exclude and every .gitignore
// from the top down.  Outside a repository, the named folder is the top.
std::string startIgnores(const std::string& folder, IgnoreState& state) {
  std::error_code error;
  const fs::path start = fs::weakly_canonical(fs::absolute(folder, error), error);
  if (error) return "";
  fs::path top;
  for (fs::path at = start;; at = at.parent_path()) {
    if (fs::exists(at / ".git", error)) {
      top = at;
      break;
    }
    if (at == at.parent_path()) return "";
  }
  const fs::path fromTop = start.lexically_relative(top);
  const std::string relative = fromTop == "." ? "" : fromTop.generic_string();
  if (std::optional<IgnoreFile> exclude = ignoreFileAt(top / ".git" / "info" / "exclude", "")) {
    state.ignores.push_back(std::move(*exclude));
  }
  fs::path at = top;
  std::string atRelative;
  for (const fs::path& name : fromTop) {
    if (name == ".") break;
    if (std::optional<IgnoreFile> rules = ignoreFileAt(at / ".gitignore", atRelative)) {
      state.ignores.push_back(std::move(*rules));
    }
    at /= name;
    atRelative = below(atRelative, name.string());
  }
  return relative;
}

void walkFolder(const std::string& folder, const std::string& relative, IgnoreState& state, Walk& walk) {
  struct Entry {
    std::string name;
    fs::file_type type;
  };
  std::vector<Entry> found;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    // symlink_status: a link is a link here, whatever it points to.
    std::error_code statusError;
    const fs::file_status status = entry->symlink_status(statusError);
    if (!statusError) found.push_back({entry->path().filename().string(), status.type()});
  }
  if (error) {
    walk.problems.push_back(folder + ": " + error.message());
    return;
  }
  std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  const std::size_t outer = state.ignores.size();
  if (state.honoured) {
    if (std::optional<IgnoreFile> rules = ignoreFileAt(fs::path(folder) / ".gitignore", relative)) {
      state.ignores.push_back(std::move(*rules));
    }
  }
  for (const Entry& entry : found) {
    const std::string path = joined(folder, entry.name);
    const bool isFolder = entry.type == fs::file_type::directory;
    if (!isFolder && entry.type != fs::file_type::regular) continue;
    if (!state.hidden && entry.name.front() == '.') continue;
    const std::string entryRelative = below(relative, entry.name);
    if (state.honoured && isIgnored(state.ignores, entryRelative, isFolder)) continue;
    if (state.excluded && state.excluded->decides(entryRelative, isFolder).value_or(false)) continue;
    if (!isFolder) {
      walk.files.push_back({path, false});
    } else if (!isVersionControl(entry.name)) {
      walkFolder(path, entryRelative, state, walk);
    }
  }
  state.ignores.erase(state.ignores.begin() + static_cast<std::ptrdiff_t>(outer), state.ignores.end());
}

}  // namespace

Walk walkPaths(const std::vector<std::string>& paths, const WalkOptions& options) {
  Walk walk;
  for (const std::string& path : paths) {
    if (path == "-") {
      walk.files.push_back({path, true});
      continue;
    }
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::directory) {
      IgnoreState state;
      state.honoured = options.honourIgnoreFiles;
      state.hidden = options.hidden;
      const std::string relative = options.honourIgnoreFiles ? startIgnores(path, state) : "";
      std::string patterns;
      for (const std::string& pattern : options.exclude) patterns += pattern + "\n";
      if (!patterns.empty()) state.excluded.emplace(relative, patterns);
      walkFolder(path, relative, state, walk);
    } else if (status.type() == fs::file_type::not_found) {
      walk.problems.push_back(path + ": " + std::make_error_code(std::errc::no_such_file_or_directory).message());
    } else {
      // Reading it tells what is wrong with it, if anything.
      walk.files.push_back({path, false});
    }
  }
  return walk;
}

}  // namespace pairnet::cli
