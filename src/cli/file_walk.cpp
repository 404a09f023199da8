#include "cli/file_walk.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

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

void walkFolder(const std::string& folder, Walk& walk) {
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
  for (const Entry& entry : found) {
    const std::string path = joined(folder, entry.name);
    if (entry.type == fs::file_type::directory) {
      if (!isVersionControl(entry.name)) walkFolder(path, walk);
    } else if (entry.type == fs::file_type::regular) {
      walk.files.push_back({path, false});
    }
  }
}

}  // namespace

Walk walkPaths(const std::vector<std::string>& paths) {
  Walk walk;
  for (const std::string& path : paths) {
    if (path == "-") {
      walk.files.push_back({path, true});
      continue;
    }
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::directory) {
      walkFolder(path, walk);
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
