/*
 * Reads words from a text file, one a line, and adds new ones at its end, leaving what stands
 * there. Failures come back as a Status that names the file.
 */
#include "spelling/personal_words.h"

#include <fstream>
#include <system_error>

#include "network/messages.h"

namespace pairnet {
namespace {

Status cannot(const std::filesystem::path& file, std::string_view what) {
  return Status::error(Status::Code::kCannotOpen, file.string() + std::string(what));
}

}  // namespace

Status readPersonalWords(const std::filesystem::path& file, std::vector<std::string>& words) {
  std::error_code error;
  // A failed look-up sets error and goes on to the open below, rather than passing for an empty
  // list.
  if (!std::filesystem::exists(file, error) && !error) return Status::ok();
  std::ifstream in(file, std::ios::binary);
  if (!in || std::filesystem::is_directory(file, error)) return cannot(file, msg::kStatusCannotOpenForReading);
  bool first = true;
  for (std::string line; std::getline(in, line); first = false) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first && line.rfind("personal_ws-", 0) == 0) continue;
    // Without a slash find gives npos and the line stays whole; "/S" leaves nothing and is
    // dropped.
    line = line.substr(0, line.find('/'));
    if (!line.empty()) words.push_back(line);
  }
  if (in.bad()) return cannot(file, msg::kStatusCannotRead);
  return Status::ok();
}

Status appendPersonalWords(const std::filesystem::path& file, const std::vector<std::string>& words) {
  // A last line without its line feed would be joined to the first new word.
  bool needsLineEnd = false;
  {
    std::ifstream old(file, std::ios::binary | std::ios::ate);
    // An empty file has no last byte to step back to, and needs no line end.
    if (old && old.tellg() > 0) {
      old.seekg(-1, std::ios::end);
      needsLineEnd = old.get() != '\n';
    }
  }
  std::ofstream out(file, std::ios::binary | std::ios::app);
  if (!out) return cannot(file, msg::kStatusCannotOpenForWriting);
  if (needsLineEnd) out << '\n';
  for (const std::string& word : words) out << word << '\n';
  // Buffered bytes may fail only when written out, so they are flushed before the state is tested.
  out.flush();
  if (!out) return Status::error(Status::Code::kCannotWrite, file.string() + std::string(msg::kStatusCannotWrite));
  return Status::ok();
}

}  // namespace pairnet
