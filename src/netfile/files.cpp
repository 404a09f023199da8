/*
 * Opens, reads and closes files through standard streams and reports failure in the return value.
 * Both open helpers ask stat first, so a directory is refused before the stream sees it; a name
 * that stat cannot resolve goes on to the open, which decides.
 */
#include "netfile/files.h"

#include <sys/stat.h>

#include <iterator>
#include <sstream>

namespace pairnet {
namespace {
bool isDirectory(const char* name) {
  struct stat info {};
  return ::stat(name, &info) == 0 && S_ISDIR(info.st_mode);
}
}  // namespace

bool openForReading(const char* name, std::ifstream& in) {
  if (isDirectory(name)) return false;
  in.open(name, std::ios::in | std::ios::binary);
  return in.is_open();
}

bool openForWriting(const char* name, std::ofstream& out) {
  if (isDirectory(name)) return false;
  out.open(name, std::ios::out | std::ios::trunc | std::ios::binary);
  return out.is_open();
}

std::optional<std::string> readWholeFile(const char* name) {
  std::ifstream in;
  if (!openForReading(name, in)) return std::nullopt;
  std::string content;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size > 0) {
    content.resize(static_cast<std::size_t>(size));
    in.seekg(0, std::ios::beg);
    in.read(content.data(), size);
    // A file that shrank after its size was taken gives fewer bytes: with 100 expected and 60
    // read, 60 remain.
    content.resize(static_cast<std::size_t>(in.gcount()));
  } else {
    // Not seekable (a pipe, say): read it as a stream.
    in.clear();
    // A seek does nothing on a failed stream, hence the clear before it; the clear after it drops
    // the failure of the seek itself.
    in.seekg(0, std::ios::beg);
    in.clear();
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (in.bad()) return std::nullopt;
  return content;
}

bool sameFile(const char* a, const char* b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a, &first) == 0 && ::stat(b, &second) == 0 && S_ISREG(first.st_mode) &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool finishWriting(std::ofstream& out) {
  out.flush();
  // Stream errors stick, so this also catches a write that failed long before the flush.
  const bool flushed = out.good();
  out.close();
  return flushed && !out.fail();
}

}  // namespace pairnet
