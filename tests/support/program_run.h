// Running the built pairnet binary in a scratch directory, for whole-program
// transcript tests.
#pragma once

#include <filesystem>
#include <string>

namespace pairnet::testing_support {

// A fresh, empty working directory that is removed with everything in it.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return work_; }
  std::filesystem::path file(const std::string& name) const { return work_ / name; }

  void write(const std::string& name, const std::string& content) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

  // Where the harness keeps the program's standard input and output, outside
  // the working directory so that they never show up in it.
  std::filesystem::path ioFile(const std::string& name) const { return root_ / name; }

 private:
  std::filesystem::path root_;
  std::filesystem::path work_;
};

struct ProgramRun {
  std::string output;  // everything written to standard output
  std::string errors;  // everything written to standard error
  int exitStatus = -1;  // -1 when the program did not exit by itself (a signal)
};

enum class Stdin { kText, kClosed };

// Runs pairnet in `dir` with `input` as its standard input (or with standard
// input closed) and returns its standard output and exit status.
//
// pairnet itself never writes to standard error; anything there is a crash or
// a sanitizer's report, so the running test fails with it whatever it
// asserts (a sanitizer's exit status alone could be taken for the program's).
ProgramRun runProgram(const ScratchDir& dir, const std::string& input, Stdin mode = Stdin::kText);

// The content of a file of the source tree (examples, fixtures).
std::string readSourceFile(const std::string& relativePath);

}  // namespace pairnet::testing_support
