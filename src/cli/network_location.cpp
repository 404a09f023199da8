/*
 * Chooses which network file to use. A path given by the caller or by PAIRNET_NETWORK is taken as
 * it stands; otherwise the current folder, the user's data folder and the installed networks are
 * tried in that order. When none exists, the result has an empty path and a message listing the
 * places tried and a command to make one.
 */
#include "cli/network_location.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "network/messages.h"

namespace pairnet::cli {
namespace fs = std::filesystem;

namespace {

// Anything but a folder counts, a pipe included; a failed status query means "no" instead of an
// exception.
bool isCandidate(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  return !error && fs::exists(status) && !fs::is_directory(status);
}

// `text` as one word for a POSIX shell, for a command a user may paste.
std::string shellWord(const std::string& text) {
  constexpr const char* kPlain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+:,@";
  if (!text.empty() && text.find_first_not_of(kPlain) == std::string::npos) return text;
  std::string word = "'";
  for (char c : text) {
    // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
    // and a new one opened: it's becomes 'it'\''s'.
    if (c == '\'') word += "'\\''";
    else word += c;
  }
  return word + "'";
}

std::string notFoundMessage(const std::vector<std::string>& looked, const std::optional<std::string>& user) {
  std::string text(msg::kNoNetworkFound);
  for (const std::string& place : looked) {
    text.append(msg::kNoNetworkPlaceIndent).append(place == msg::kNetworkFile ? msg::kNoNetworkHere : place);
    text += '\n';
  }
  text.append(msg::kNoNetworkHowToGetOne).append(msg::kNoNetworkPlaceIndent);
  // Without a user folder the command writes to the current one, which needs no making.
  if (user) {
    text.append(msg::kNoNetworkMakeFolder)
        .append(shellWord(fs::path(*user).parent_path().string()))
        .append(msg::kNoNetworkAnd);
  }
  text.append(msg::kNoNetworkLearnCommand).append(shellWord(user ? *user : std::string(msg::kNetworkFile)));
  return text;
}

// The user's own network, $XDG_DATA_HOME/pairnet/Network.txt; nothing when
// neither XDG_DATA_HOME (absolute) nor HOME is set.
std::optional<std::string> userNetwork(const Environment& environment) {
  fs::path dataHome;
  // A relative value is passed over in favour of HOME: "/home/x" gives
  // "/home/x/.local/share/pairnet/Network.txt".
  if (const auto xdg = environment.get("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) {
    dataHome = *xdg;
  } else if (const auto home = environment.get("HOME"); home && !home->empty()) {
    dataHome = fs::path(*home) / ".local" / "share";
  } else {
    return std::nullopt;
  }
  return (dataHome / "pairnet" / msg::kNetworkFile).string();
}

}  // namespace

NetworkLocation locateNetwork(const std::optional<std::string>& given, const Environment& environment) {
  // Not checked for existence, so a mistyped name is not silently replaced by another network.
  if (given) return {*given, {}};
  if (const auto named = environment.get("PAIRNET_NETWORK"); named && !named->empty()) return {*named, {}};
  std::vector<std::string> candidates{msg::kNetworkFile};
  const std::optional<std::string> user = userNetwork(environment);
  if (user) candidates.push_back(*user);
  candidates.insert(candidates.end(), environment.installedNetworks.begin(), environment.installedNetworks.end());
  for (const std::string& candidate : candidates) {
    if (isCandidate(candidate)) return {candidate, {}};
  }
  return {{}, notFoundMessage(candidates, user)};
}

}  // namespace pairnet::cli
