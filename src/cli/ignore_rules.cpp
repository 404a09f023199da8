#include "cli/ignore_rules.h"

#include <utility>

namespace pairnet::cli {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

std::vector<std::string_view> partsOf(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  while (from <= path.size()) {
    const std::size_t slash = path.find('/', from);
    const std::size_t end = slash == kNone ? path.size() : slash;
    if (end > from) parts.push_back(path.substr(from, end - from));
    if (slash == kNone) break;
    from = slash + 1;
  }
  return parts;
}

// Whether the set at pattern[at] ("[" included) holds `c`; `next` is set to
// just after its "]".  False with `next` kNone when the set is not closed:
// then the "[" is a plain character.
bool setHolds(std::string_view pattern, std::size_t at, char c, std::size_t& next) {
  std::size_t p = at + 1;
  const bool negated = p < pattern.size() && (pattern[p] == '!' || pattern[p] == '^');
  if (negated) ++p;
  bool holds = false;
  bool first = true;
  while (p < pattern.size() && (pattern[p] != ']' || first)) {
    first = false;
    char low = pattern[p];
    if (low == '\\' && p + 1 < pattern.size()) low = pattern[++p];
    ++p;
    char high = low;
    if (p + 1 < pattern.size() && pattern[p] == '-' && pattern[p + 1] != ']') {
      high = pattern[p + 1];
      p += 2;
      if (high == '\\' && p < pattern.size()) high = pattern[p++];
    }
    const auto u = static_cast<unsigned char>(c);
    if (static_cast<unsigned char>(low) <= u && u <= static_cast<unsigned char>(high)) holds = true;
  }
  if (p >= pattern.size()) {
    next = kNone;
    return false;
  }
  next = p + 1;
  return holds != negated;
}

// Whether the one-character element of `pattern` at `at` matches `c`;
// `next` is set to the element after it.
bool elementMatches(std::string_view pattern, std::size_t at, char c, std::size_t& next) {
  switch (pattern[at]) {
    case '?':
      next = at + 1;
      return c != '/';
    case '[': {
      const bool holds = setHolds(pattern, at, c, next);
      if (next != kNone) return holds && c != '/';
      next = at + 1;
      return c == '[';
    }
    case '\\':
      // A "\" that ends the pattern escapes nothing: git matches nothing then.
      if (at + 1 >= pattern.size()) {
        next = at + 1;
        return false;
      }
      next = at + 2;
      return c == pattern[at + 1];
    default:
      next = at + 1;
      return c == pattern[at];
  }
}

// Whether pattern parts [0, parts.size()) match path parts [0, path.size()):
// a table over both, filled from the ends, so that no pattern takes more
// than the product of the two lengths in part matches.
bool partsMatch(const std::vector<std::string>& parts, const std::vector<std::string_view>& path) {
  const std::size_t count = path.size();
  // after[j]: whether the parts after the current one match path[j...].
  std::vector<char> after(count + 1, 0);
  std::vector<char> here(count + 1, 0);
  after[count] = 1;
  for (std::size_t i = parts.size(); i-- > 0;) {
    const bool anyFolders = parts[i] == "**";
    const bool last = i + 1 == parts.size();
    for (std::size_t j = count + 1; j-- > 0;) {
      bool match = false;
      if (anyFolders && last) {
        // "a/**": everything inside a, not a itself.
        match = j < count;
      } else if (anyFolders) {
        match = after[j] || (j < count && here[j + 1]);
      } else {
        match = j < count && after[j + 1] && partMatches(parts[i], path[j]);
      }
      here[j] = match;
    }
    std::swap(after, here);
  }
  return after[0];
}

}  // namespace

bool partMatches(std::string_view pattern, std::string_view name) {
  // The one star that matters is the last one met: going back to it and
  // letting it take one more character covers every way an earlier star
  // could have matched (they all lie before what follows it).
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t star = kNone;
  std::size_t starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      while (p < pattern.size() && pattern[p] == '*') ++p;
      star = p;
      starName = n;
      continue;
    }
    std::size_t next = 0;
    if (p < pattern.size() && elementMatches(pattern, p, name[n], next)) {
      p = next;
      ++n;
      continue;
    }
    if (star == kNone) return false;
    p = star;
    n = ++starName;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

IgnoreFile::IgnoreFile(std::string folder, std::string_view content) : folder_(std::move(folder)) {
  std::size_t from = 0;
  while (from < content.size()) {
    std::size_t end = content.find('\n', from);
    if (end == kNone) end = content.size();
    std::string_view line = content.substr(from, end - from);
    from = end + 1;
    // A file written on Windows ends its lines with "\r\n".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    while (!line.empty() && line.back() == ' ') {
      std::size_t escapes = 0;
      while (escapes + 1 < line.size() && line[line.size() - 2 - escapes] == '\\') ++escapes;
      if (escapes % 2 == 1) break;
      line.remove_suffix(1);
    }
    Pattern pattern;
    if (!line.empty() && line.front() == '!') {
      pattern.negated = true;
      line.remove_prefix(1);
    }
    while (!line.empty() && line.back() == '/') {
      pattern.foldersOnly = true;
      line.remove_suffix(1);
    }
    if (line.empty()) continue;
    const bool anchored = line.find('/') != kNone;
    for (const std::string_view part : partsOf(line)) pattern.parts.emplace_back(part);
    if (pattern.parts.empty()) continue;
    // Without a "/" the pattern is a name, matched at any depth.
    if (!anchored) pattern.parts.insert(pattern.parts.begin(), "**");
    patterns_.push_back(std::move(pattern));
  }
}

std::optional<bool> IgnoreFile::decides(std::string_view path, bool isFolder) const {
  std::string_view below = path;
  if (!folder_.empty()) {
    if (path.size() <= folder_.size() || path.substr(0, folder_.size()) != folder_ || path[folder_.size()] != '/') {
      return std::nullopt;
    }
    below = path.substr(folder_.size() + 1);
  }
  const std::vector<std::string_view> parts = partsOf(below);
  if (parts.empty()) return std::nullopt;
  for (auto pattern = patterns_.rbegin(); pattern != patterns_.rend(); ++pattern) {
    if (pattern->foldersOnly && !isFolder) continue;
    if (partsMatch(pattern->parts, parts)) return !pattern->negated;
  }
  return std::nullopt;
}

bool isIgnored(std::span<const IgnoreFile> files, std::string_view path, bool isFolder) {
  for (auto file = files.rbegin(); file != files.rend(); ++file) {
    if (const std::optional<bool> decided = file->decides(path, isFolder)) return *decided;
  }
  return false;
}

}  // namespace pairnet::cli
