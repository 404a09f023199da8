#include "cli/word_source.h"

#include <filesystem>
#include <sstream>
#include <system_error>
#include <utility>

#include "netfile/files.h"
#include "network/messages.h"

namespace pairnet::cli {

WordSource WordSource::ofWords(std::vector<std::string> words) {
  // An argument holds words as a line of a word file does: split at white
  // space, so that every word is one the network could know and one line
  // of output ("a b", "x<TAB>y" or "" would make lines of other shapes).
  WordSource source;
  for (const std::string& argument : words) {
    std::istringstream in(argument);
    for (std::string word; in >> word;) source.words_.push_back(std::move(word));
  }
  return source;
}

WordSource WordSource::ofFiles(std::vector<std::string> files, std::istream& standardInput) {
  WordSource source;
  source.fromFiles_ = true;
  source.files_ = std::move(files);
  source.standardInput_ = &standardInput;
  for (const std::string& name : source.files_) {
    std::error_code error;
    const auto size = name == "-" ? 0 : std::filesystem::file_size(name, error);
    if (!error) source.bytesTotal_ += static_cast<std::size_t>(size);
  }
  return source;
}

bool WordSource::openNext() {
  if (current_ == &file_) file_.close();
  current_ = nullptr;
  if (nextFile_ == files_.size()) return false;
  const std::string& name = files_[nextFile_++];
  bytesBefore_ = bytesRead_;
  if (name == "-") {
    current_ = standardInput_;
    return true;
  }
  if (!openForReading(name.c_str(), file_)) {
    status_ = Status::error(Status::Code::kCannotOpen, name + std::string(msg::kStatusCannotOpenForReading));
    return false;
  }
  current_ = &file_;
  return true;
}

std::optional<std::string> WordSource::next() {
  if (!fromFiles_) {
    if (nextWord_ == words_.size()) return std::nullopt;
    return words_[nextWord_++];
  }
  std::string word;
  for (;;) {
    if (current_ == nullptr && !openNext()) return std::nullopt;
    if (*current_ >> word) {
      // Asking a file for its position costs a system call: often enough
      // for a progress display is every few thousand words.
      if (current_ == &file_ && ++wordsRead_ % 4096 == 0) {
        const auto at = file_.tellg();
        if (at >= 0) bytesRead_ = bytesBefore_ + static_cast<std::size_t>(at);
      }
      return word;
    }
    if (current_->bad()) {
      status_ = Status::error(Status::Code::kCannotOpen,
                              files_[nextFile_ - 1] + std::string(msg::kStatusCannotRead));
      return std::nullopt;
    }
    if (current_ == &file_) file_.close();
    current_ = nullptr;
  }
}

}  // namespace pairnet::cli
