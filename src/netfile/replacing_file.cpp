#include "netfile/replacing_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <future>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <system_error>
#include <utility>

#include "netfile/files.h"

namespace pairnet {
namespace {

// Large enough that a 300 MB file takes a few hundred system calls.
constexpr std::size_t kBlockSize = std::size_t{1} << 20;
// How much written data the disk is asked to take while writing goes on.
constexpr std::size_t kWritebackStep = std::size_t{16} << 20;
// The kernel gives up on a path after as many links.
constexpr int kMaxLinks = 40;
constexpr std::size_t kMaxNameLength = 255;
constexpr std::string_view kNameChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kUniqueLength = 6;
constexpr int kNameAttempts = 100;

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  ~UniqueFd() { close(); }

  explicit operator bool() const { return fd_ >= 0; }
  int get() const { return fd_; }

  // False when closing reported an error (on Linux the descriptor is gone
  // either way).  A file system that writes late, such as NFS, reports lost
  // data only here.
  bool close() {
    if (fd_ < 0) return true;
    return ::close(std::exchange(fd_, -1)) == 0;
  }

 private:
  int fd_ = -1;
};

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t done = ::write(fd, data, size);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

// `sync` is fsync, or fdatasync where the file's times may wait.
bool syncWith(int (*sync)(int), int fd) {
  while (sync(fd) != 0) {
    if (errno == EINTR) continue;
    // A device or pipe written directly keeps nothing that could be synced.
    return errno == EINVAL;
  }
  return true;
}

bool syncData(int fd) { return syncWith(::fdatasync, fd); }
bool syncFile(int fd) { return syncWith(::fsync, fd); }

// Makes the rename itself survive a power cut.  Some file systems cannot
// sync a directory; the new file is in place either way, so a failure here
// is not reported.
void syncDirectory(int directory) {
  const UniqueFd readable(::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (readable) ::fsync(readable.get());
}

// The block buffer between the writers and the file.  After the first lost
// write it drops everything, so that a failure cannot be followed by bytes
// that land after a gap.
class DescriptorBuffer : public std::streambuf {
 public:
  // `flushOnSync`: whether flushing the stream hands the buffered bytes to
  // the file at once.  A temporary file nobody reads yet gains nothing from
  // it, and std::endl on every line would cost a system call per line.
  DescriptorBuffer(int fd, bool flushOnSync)
      : fd_(fd),
        flushOnSync_(flushOnSync),
        block_(std::make_unique_for_overwrite<char[]>(kBlockSize)) {
    setp(block_.get(), block_.get() + kBlockSize);
  }

  // Hands the buffered bytes to the file; false when they were lost.
  bool flush() {
    if (failed_) return false;
    const auto pending = static_cast<std::size_t>(pptr() - pbase());
    if (pending > 0 && !writeAll(fd_, pbase(), pending)) return fail();
    wrote(pending);
    setp(block_.get(), block_.get() + kBlockSize);
    return true;
  }

  // Puts `bytes` at `offset`, within what was handed to the file already.
  bool rewrite(std::uint64_t offset, std::string_view bytes) {
    if (!flush()) return false;
    if (offset > written_ || bytes.size() > written_ - offset) return fail();
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    auto at = static_cast<off_t>(offset);
    while (left > 0) {
      const ssize_t done = ::pwrite(fd_, data, left, at);
      if (done < 0 && errno == EINTR) continue;
      if (done <= 0) return fail();
      data += done;
      left -= static_cast<std::size_t>(done);
      at += done;
    }
    return true;
  }

  // Hands on what is buffered and starts syncing the file's data on a
  // thread of its own: the sync waits for the disk, not for a processor,
  // and writing can go on meanwhile.
  bool startSync() {
    if (!waitSync() || !flush()) return false;
    const int fd = fd_;
    try {
      syncing_ = std::async(std::launch::async, [fd] { return syncData(fd); });
    } catch (const std::system_error&) {
      // No thread to be had: sync on this one.
      return syncData(fd) || fail();
    }
    return true;
  }

  // Waits for the sync startSync() started, if any.  A failed sync is a
  // loss: the kernel reports it once only, so a later sync could pass.
  bool waitSync() {
    if (!syncing_.valid()) return true;
    return syncing_.get() || fail();
  }

  // From now on everything is dropped: the file is closed or given up.
  void detach() {
    if (syncing_.valid()) syncing_.wait();
    fd_ = -1;
    fail();
  }

 protected:
  int_type overflow(int_type c) override {
    if (!flush()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  // Even a piece of hundreds of megabytes goes through the block: handing
  // the kernel a block it read a moment ago costs it far less than reading
  // each page of the piece where it lies, which on a virtual machine can
  // mean a trip to the host per page (the compiled form of a large network
  // was written three times as fast through the block).
  std::streamsize xsputn(const char* data, std::streamsize count) override {
    if (failed_ || count <= 0) return 0;
    auto left = static_cast<std::size_t>(count);
    while (left > 0) {
      if (pptr() == epptr() && !flush()) return 0;
      const std::size_t room = static_cast<std::size_t>(epptr() - pptr());
      const std::size_t piece = std::min(left, room);
      std::memcpy(pptr(), data, piece);
      pbump(static_cast<int>(piece));
      data += piece;
      left -= piece;
    }
    return count;
  }

  int sync() override {
    const bool good = flushOnSync_ ? flush() : !failed_;
    return good ? 0 : -1;
  }

 private:
  bool fail() {
    failed_ = true;
    setp(nullptr, nullptr);
    return false;
  }

  // The sync at commit waits until the disk holds every byte; a file of
  // hundreds of megabytes (a compiled network) would wait a third of a
  // second there for what it could have been writing all along.  So the
  // disk is asked to start on each step of written data, without waiting.
  // Only a hint: where it cannot be taken, the sync does it all as before.
  void wrote(std::size_t size) {
    written_ += size;
    if (written_ - writebackFrom_ < kWritebackStep) return;
#ifdef SYNC_FILE_RANGE_WRITE
    ::sync_file_range(fd_, static_cast<off_t>(writebackFrom_), static_cast<off_t>(written_ - writebackFrom_),
                      SYNC_FILE_RANGE_WRITE);
#endif
    writebackFrom_ = written_;
  }

  int fd_;
  bool flushOnSync_;
  bool failed_ = false;
  std::unique_ptr<char[]> block_;
  std::size_t written_ = 0;
  std::size_t writebackFrom_ = 0;
  std::future<bool> syncing_;  // a sync of the file's data under way
};

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<std::string> linkContent(const std::string& path) {
  std::string content(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink(path.c_str(), content.data(), content.size());
    if (length < 0) return std::nullopt;
    if (static_cast<std::size_t>(length) < content.size()) {
      content.resize(static_cast<std::size_t>(length));
      return content;
    }
    content.resize(content.size() * 2);
  }
}

// The file a target name finally stands for.
struct Target {
  std::string path;
  std::optional<struct stat> info;  // nothing when it does not exist yet
};

// Follows `path` through symbolic links.  The directories on the way are left
// to the kernel: joining a link's directory and a relative content as text
// walks the same directories the kernel would, ".." included.
std::optional<Target> resolve(std::string path) {
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno == ENOENT) return Target{path, std::nullopt};
      return std::nullopt;
    }
    if (!S_ISLNK(info.st_mode)) return Target{path, info};
    const std::optional<std::string> content = linkContent(path);
    if (!content || content->empty()) return std::nullopt;
    path = content->front() == '/' ? *content : directoryOf(path) + "/" + *content;
  }
  return std::nullopt;
}

std::string uniqueSuffix(int attempt) {
  unsigned char random[kUniqueLength];
  if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    // Without the kernel's randomness the clock, the process and the attempt
    // still tell names apart; O_EXCL keeps a clash harmless anyway.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t mix = static_cast<std::uint64_t>(now.tv_nsec) * 0x9E3779B97F4A7C15u;
    mix ^= static_cast<std::uint64_t>(::getpid()) << 20 ^ static_cast<std::uint64_t>(attempt);
    for (std::size_t i = 0; i < kUniqueLength; ++i)
      random[i] = static_cast<unsigned char>(mix >> (8 * i));
  }
  std::string suffix;
  for (const unsigned char byte : random) suffix += kNameChars[byte % kNameChars.size()];
  return suffix;
}

