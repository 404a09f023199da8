// Running the built pairnet binary in a scratch directory, for whole-program
// transcript tests.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// What a run of a program with arguments wrote and how it ended.
struct CommandRun {
  std::string output;   // everything written to standard output
  std::string errors;   // everything written to standard error
  int exitStatus = -1;  // -1 when the program did not exit by itself (a signal)
};

// Environment variables a run sets (to a value) or unsets (nothing).
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The programs below run in the test's environment with these changes, so
// that where pairnet looks for a network it is not given
// (cli/network_location.h) does not depend on the machine: PAIRNET_NETWORK
// unset and XDG_DATA_HOME an empty place outside `dir`'s working directory,
// `dir.ioFile("data")`.  A run's own changes come after them.
EnvironmentChanges quietNetworkEnvironment(const ScratchDir& dir);

// Runs `argv` (argv[0] the program, found on PATH unless it holds a "/") in
// `dir` with `input` as its standard input, and returns what it wrote to
// standard output and standard error, each on its own, and its exit status.
// When `outputTo` names a file, standard output goes there instead (say
// "/dev/full") and `output` stays empty.
//
// Standard error is the program's to use here; a sanitizer's report on it
// (which its exit status alone could not tell from the program's) fails the
// running test.
CommandRun runExternal(const ScratchDir& dir, const std::vector<std::string>& argv, const std::string& input = "",
                       const std::filesystem::path& outputTo = {}, const EnvironmentChanges& environment = {});

// Runs pairnet with `arguments` (the menu program's argv[0] is not among
// them) in `dir` with `input` as its standard input.
CommandRun runCommand(const ScratchDir& dir, const std::vector<std::string>& arguments,
                      const std::string& input = "", const EnvironmentChanges& environment = {});

// pairnet with `arguments`, started in `dir` with pipes as its standard input
// and output, for talking to it a line at a time: a test can see whether an
// answer comes before the input ends.  Every wait is bounded, so a program
// that hangs fails the test instead of stopping it.  The program is killed
// when this object goes away while it still runs.
class PipedCommand {
 public:
  PipedCommand(const ScratchDir& dir, const std::vector<std::string>& arguments,
               const EnvironmentChanges& environment = {});
  ~PipedCommand();
  PipedCommand(const PipedCommand&) = delete;
  PipedCommand& operator=(const PipedCommand&) = delete;

  bool started() const { return pid_ > 0; }

  // Writes `text` to the program's standard input; false when it cannot
  // (the program has gone, or standard input was closed).
  bool write(const std::string& text);
  // Closes the program's standard input: the end of its input.
  void closeInput();

  // The next line of standard output, its line feed included; nothing when
  // no whole line came within `timeout` or the output ended first.
  std::optional<std::string> readLine(std::chrono::milliseconds timeout);
  // Whatever standard output held after the last line read, up to its end
  // (read within `timeout`).
  std::string readRest(std::chrono::milliseconds timeout);

  // Waits for the program to end, at most `timeout` (then kills it), and
  // returns its exit status, -1 when it did not exit by itself.
  int wait(std::chrono::milliseconds timeout);

  // Everything written to standard error so far.
  std::string errors() const;

 private:
  // Reads what the program wrote within `timeout`; false at the end of its
  // output or when nothing came in time.
  bool fill(std::chrono::steady_clock::time_point deadline);

  std::filesystem::path errorsFile_;
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  bool outputEnded_ = false;
  std::string buffered_;
  int exitStatus_ = -1;
};

// The content of a file of the source tree (examples, fixtures).
std::string readSourceFile(const std::string& relativePath);

}  // namespace pairnet::testing_support
