// Any bytes as a .gitignore file and a path: the patterns are read and
// matched without a crash and in time (the matcher promises at most the
// product of the lengths), and a file answers for a path below its folder
// as the same file at the top answers for the path below it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/ignore_rules.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pairnet::cli;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The content, then the path after the first zero byte.
  const std::size_t zero = input.find('\0');
  const std::string_view content = input.substr(0, zero);
  const std::string path(zero == std::string_view::npos ? std::string_view("a/b") : input.substr(zero + 1));
  const IgnoreFile top("", content);
  const IgnoreFile below("sub/dir", content);
  for (const bool isFolder : {false, true}) {
    FUZZ_CHECK(below.decides("sub/dir/" + path, isFolder) == top.decides(path, isFolder));
    FUZZ_CHECK(!below.decides(path, isFolder) || path.rfind("sub/dir/", 0) == 0);
  }
  const std::string_view firstLine = content.substr(0, content.find('\n'));
  partMatches(firstLine, path);
  return 0;
}