// ".Network.txt.a8Zq0x": hidden, and telling whose it is.  A long target name
// is cut so that the temporary name stays a valid name.
std::string temporaryName(const std::string& name, int attempt) {
  const std::size_t room = kMaxNameLength - 2 - kUniqueLength;
  std::string temporary = ".";
  temporary.append(name, 0, room).append(".").append(uniqueSuffix(attempt));
  return temporary;
}

struct Temporary {
  std::string name;
  UniqueFd file;
};

// Creates the file the way a plain create would, so that for a new target the
// kernel applies the umask and the directory's default ACL to `mode`.
std::optional<Temporary> createTemporary(int directory, const std::string& name, mode_t mode) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string temporary = temporaryName(name, attempt);
    UniqueFd file(::openat(directory, temporary.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode));
    if (file) return Temporary{std::move(temporary), std::move(file)};
    if (errno != EEXIST && errno != EINTR) return std::nullopt;
  }
  return std::nullopt;
}

// Gives the new file the old one's owner and permission bits.  The owner goes
// first: changing it clears the set-user-ID and set-group-ID bits.  Where this
// user may not do either, the file stays as created - readable and writable
// by this user only - which errs on the safe side and loses no data.
void takeOverOwnerAndMode(int file, const struct stat& old) {
  if (::fchown(file, old.st_uid, old.st_gid) != 0) {
    // Not this user's to give away: the file stays theirs.
  }
  ::fchmod(file, old.st_mode & 07777);
}

}  // namespace

