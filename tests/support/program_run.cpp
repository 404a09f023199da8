#include "support/program_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace pairnet::testing_support {
namespace fs = std::filesystem;

namespace {
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string quoted(const fs::path& path) {
  std::string text = "'";
  for (char c : path.string()) {
    if (c == '\'') text += "'\\''";
    else text += c;
  }
  return text + "'";
}
}  // namespace

ScratchDir::ScratchDir() {
  static std::atomic<int> counter{0};
  root_ = fs::temp_directory_path() /
          ("pairnet-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(root_);
  work_ = root_ / "work";
  fs::create_directories(work_);
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void ScratchDir::write(const std::string& name, const std::string& content) const {
  std::ofstream out(work_ / name, std::ios::binary | std::ios::trunc);
  out << content;
}

std::string ScratchDir::read(const std::string& name) const { return slurp(work_ / name); }

bool ScratchDir::exists(const std::string& name) const {
  return fs::exists(fs::symlink_status(work_ / name));
}

ProgramRun runProgram(const ScratchDir& dir, const std::string& input, Stdin mode) {
  const fs::path in = dir.ioFile("stdin.txt");
  const fs::path out = dir.ioFile("stdout.txt");
  const fs::path err = dir.ioFile("stderr.txt");
  {
    std::ofstream file(in, std::ios::binary | std::ios::trunc);
    file << input;
  }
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

std::string readSourceFile(const std::string& relativePath) {
  const fs::path path = fs::path(PAIRNET_SOURCE_DIR) / relativePath;
  if (!fs::exists(path)) throw std::runtime_error("missing source file " + path.string());
  return slurp(path);
}

}  // namespace pairnet::testing_support
