// The words a command works on: the white-space separated words of its
// inputs, in order, read as they are needed (a 1 GB input is never held).
// Words are read the way mode 3 reads "2bRecognized.txt".
#pragma once

#include <cstddef>
#include <fstream>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "pairnet/status.h"

namespace pairnet::cli {

class WordSource {
 public:
  // The words given on the command line.
  static WordSource ofWords(std::vector<std::string> words);
  // The words of the files named, in order; "-" is `standardInput`.
  static WordSource ofFiles(std::vector<std::string> files, std::istream& standardInput);

  // The next word, or nothing at the end of the last input or at a failure
  // (then status() says which file).
  std::optional<std::string> next();
  const Status& status() const { return status_; }

  // Bytes of the inputs read so far and in all (0 when not known: a pipe),
  // for a progress display.
  std::size_t bytesRead() const { return bytesRead_; }
  std::size_t bytesTotal() const { return bytesTotal_; }

 private:
  bool openNext();

  std::vector<std::string> words_;
  std::size_t nextWord_ = 0;
  std::vector<std::string> files_;
  std::size_t nextFile_ = 0;
  std::istream* standardInput_ = nullptr;
  std::ifstream file_;
  std::istream* current_ = nullptr;
  std::size_t wordsRead_ = 0;
  std::size_t bytesRead_ = 0;
  std::size_t bytesBefore_ = 0;
  std::size_t bytesTotal_ = 0;
  bool fromFiles_ = false;
  Status status_;
};

}  // namespace pairnet::cli