class ReplacingFile::Impl {
 public:
  // Writing to a hidden temporary file in `directory`, renamed to `name` on
  // commit.
  Impl(UniqueFd directory, std::string name, Temporary temporary)
      : directory_(std::move(directory)),
        name_(std::move(name)),
        temporary_(std::move(temporary.name)),
        file_(std::move(temporary.file)),
        buffer_(file_.get(), false) {}

  // Writing straight to an open target that cannot be replaced.
  explicit Impl(UniqueFd file) : file_(std::move(file)), buffer_(file_.get(), true) {}

  ~Impl() { abandon(); }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  static std::unique_ptr<Impl> replacing(const Target& target);
  static std::unique_ptr<Impl> direct(const std::string& path);

  bool write(std::string_view bytes) {
    const auto size = static_cast<std::streamsize>(bytes.size());
    return buffer_.sputn(bytes.data(), size) == size && !stream_.fail();
  }

  std::ostream& stream() { return stream_; }

  bool writeAt(std::uint64_t offset, std::string_view bytes) {
    return !stream_.fail() && buffer_.rewrite(offset, bytes);
  }

  bool syncWritten() { return !stream_.fail() && buffer_.startSync(); }

  CommitStatus commit() {
    if (!finishFile() || !putInPlace()) {
      abandon();
      return CommitStatus::kCannotWrite;
    }
    return CommitStatus::kOk;
  }

 private:
  // Everything written reaches the disk and the file is closed.
  bool finishFile() {
    if (!file_) return false;
    const bool flushed = buffer_.waitSync() && buffer_.flush() && !stream_.fail();
    buffer_.detach();
    const bool synced = flushed && syncFile(file_.get());
    return file_.close() && synced;
  }

