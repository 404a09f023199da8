/*
 * Runs programs for tests and collects what they wrote. One-shot runs put the input in a file, let
 * std::system run a shell line with redirections, and read the output files back once it returns.
 * A piped run forks instead, so that a test can write and read in turn: reads go through one
 * buffer that fill() tops up until a deadline, and wait() reaps the child and works out its exit
 * status. Runs that take arguments lay the quiet environment under the test's own changes and fail
 * the test on a sanitizer report.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <utility>

namespace pairnet::testing_support {
namespace fs = std::filesystem;

namespace {
// A file that cannot be opened gives an empty string; runExternal relies on this when standard
// output went to another file.
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Single quotes stop the shell from interpreting anything between them. A quote in the path closes
// the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const fs::path& path) {
  std::string text = "'";
  for (char c : path.string()) {
    if (c == '\'') text += "'\\''";
    else text += c;
  }
  return text + "'";
}

// Sanitizers abort the program after their report; its exit status could be
// taken for the program's own, so the report itself fails the test.
void failOnSanitizerReport(const std::string& errors) {
  for (const char* sign : {"Sanitizer", "runtime error:"}) {
    if (errors.find(sign) != std::string::npos) {
      ADD_FAILURE() << "the program's standard error holds a sanitizer report:\n" << errors;
      return;
    }
  }
}

// A failed system() or waitpid() is passed in as -1, so that value is ruled out before the wait
// macros take it apart.
int exitStatusOf(int status) { return (status != -1 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1; }

// The quiet environment with `changes` on top: each name once, its last value.
EnvironmentChanges withQuietEnvironment(const ScratchDir& dir, const EnvironmentChanges& changes) {
  EnvironmentChanges all = quietNetworkEnvironment(dir);
  for (const auto& change : changes) {
    // Dropping the earlier entry matters for unsets: envPrefix puts every -u before the
    // assignments, so a value left in the list would be set again after its own unset.
    std::erase_if(all, [&](const auto& earlier) { return earlier.first == change.first; });
    all.push_back(change);
  }
  return all;
}

// The shell words that make `changes` with env(1): unsets first, as env wants.
std::string envPrefix(const EnvironmentChanges& changes) {
  std::string words = "env";
  for (const auto& [name, value] : changes) {
    if (!value) words.append(" -u ").append(quoted(fs::path(name)));
  }
  for (const auto& [name, value] : changes) {
    if (value) words.append(" ").append(quoted(fs::path(name + "=" + *value)));
  }
  return words;
}
}  // namespace

EnvironmentChanges quietNetworkEnvironment(const ScratchDir& dir) {
  return {{"PAIRNET_NETWORK", std::nullopt}, {"XDG_DATA_HOME", dir.ioFile("data").string()}};
}

ScratchDir::ScratchDir() {
  // The process id keeps test binaries that run at the same time apart; the counter does so for
  // directories within one process, also across threads.
  static std::atomic<int> counter{0};
  root_ = fs::temp_directory_path() /
          ("pairnet-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids come round again, so a directory left behind by an earlier process is cleared
  // first.
  fs::remove_all(root_);
  work_ = root_ / "work";
  fs::create_directories(work_);
}

ScratchDir::~ScratchDir() {
  // With an error code remove_all reports failure without throwing; an exception leaving a
  // destructor would end the test binary.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void ScratchDir::write(const std::string& name, const std::string& content) const {
  std::ofstream out(work_ / name, std::ios::binary | std::ios::trunc);
  out << content;
}

std::string ScratchDir::read(const std::string& name) const { return slurp(work_ / name); }

bool ScratchDir::exists(const std::string& name) const {
  // symlink_status does not follow links, so a link whose target is gone still counts as existing.
  return fs::exists(fs::symlink_status(work_ / name));
}

ProgramRun runProgram(const ScratchDir& dir, const std::string& input, Stdin mode) {
  const fs::path in = dir.ioFile("stdin.txt");
  const fs::path out = dir.ioFile("stdout.txt");
  const fs::path err = dir.ioFile("stderr.txt");
  {
    // The inner block closes the file, and so flushes it, before the shell opens it for reading.
    std::ofstream file(in, std::ios::binary | std::ios::trunc);
    file << input;
  }
  // Closing descriptor 0 differs from giving empty input: reads then fail instead of meeting the
  // end of a file.
  const std::string redirectIn = mode == Stdin::kClosed ? " <&-" : " < " + quoted(in);
  const std::string command = "cd " + quoted(dir.path()) + " && " + quoted(PAIRNET_BINARY) +
                              redirectIn + " > " + quoted(out) + " 2> " + quoted(err);
  const int status = std::system(command.c_str());
  ProgramRun run;
  run.output = slurp(out);
  run.errors = slurp(err);
  if (!run.errors.empty()) ADD_FAILURE() << "pairnet wrote to standard error:\n" << run.errors;
  run.exitStatus = (status != -1 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
  return run;
}

CommandRun runExternal(const ScratchDir& dir, const std::vector<std::string>& argv, const std::string& input,
                       const fs::path& outputTo, const EnvironmentChanges& environment) {
  const fs::path in = dir.ioFile("command-stdin.txt");
  const fs::path out = dir.ioFile("command-stdout.txt");
  const fs::path err = dir.ioFile("command-stderr.txt");
  {
    std::ofstream file(in, std::ios::binary | std::ios::trunc);
    file << input;
  }
  // Without this, the output of an earlier run in the same directory would be read back as this
  // run's when `outputTo` sends standard output elsewhere.
  fs::remove(out);
  std::string command = "cd " + quoted(dir.path()) + " && " + envPrefix(withQuietEnvironment(dir, environment));
  for (const std::string& argument : argv) command.append(" ").append(quoted(fs::path(argument)));
  // The shell opens these files after the cd, so a relative `outputTo` is taken from the scratch
  // directory.
  command += " < " + quoted(in) + " > " + quoted(outputTo.empty() ? out : outputTo) + " 2> " + quoted(err);
  const int status = std::system(command.c_str());
  CommandRun run;
  run.output = slurp(out);
  run.errors = slurp(err);
  failOnSanitizerReport(run.errors);
  run.exitStatus = exitStatusOf(status);
  return run;
}

CommandRun runCommand(const ScratchDir& dir, const std::vector<std::string>& arguments, const std::string& input,
                      const EnvironmentChanges& environment) {
  std::vector<std::string> argv{PAIRNET_BINARY};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return runExternal(dir, argv, input, {}, environment);
}

PipedCommand::PipedCommand(const ScratchDir& dir, const std::vector<std::string>& arguments,
                           const EnvironmentChanges& environment)
    : errorsFile_(dir.ioFile("piped-stderr.txt")) {
  // Everything the child needs is made before fork: after it, only calls
  // that are safe in a child of a threaded process.
  std::vector<std::string> argv{PAIRNET_BINARY};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // execve wants arrays of pointers that end in a null one. They point into the strings of argv,
  // which must stay unchanged from here on.
  std::vector<char*> args;
  for (std::string& argument : argv) args.push_back(argument.data());
  args.push_back(nullptr);
  const EnvironmentChanges changes = withQuietEnvironment(dir, environment);
  std::vector<std::string> variables;
  // An inherited variable that `changes` names is left out here, so an unset one vanishes and a
  // set one appears once, with its new value.
  for (char** variable = environ; *variable; ++variable) {
    const std::string_view entry(*variable);
    const std::string_view name = entry.substr(0, entry.find('='));
    if (std::none_of(changes.begin(), changes.end(), [&](const auto& change) { return change.first == name; })) {
      variables.emplace_back(entry);
    }
  }
  for (const auto& [name, value] : changes) {
    if (value) variables.push_back(name + "=" + *value);
  }
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  const std::string workDir = dir.path().string();
  const std::string errorsName = errorsFile_.string();
  int toChild[2];
  int fromChild[2];
  // O_CLOEXEC closes the pipes' original descriptors when the child executes pairnet, while the
  // dup2 copies at 0 and 1 stay open. Otherwise the child would hold the write end of its own
  // input and never see that input end.
  if (::pipe2(toChild, O_CLOEXEC) != 0) return;
  if (::pipe2(fromChild, O_CLOEXEC) != 0) {
    ::close(toChild[0]);
    ::close(toChild[1]);
    return;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    const int errors = ::open(errorsName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A failed setup ends the child with 127, the shell's status for a command not found. _exit
    // skips the exit handlers and buffered output copied from the test binary.
    if (errors < 0 || ::chdir(workDir.c_str()) != 0 || ::dup2(toChild[0], 0) < 0 || ::dup2(fromChild[1], 1) < 0 ||
        ::dup2(errors, 2) < 0) {
      ::_exit(127);
    }
    ::signal(SIGPIPE, SIG_DFL);
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  ::close(toChild[0]);
  ::close(fromChild[1]);
  // After a failed fork input_ and output_ stay -1, so started(), write() and the reads all report
  // failure.
  if (pid_ < 0) {
    ::close(toChild[1]);
    ::close(fromChild[0]);
    return;
  }
  // The parent has closed the child's ends by now; had it kept fromChild[1], reading would never
  // reach the end of the output.
  input_ = toChild[1];
  output_ = fromChild[0];
}

PipedCommand::~PipedCommand() {
  closeInput();
  if (output_ >= 0) ::close(output_);
  // A positive pid_ means wait() has not reaped the child yet; the waitpid after the kill keeps it
  // from lingering as a zombie.
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

bool PipedCommand::write(const std::string& text) {
  if (input_ < 0) return false;
  // A program that has gone would make the write raise SIGPIPE and end the
  // test binary: for this write the signal is ignored and EPIPE returned.
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  std::size_t written = 0;
  // A pipe may take only part of the text, so each pass goes on from what was written. An
  // interrupted call is tried again; any other error gives up and returns false.
  while (written < text.size()) {
    const ssize_t n = ::write(input_, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  ::sigaction(SIGPIPE, &previous, nullptr);
  return written == text.size();
}

void PipedCommand::closeInput() {
  if (input_ >= 0) ::close(input_);
  // Forgetting the descriptor makes a second call harmless, as its number may belong to another
  // file by then.
  input_ = -1;
}

bool PipedCommand::fill(std::chrono::steady_clock::time_point deadline) {
  if (output_ < 0 || outputEnded_) return false;
  for (;;) {
    // Worked out anew on each pass, so interrupted calls do not stretch the deadline. The cast
    // cuts off fractions: less than one millisecond counts as no time left.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{output_, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return false;
    char chunk[4096];
    const ssize_t n = ::read(output_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Remembered so that later calls return at once instead of polling a finished pipe.
      outputEnded_ = true;
      return false;
    }
    buffered_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }
}

std::optional<std::string> PipedCommand::readLine(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The buffer is searched before anything is read: if one chunk brought "a\nb\n", this call
    // returns "a\n" and the next one "b\n" without touching the pipe.
    if (const std::size_t end = buffered_.find('\n'); end != std::string::npos) {
      std::string line = buffered_.substr(0, end + 1);
      buffered_.erase(0, end + 1);
      return line;
    }
    // An unfinished line stays in buffered_, where a later readLine() or readRest() finds it.
    if (!fill(deadline)) return std::nullopt;
  }
}

std::string PipedCommand::readRest(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (fill(deadline)) {
  }
  return std::exchange(buffered_, std::string());
}

int PipedCommand::wait(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return exitStatus_;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  for (;;) {
    // WNOHANG returns 0 while the child runs, which lets the loop check the clock between short
    // sleeps.
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    if (done < 0 && errno != EINTR) {
      status = -1;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      ADD_FAILURE() << "pairnet did not end in time; killed";
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      status = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Marks the child as reaped: the destructor will not signal an id that may have passed to
  // another process, and another wait() returns the stored status.
  pid_ = -1;
  exitStatus_ = exitStatusOf(status);
  failOnSanitizerReport(errors());
  return exitStatus_;
}

// Standard error goes to a file rather than a third pipe, so the child cannot block on a full pipe
// that nobody reads.
std::string PipedCommand::errors() const { return slurp(errorsFile_); }

std::string readSourceFile(const std::string& relativePath) {
  const fs::path path = fs::path(PAIRNET_SOURCE_DIR) / relativePath;
  // slurp would turn a misspelt path into empty content, so it is caught here.
  if (!fs::exists(path)) throw std::runtime_error("missing source file " + path.string());
  return slurp(path);
}

}  // namespace pairnet::testing_support