  bool putInPlace() {
    if (temporary_.empty()) return true;
    const int directory = directory_.get();
    if (::renameat(directory, temporary_.c_str(), directory, name_.c_str()) != 0) return false;
    temporary_.clear();
    syncDirectory(directory);
    return true;
  }

  void abandon() {
    buffer_.detach();
    file_.close();
    if (!temporary_.empty()) ::unlinkat(directory_.get(), temporary_.c_str(), 0);
    temporary_.clear();
  }

  // The directory is held open so that the temporary file is created,
  // renamed and removed in the same directory even when a name on the way
  // changes, or the working directory does, between open() and the end.
  UniqueFd directory_;
  std::string name_;
  std::string temporary_;  // empty when there is no temporary file (any more)
  UniqueFd file_;
  DescriptorBuffer buffer_;
  std::ostream stream_{&buffer_};
};

std::unique_ptr<ReplacingFile::Impl> ReplacingFile::Impl::replacing(const Target& target) {
  std::string name = nameOf(target.path);
  if (name.empty()) return nullptr;
  // O_PATH: creating a file needs write and search permission, not read.
  UniqueFd directory(::open(directoryOf(target.path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!directory) return nullptr;
  // A file its owner made read-only stays protected: writing it in place
  // would be refused, so replacing it is too.
  if (target.info && ::faccessat(directory.get(), name.c_str(), W_OK, AT_EACCESS) != 0) return nullptr;
  // Replacing a file: owner-only at first, so that nobody can open the new
  // file before it has the old file's permission bits.
  const mode_t mode = target.info ? S_IRUSR | S_IWUSR : 0666;
  std::optional<Temporary> temporary = createTemporary(directory.get(), name, mode);
  if (!temporary) return nullptr;
  if (target.info) takeOverOwnerAndMode(temporary->file.get(), *target.info);
  return std::make_unique<Impl>(std::move(directory), std::move(name), std::move(*temporary));
}

std::unique_ptr<ReplacingFile::Impl> ReplacingFile::Impl::direct(const std::string& path) {
  // O_NONBLOCK only for the open: a named pipe without a reader fails at
  // once instead of hanging the program.
  UniqueFd file(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file) return nullptr;
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return nullptr;
  return std::make_unique<Impl>(std::move(file));
}

std::optional<ReplacingFile> ReplacingFile::open(std::string_view target) {
  if (target.find('\0') != std::string_view::npos) return std::nullopt;
  const std::optional<Target> resolved = resolve(std::string(target));
  if (!resolved) return std::nullopt;
  std::unique_ptr<Impl> impl;
  if (!resolved->info || S_ISREG(resolved->info->st_mode)) {
    impl = Impl::replacing(*resolved);
  } else if (!S_ISDIR(resolved->info->st_mode)) {
    impl = Impl::direct(resolved->path);
  }
  if (!impl) return std::nullopt;
  return ReplacingFile(std::move(impl));
}

ReplacingFile::ReplacingFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ReplacingFile::~ReplacingFile() = default;
ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept = default;
ReplacingFile& ReplacingFile::operator=(ReplacingFile&& other) noexcept = default;

bool ReplacingFile::write(std::string_view bytes) { return impl_->write(bytes); }
std::ostream& ReplacingFile::stream() { return impl_->stream(); }
bool ReplacingFile::writeAt(std::uint64_t offset, std::string_view bytes) { return impl_->writeAt(offset, bytes); }
CommitStatus ReplacingFile::commit() { return impl_->commit(); }
bool ReplacingFile::syncWritten() { return impl_->syncWritten(); }

std::optional<ReplacingFile> openUnlessInput(const char* target, std::initializer_list<const char*> inputs) {
  for (const char* input : inputs) {
    if (sameFile(target, input)) return std::nullopt;
  }
  return ReplacingFile::open(target);
}

}  // namespace pairnet
