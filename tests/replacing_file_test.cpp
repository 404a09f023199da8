// ReplacingFile: what the target holds after a commit, after the writer gives
// up, after the file system refuses something, and after the writer process
// is killed at any moment on the way.
#include "netfile/replacing_file.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace pairnet {
namespace {
namespace fs = std::filesystem;
using testing_support::ScratchDir;

constexpr std::size_t kMiB = std::size_t{1} << 20;

std::string slurp(const fs::path& path) {
  std::error_code error;
  std::string content(fs::file_size(path, error), '\0');
  std::ifstream in(path, std::ios::binary);
  in.read(content.data(), static_cast<std::streamsize>(content.size()));
  content.resize(static_cast<std::size_t>(in.gcount()));
  return content;
}

void put(const fs::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

mode_t permissionBits(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Letters in an order that depends on `seed`, so that a piece written twice,
// left out or moved shows in the file.
std::string patterned(std::size_t size, unsigned seed) {
  std::minstd_rand next(seed + 1);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>('a' + next() % 26);
  return bytes;
}

// Compares large contents without printing them.
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  const auto [at, ignored] =
      std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  return ::testing::AssertionFailure()
         << actual.size() << " bytes where " << expected.size()
         << " were expected, first difference at byte " << (at - actual.begin());
}

std::string describeContent(const std::string& content) {
  if (content.size() < 100) return content;
  return std::to_string(content.size()) + " bytes, hash " +
         std::to_string(std::hash<std::string>{}(content));
}

// Everything under `dir`, each name with its kind, permission bits and
// content, so that one comparison tells whether anything changed.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().lexically_relative(dir).string();
    if (entry.is_symlink()) {
      entries[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      entries[name] = "directory";
    } else if (entry.is_regular_file()) {
      char mode[8];
      std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(permissionBits(entry.path())));
      entries[name] = std::string("file ") + mode + ": " + describeContent(slurp(entry.path()));
    } else {
      entries[name] = "something else";
    }
  }
  return entries;
}

// The hidden temporary files of `name` in `dir`.
std::vector<fs::path> temporariesOf(const fs::path& dir, const std::string& name) {
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with("." + name + "."))
      found.push_back(entry.path());
  }
  return found;
}

class UmaskSetting {
 public:
  explicit UmaskSetting(mode_t mask) : old_(::umask(mask)) {}
  ~UmaskSetting() { ::umask(old_); }
  UmaskSetting(const UmaskSetting&) = delete;
  UmaskSetting& operator=(const UmaskSetting&) = delete;

 private:
  mode_t old_;
};

class ReplacingFileTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return dir_.file(name).string(); }
  fs::path file(const std::string& name) const { return dir_.file(name); }
  std::map<std::string, std::string> contents() const { return snapshot(dir_.path()); }

  ScratchDir dir_;
};

TEST_F(ReplacingFileTest, NewFileHoldsEveryPieceInOrder) {
  // Pieces that end inside the 1 MiB block, fill it exactly and outgrow it,
  // through both ways in.
  const std::size_t sizes[] = {1, 999,          kMiB - 1000, 0, kMiB,
                               7, 3 * kMiB + 5, kMiB - 7,    1, 2 * kMiB};
  std::optional<ReplacingFile> out = ReplacingFile::open(path("Network.txt"));
  ASSERT_TRUE(out);
  std::string expected;
  for (unsigned i = 0; i < std::size(sizes); ++i) {
    const std::string piece = patterned(sizes[i], i);
    if (i % 2 == 0) {
      EXPECT_TRUE(out->write(piece));
    } else {
      out->stream() << piece;
    }
    expected += piece;
  }
  out->stream() << 42 << ' ' << 0.5 << '\n';
  expected += "42 0.5\n";
  EXPECT_FALSE(fs::exists(file("Network.txt"))) << "the file showed before the commit";

  ASSERT_EQ(out->commit(), CommitStatus::kOk);
  EXPECT_TRUE(sameBytes(slurp(file("Network.txt")), expected));
  EXPECT_EQ(contents().size(), 1u) << "a temporary file was left behind";
}

TEST_F(ReplacingFileTest, ExistingFileIsReplacedOnlyByTheCommit) {
  const struct {
    std::size_t oldSize;
    std::size_t newSize;
  } cases[] = {{3 * kMiB, 10}, {10, 3 * kMiB}, {100, 0}};
  for (const auto& sizes : cases) {
    SCOPED_TRACE(std::to_string(sizes.oldSize) + " bytes replaced by " +
                 std::to_string(sizes.newSize));
    const std::string oldContent = patterned(sizes.oldSize, 1);
    const std::string newContent = patterned(sizes.newSize, 2);
    put(file("Network.txt"), oldContent);

    std::optional<ReplacingFile> out = ReplacingFile::open(path("Network.txt"));
    ASSERT_TRUE(out);
    out->write(newContent);
    out->stream().flush();
    EXPECT_TRUE(sameBytes(slurp(file("Network.txt")), oldContent)) << "changed before the commit";
    EXPECT_EQ(temporariesOf(dir_.path(), "Network.txt").size(), 1u);

    ASSERT_EQ(out->commit(), CommitStatus::kOk);
    EXPECT_TRUE(sameBytes(slurp(file("Network.txt")), newContent));
    EXPECT_EQ(contents().size(), 1u) << "a temporary file was left behind";
  }
}

TEST_F(ReplacingFileTest, ReplacedFileKeepsItsPermissionBits) {
  // 0444 only where the bits do not stop this user (root): elsewhere a
  // read-only file is not replaced at all (see below).
  const bool bitsStopUs = ::geteuid() != 0;
  for (const mode_t mode : {0640, 0600, 0755, 0444, 0604}) {
    if (bitsStopUs && mode == 0444) continue;
    SCOPED_TRACE(mode);
    put(file("Network.txt"), "old");
    fs::permissions(file("Network.txt"), static_cast<fs::perms>(mode));

    std::optional<ReplacingFile> out = ReplacingFile::open(path("Network.txt"));
    ASSERT_TRUE(out);
    out->write("new");
    ASSERT_EQ(out->commit(), CommitStatus::kOk);
    EXPECT_EQ(slurp(file("Network.txt")), "new");
    EXPECT_EQ(permissionBits(file("Network.txt")), mode);
    fs::remove(file("Network.txt"));
  }
}

TEST_F(ReplacingFileTest, NewFileGetsWhatAPlainCreateWouldGive) {
  const struct {
    mode_t umask;
    mode_t expected;
  } cases[] = {{022, 0644}, {027, 0640}, {077, 0600}, {0, 0666}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.umask);
    const UmaskSetting umask(c.umask);
    std::optional<ReplacingFile> out = ReplacingFile::open(path("Network.txt"));
    ASSERT_TRUE(out);
    ASSERT_EQ(out->commit(), CommitStatus::kOk);
    EXPECT_EQ(permissionBits(file("Network.txt")), c.expected);
    fs::remove(file("Network.txt"));
  }
}

TEST_F(ReplacingFileTest, ReplacedFileKeepsItsOwner) {
  constexpr uid_t kOtherUser = 12345;
  constexpr gid_t kOtherGroup = 23456;
  put(file("Network.txt"), "old");
  if (::chown(file("Network.txt").c_str(), kOtherUser, kOtherGroup) != 0) {
    GTEST_SKIP() << "this user cannot give files away";
  }
  std::optional<ReplacingFile> out = ReplacingFile::open(path("Network.txt"));
  ASSERT_TRUE(out);
  ASSERT_EQ(out->commit(), CommitStatus::kOk);
  struct stat info {};
  ASSERT_EQ(::stat(file("Network.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kOtherUser);
  EXPECT_EQ(info.st_gid, kOtherGroup);
}

TEST_F(ReplacingFileTest, LinksLeadToTheFileThatIsReplaced) {
  // real.txt is the file every case finally names; relative link contents
  // count from the link's own directory, not the working directory.
  const struct {
    const char* description;
    std::vector<std::pair<std::string, std::string>> links;  // name, content
    std::string opened;
  } cases[] = {
      {"a link", {{"link", "real.txt"}}, "link"},
      {"a link with an absolute path", {{"link", "<dir>/real.txt"}}, "link"},
      {"a chain of two", {{"sub/link", "../real.txt"}, {"chain", "sub/link"}}, "chain"},
      {"a chain through an absolute path",
       {{"sub/abs", "<dir>/real.txt"}, {"rel", "sub/abs"}},
       "rel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    fs::remove_all(dir_.path());
    fs::create_directories(file("sub"));
    put(file("real.txt"), "old");
    fs::permissions(file("real.txt"), fs::perms::owner_read | fs::perms::owner_write);
    for (const auto& [name, content] : c.links) {
      const std::string_view kDir = "<dir>";
      fs::create_symlink(
          content.starts_with(kDir) ? dir_.path().string() + content.substr(kDir.size()) : content,
          file(name));
    }
    std::map<std::string, std::string> expected = contents();

    std::optional<ReplacingFile> out = ReplacingFile::open(path(c.opened));
    ASSERT_TRUE(out);
    // The temporary file sits beside the file it replaces, where renaming it
    // over that file is one step.
    EXPECT_EQ(temporariesOf(dir_.path(), "real.txt").size(), 1u);
    EXPECT_EQ(contents().size(), expected.size() + 1);
    out->write("new");
    ASSERT_EQ(out->commit(), CommitStatus::kOk);

    expected["real.txt"] = "file 0600: new";
    EXPECT_EQ(contents(), expected);
  }
}

TEST_F(ReplacingFileTest, DanglingLinkGetsItsFileCreatedWhereItPoints) {
  const UmaskSetting umask(022);
  fs::create_directories(file("sub"));
  fs::create_symlink("sub/made.txt", file("link"));

  std::optional<ReplacingFile> out = ReplacingFile::open(path("link"));
  ASSERT_TRUE(out);
  out->write("made");
  ASSERT_EQ(out->commit(), CommitStatus::kOk);

  const std::map<std::string, std::string> expected = {
      {"link", "link to sub/made.txt"}, {"sub", "directory"}, {"sub/made.txt", "file 0644: made"}};
  EXPECT_EQ(contents(), expected);
}

TEST_F(ReplacingFileTest, TargetsThatCannotBeOpenedChangeNothing) {
  const struct {
    const char* description;
    std::function<void(const ScratchDir&)> setUp;
    std::string target;  // in the scratch directory
  } cases[] = {
      {"a directory in its place",
       [](const ScratchDir& d) {
         fs::create_directories(d.file("Network.txt"));
         d.write("Network.txt/inside", "kept");
       },
       "Network.txt"},
      {"a link to a directory",
       [](const ScratchDir& d) {
         fs::create_directories(d.file("sub"));
         fs::create_symlink("sub", d.file("link"));
       },
       "link"},
      {"a directory that does not exist", [](const ScratchDir&) {}, "missing/Network.txt"},
      {"a link into a directory that does not exist",
       [](const ScratchDir& d) { fs::create_symlink("missing/Network.txt", d.file("link")); },
       "link"},
      {"a loop of links",
       [](const ScratchDir& d) {
         fs::create_symlink("b", d.file("a"));
         fs::create_symlink("a", d.file("b"));
       },
       "a"},
      {"a file used as a directory", [](const ScratchDir& d) { d.write("file", "kept"); },
       "file/Network.txt"},
      {"a name ending in a slash", [](const ScratchDir&) {}, "Network.txt/"},
      // Written directly, as a plain open would, but without hanging the
      // program until some reader turns up.
      {"a named pipe nobody reads",
       [](const ScratchDir& d) { ASSERT_EQ(::mkfifo(d.file("pipe").c_str(), 0600), 0); }, "pipe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    c.setUp(dir_);
    const std::map<std::string, std::string> before = contents();
    EXPECT_FALSE(ReplacingFile::open(path(c.target)));
    EXPECT_EQ(contents(), before);
  }
  EXPECT_FALSE(ReplacingFile::open(""));
}

TEST_F(ReplacingFileTest, DirectoryThisUserCannotWriteCannotBeOpened) {
  put(file("Network.txt"), "old");
  fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(dir_.path().c_str(), W_OK) == 0) {
    fs::permissions(dir_.path(), fs::perms::owner_all);
    GTEST_SKIP() << "permission bits do not stop this user (root?) from writing";
  }
  const std::map<std::string, std::string> before = contents();
  EXPECT_FALSE(ReplacingFile::open(path("Network.txt")));
  EXPECT_FALSE(ReplacingFile::open(path("new.txt")));
  EXPECT_EQ(contents(), before);
  fs::permissions(dir_.path(), fs::perms::owner_all);
}

TEST_F(ReplacingFileTest, FileThisUserCannotWriteIsNotReplaced) {
  // A writable directory would let the rename through; the file's own bits
  // are what a plain open for writing obeys, and so does this.
  put(file("Network.txt"), "old");
  fs::permissions(file("Network.txt"), fs::perms::owner_read);
  if (::access(file("Network.txt").c_str(), W_OK) == 0) {
    GTEST_SKIP() << "permission bits do not stop this user (root?) from writing";
  }
  const std::map<std::string, std::string> before = contents();
  EXPECT_FALSE(ReplacingFile::open(path("Network.txt")));
  EXPECT_EQ(contents(), before);
}

TEST_F(ReplacingFileTest, AbandonedFileLeavesEverythingAsItWas) {
  for (const bool targetExists : {true, false}) {
    SCOPED_TRACE(targetExists ? "existing target" : "new target");
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    if (targetExists) put(file("Network.txt"), "old");
    const std::map<std::string, std::string> before = contents();
    {
      std::optional<ReplacingFile> out = ReplacingFile::open(path("Network.txt"));
      ASSERT_TRUE(out);
      out->write(patterned(3 * kMiB, 3));  // most of it already in the temporary file
    }
    EXPECT_EQ(contents(), before);
  }
}

TEST_F(ReplacingFileTest, FailedRenameLeavesWhatTookTheTargetsPlace) {
  put(file("Network.txt"), "old");
  std::optional<ReplacingFile> out = ReplacingFile::open(path("Network.txt"));
  ASSERT_TRUE(out);
  out->write(patterned(2 * kMiB, 4));
  // Someone else puts a directory where the file was.
  fs::remove(file("Network.txt"));
  fs::create_directories(file("Network.txt"));
  put(file("Network.txt/inside"), "theirs");
  std::map<std::string, std::string> theirs = contents();
  std::erase_if(theirs, [](const auto& entry) { return entry.first.starts_with(".Network.txt."); });
  ASSERT_EQ(theirs.size(), 2u);

  EXPECT_EQ(out->commit(), CommitStatus::kCannotWrite);
  EXPECT_EQ(contents(), theirs);
}

// Runs `body` in a child process whose files may grow to `limit` bytes only,
// as on a disk that is full from there on.  The child's exit status is what
// `body` returns.
int withFileSizeLimit(std::size_t limit, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit fileSize{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) ::_exit(100);
    ::signal(SIGXFSZ, SIG_IGN);  // then the write fails instead of killing
    ::_exit(body());
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ReplacingFileTest, FullDiskLosesTheCommitAndNothingElse) {
  constexpr int kOpenFailed = 1, kWriteFailed = 2, kCommitFailed = 4;
  const struct {
    std::size_t size;  // written in 4 KiB pieces while files may grow to 1 MiB
    int expected;
  } cases[] = {
      {kMiB + 10, kCommitFailed},                // the last 10 bytes fail in the commit
      {3 * kMiB, kWriteFailed | kCommitFailed},  // the second block fails while writing
  };
  const std::string oldContent = patterned(100, 5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    put(file("Network.txt"), oldContent);
    const std::map<std::string, std::string> before = contents();
    const std::string target = path("Network.txt");
    const int outcome = withFileSizeLimit(kMiB, [&] {
      std::optional<ReplacingFile> out = ReplacingFile::open(target);
      if (!out) return kOpenFailed;
      int result = 0;
      const std::string piece(4096, 'x');
      for (std::size_t written = 0; written < c.size; written += piece.size()) {
        if (!out->write(std::string_view(piece).substr(0, c.size - written)))
          result |= kWriteFailed;
      }
      if (out->commit() != CommitStatus::kOk) result |= kCommitFailed;
      return result;
    });
    EXPECT_EQ(outcome, c.expected);
    EXPECT_EQ(contents(), before);
  }
}

TEST_F(ReplacingFileTest, DevicesAreWrittenDirectly) {
  struct stat info {};
  if (::stat("/dev/full", &info) != 0 || !S_ISCHR(info.st_mode)) GTEST_SKIP() << "no /dev/full";
  fs::create_symlink("/dev/null", file("null"));
  fs::create_symlink("/dev/full", file("full"));
  const std::map<std::string, std::string> before = contents();

  std::optional<ReplacingFile> null = ReplacingFile::open(path("null"));
  ASSERT_TRUE(null);
  EXPECT_TRUE(null->write(patterned(3 * kMiB, 6)));
  EXPECT_EQ(null->commit(), CommitStatus::kOk);

  // /dev/full takes nothing: the loss shows while writing once a block is
  // handed over, and in the commit in any case.
  for (const std::size_t size : {std::size_t{10}, 3 * kMiB}) {
    SCOPED_TRACE(size);
    std::optional<ReplacingFile> full = ReplacingFile::open(path("full"));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->write(patterned(size, 7)), size < kMiB);
    EXPECT_EQ(full->commit(), CommitStatus::kCannotWrite);
  }

  EXPECT_EQ(contents(), before);
  ASSERT_EQ(::stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST_F(ReplacingFileTest, WritingAtAPlaceReplacesWhatWasWrittenThere) {
  // Places in what reached the file, in what is still in the block, and
  // across the two; syncing on the way changes nothing that the file holds.
  const struct {
    std::size_t before;  // bytes written first
    std::size_t offset;
    std::size_t size;
    bool sync;           // syncWritten() before writing at the place
  } cases[] = {
      {100, 0, 10, false},
      {3 * kMiB + 5, 0, 128, true},
      {3 * kMiB + 5, kMiB - 3, 7, false},
      {3 * kMiB + 5, 3 * kMiB - 2, 7, true},
      {2 * kMiB, 2 * kMiB - 1, 1, false},
      {10, 10, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " " + std::to_string(c.offset));
    fs::remove(file("Network.txt"));
    std::optional<ReplacingFile> out = ReplacingFile::open(path("Network.txt"));
    ASSERT_TRUE(out);
    std::string expected = patterned(c.before, 1);
    ASSERT_TRUE(out->write(expected));
    if (c.sync) {
      ASSERT_TRUE(out->syncWritten());
    }
    const std::string patch = patterned(c.size, 2);
    ASSERT_TRUE(out->writeAt(c.offset, patch));
    expected.replace(c.offset, c.size, patch);
    // Writing goes on at the end.
    ASSERT_TRUE(out->write("tail"));
    expected += "tail";
    EXPECT_FALSE(fs::exists(file("Network.txt"))) << "the file showed before the commit";
    ASSERT_EQ(out->commit(), CommitStatus::kOk);
    EXPECT_TRUE(sameBytes(slurp(file("Network.txt")), expected));
    EXPECT_EQ(contents().size(), 1u) << "a temporary file was left behind";
  }
}

TEST_F(ReplacingFileTest, WritingPastWhatWasWrittenLosesTheCommit) {
  put(file("Network.txt"), "old");
  const std::map<std::string, std::string> before = contents();
  const struct {
    std::size_t written;
    std::size_t offset;
    std::size_t size;
  } cases[] = {{10, 11, 0}, {10, 8, 3}, {2 * kMiB, 2 * kMiB, 1}, {0, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.written) + " " + std::to_string(c.offset));
    std::optional<ReplacingFile> out = ReplacingFile::open(path("Network.txt"));
    ASSERT_TRUE(out);
    ASSERT_TRUE(out->write(patterned(c.written, 3)));
    EXPECT_FALSE(out->writeAt(c.offset, patterned(c.size, 4)));
    EXPECT_FALSE(out->write("more"));
    EXPECT_FALSE(out->syncWritten());
    EXPECT_EQ(out->commit(), CommitStatus::kCannotWrite);
    EXPECT_EQ(contents(), before);
  }
}

TEST_F(ReplacingFileTest, MovingHandsOverTheFileAndItsStream) {
  put(file("first.txt"), "old first");
  put(file("second.txt"), "old second");
  std::optional<ReplacingFile> first = ReplacingFile::open(path("first.txt"));
  std::optional<ReplacingFile> second = ReplacingFile::open(path("second.txt"));
  ASSERT_TRUE(first && second);
  std::ostream& stream = first->stream();
  stream << "a";

  ReplacingFile moved = std::move(*first);
  first.reset();  // destroying the moved-from object gives up nothing
  stream << "b";
  moved.write("c");
  second->write("lost");
  *second = std::move(moved);  // gives up the second file
  second->stream() << "d";
  ASSERT_EQ(second->commit(), CommitStatus::kOk);

  EXPECT_EQ(slurp(file("first.txt")), "abcd");
  EXPECT_EQ(slurp(file("second.txt")), "old second");
  EXPECT_EQ(contents().size(), 2u) << "a temporary file was left behind";
}

TEST_F(ReplacingFileTest, NothingReachesTheFileAfterTheCommit) {
  std::optional<ReplacingFile> out = ReplacingFile::open(path("Network.txt"));
  ASSERT_TRUE(out);
  out->write("committed");
  ASSERT_EQ(out->commit(), CommitStatus::kOk);
  const std::map<std::string, std::string> committed = contents();

  EXPECT_FALSE(out->write("more"));
  out->stream() << "more";
  EXPECT_TRUE(out->stream().fail());
  EXPECT_EQ(out->commit(), CommitStatus::kCannotWrite);
  EXPECT_EQ(contents(), committed);
}

TEST_F(ReplacingFileTest, FailedStreamLosesTheCommit) {
  put(file("Network.txt"), "old");
  const std::map<std::string, std::string> before = contents();
  std::optional<ReplacingFile> out = ReplacingFile::open(path("Network.txt"));
  ASSERT_TRUE(out);
  out->stream() << "first half";
  // A writer's own failure: the ostream drops the rest of what it is given.
  out->stream().setstate(std::ios::failbit);
  out->stream() << "second half";
  EXPECT_FALSE(out->write("more"));
  EXPECT_EQ(out->commit(), CommitStatus::kCannotWrite);
  EXPECT_EQ(contents(), before);
}

TEST_F(ReplacingFileTest, LongestNameStillHasRoomForItsTemporaryFile) {
  const std::string name(255, 'n');
  put(file(name), "old");
  std::optional<ReplacingFile> out = ReplacingFile::open(path(name));
  ASSERT_TRUE(out);
  out->write("new");
  ASSERT_EQ(out->commit(), CommitStatus::kOk);
  EXPECT_EQ(slurp(file(name)), "new");
  EXPECT_EQ(contents().size(), 1u);
}

// ---- The writer killed at any moment: the target holds the old content or
// the new one, whole, every time.

using Clock = std::chrono::steady_clock;

// Numbered lines up to `size` bytes; an old and a new text differ everywhere.
std::string numberedLines(const char* words, std::size_t size) {
  std::string text;
  text.reserve(size + 128);
  char line[128];
  for (unsigned long number = 0; text.size() < size; ++number) {
    const int length = std::snprintf(line, sizeof line, "%s %09lu\n", words, number);
    text.append(line, static_cast<std::size_t>(length));
  }
  return text;
}

void tell(int fd, char what) {
  while (::write(fd, &what, 1) < 0 && errno == EINTR) {
  }
}

// The writer process: replaces `target` with `content`, handed over in
// pieces of many sizes through both ways in, and tells `report` 'o' once the
// file is open and 'w' once everything is written.
[[noreturn]] void replaceInPieces(const std::string& target, const std::string& content,
                                  int report) {
  std::optional<ReplacingFile> out = ReplacingFile::open(target);
  if (!out) ::_exit(2);
  tell(report, 'o');
  std::minstd_rand sizes(11);
  bool throughStream = false;
  for (std::size_t at = 0; at < content.size(); throughStream = !throughStream) {
    const std::size_t size = std::min<std::size_t>(1 + sizes() % 65536, content.size() - at);
    const std::string_view piece(content.data() + at, size);
    if (throughStream) {
      out->stream() << piece;
    } else {
      out->write(piece);
    }
    at += size;
  }
  tell(report, 'w');
  ::_exit(out->commit() == CommitStatus::kOk ? 0 : 1);
}

struct WriterRun {
  std::string reports;                      // what the writer told: "", "o" or "ow"
  std::vector<Clock::duration> reportedAt;  // when each report came
  Clock::duration ended{};                  // when the writer was gone
  bool finished = false;                    // it exited by itself
  int exitStatus = -1;
};

// Reads the writer's reports until it is gone (true) or `deadline` passes.
bool readReports(int fd, Clock::time_point start, std::optional<Clock::time_point> deadline,
                 WriterRun& run) {
  for (;;) {
    timespec wait{};
    if (deadline) {
      const auto left =
          std::chrono::duration_cast<std::chrono::nanoseconds>(*deadline - Clock::now());
      if (left.count() <= 0) return false;
      wait.tv_sec = static_cast<time_t>(left.count() / 1'000'000'000);
      wait.tv_nsec = static_cast<long>(left.count() % 1'000'000'000);
    }
    pollfd readable{fd, POLLIN, 0};
    const int ready = ::ppoll(&readable, 1, deadline ? &wait : nullptr, nullptr);
    if (ready <= 0) {
      if (ready < 0 && errno != EINTR) return true;
      continue;
    }
    char report = 0;
    const ssize_t got = ::read(fd, &report, 1);
    if (got == 0 || (got < 0 && errno != EINTR)) return true;
    if (got < 0) continue;
    run.reports += report;
    run.reportedAt.push_back(Clock::now() - start);
  }
}

// Starts a writer and kills it `killAfter` after its start, unless it is
// done by then; with no time given, lets it finish.
WriterRun runWriter(const std::string& target, const std::string& content,
                    std::optional<Clock::duration> killAfter) {
  WriterRun run;
  int reports[2];
  if (::pipe(reports) != 0) {
    ADD_FAILURE() << "no pipe";
    return run;
  }
  const Clock::time_point start = Clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(reports[0]);
    replaceInPieces(target, content, reports[1]);
  }
  ::close(reports[1]);
  if (child < 0) {
    ::close(reports[0]);
    ADD_FAILURE() << "no fork";
    return run;
  }
  std::optional<Clock::time_point> deadline;
  if (killAfter) deadline = start + *killAfter;
  if (!readReports(reports[0], start, deadline, run)) {
    ::kill(child, SIGKILL);
    readReports(reports[0], start, std::nullopt, run);  // what it told before it died
  }
  ::close(reports[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  run.ended = Clock::now() - start;
  run.finished = WIFEXITED(status);
  run.exitStatus = run.finished ? WEXITSTATUS(status) : -1;
  return run;
}

// Whether the file at `path` holds exactly `expected`.  Reads a block at a
// time into `block`: checking a large file many times then costs no fresh
// memory each time.
bool fileHolds(const fs::path& path, const std::string& expected, std::vector<char>& block) {
  std::error_code error;
  if (fs::file_size(path, error) != expected.size() || error) return false;
  std::ifstream in(path, std::ios::binary);
  for (std::size_t at = 0; at < expected.size();) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0 || expected.compare(at, got, block.data(), got) != 0) return false;
    at += got;
  }
  return true;
}

// Kills writers, checks what each one left and puts the old content back.
class KilledWriters {
 public:
  KilledWriters(const ScratchDir& dir, const std::string& oldContent, const std::string& newContent)
      : dir_(dir), oldContent_(oldContent), newContent_(newContent) {
    put(dir_.file("old content"), oldContent_);
    putOldContentBack();
  }

  fs::path target() const { return dir_.file("Network.txt"); }

  // A second name of one unchanging file: a writer replaces the name and
  // never touches the file, and linking is cheaper than writing it again.
  void putOldContentBack() const {
    fs::create_hard_link(dir_.file("old content"), dir_.file("old content, linked"));
    fs::rename(dir_.file("old content, linked"), target());
  }

  WriterRun killAfter(Clock::duration delay) {
    const WriterRun run = runWriter(target().string(), newContent_, delay);
    const auto millis =
        std::chrono::duration_cast<std::chrono::microseconds>(delay).count() / 1000.0;
    SCOPED_TRACE("writer killed after " + std::to_string(millis) + " ms, having told \"" +
                 run.reports + "\"");
    const bool isOld = fileHolds(target(), oldContent_, block_);
    const bool isNew = !isOld && fileHolds(target(), newContent_, block_);
    EXPECT_TRUE(isOld || isNew) << "the target holds neither content: "
                                << sameBytes(slurp(target()), oldContent_).message();
    if (run.reports != "ow") {
      EXPECT_TRUE(isOld) << "new content before all of it was written";
    }
    if (run.finished) {
      EXPECT_TRUE(run.exitStatus == 0 && isNew) << "exit status " << run.exitStatus;
    }

    // A killed writer leaves its temporary file; nobody else does.
    const std::vector<fs::path> temporaries = temporariesOf(dir_.path(), "Network.txt");
    EXPECT_LE(temporaries.size(), run.finished ? 0u : 1u);
    for (const fs::path& temporary : temporaries) fs::remove(temporary);
    temporariesRemoved_ += temporaries.size();

    tally(run, isNew);
    if (isNew) putOldContentBack();
    return run;
  }

  bool sawOld() const { return sawOld_ > 0; }
  bool sawNew() const { return sawNew_ > 0; }
  bool killedWhileWriting() const { return whileWriting_ > 0; }

  void report(std::ostream& out) const {
    out << "[  KILLED  ] " << sawOld_ + sawNew_ << " writers: " << sawOld_
        << " left the old content, " << sawNew_ << " the new; killed before the file was open "
        << beforeOpen_ << ", while writing " << whileWriting_ << ", while committing "
        << whileCommitting_ << "; finished first " << finished_ << "; temporary files left behind "
        << temporariesRemoved_ << "\n";
  }

 private:
  void tally(const WriterRun& run, bool isNew) {
    ++(isNew ? sawNew_ : sawOld_);
    if (run.finished) {
      ++finished_;
    } else if (run.reports.empty()) {
      ++beforeOpen_;
    } else if (run.reports == "o") {
      ++whileWriting_;
    } else {
      ++whileCommitting_;
    }
  }

  const ScratchDir& dir_;
  const std::string& oldContent_;
  const std::string& newContent_;
  std::vector<char> block_ = std::vector<char>(kMiB);
  int sawOld_ = 0, sawNew_ = 0;
  int beforeOpen_ = 0, whileWriting_ = 0, whileCommitting_ = 0, finished_ = 0;
  std::size_t temporariesRemoved_ = 0;
};

TEST(ReplacingFileCrash, KilledWriterLeavesTheOldContentOrTheNew) {
  const ScratchDir dir;
  const std::string oldContent = numberedLines("an old line, number", 4 * kMiB);
  const std::string newContent =
      numberedLines("the new line that takes its place, number", 48 * kMiB);
  KilledWriters writers(dir, oldContent, newContent);

  // How long a writer left alone takes, and when it has written everything:
  // the slowest of a few, as other work on the machine comes and goes.
  Clock::duration opened{}, written{}, done{};
  for (int i = 0; i < 3; ++i) {
    const WriterRun alone = runWriter(writers.target().string(), newContent, std::nullopt);
    ASSERT_EQ(alone.exitStatus, 0);
    ASSERT_EQ(alone.reports, "ow");
    ASSERT_TRUE(sameBytes(slurp(writers.target()), newContent));
    writers.putOldContentBack();
    opened = std::max(opened, alone.reportedAt[0]);
    written = std::max(written, alone.reportedAt[1]);
    done = std::max(done, alone.ended);
  }

  // Kill times spread evenly from the start to past the normal end.
  constexpr int kRuns = 40;
  for (int i = 0; i < kRuns; ++i) writers.killAfter(done * 5 / 4 * i / (kRuns - 1));

  // A busy machine shifts the moments; look for the writing by halving the
  // interval around it, and for the end by waiting longer.
  Clock::duration early{}, late = done * 2, delay = (opened + written) / 2;
  for (int i = 0; i < 20 && !writers.killedWhileWriting(); ++i, delay = (early + late) / 2) {
    const WriterRun run = writers.killAfter(delay);
    (run.reports.empty() ? early : late) = delay;
  }
  for (int i = 1; i <= 8 && !writers.sawNew(); ++i) writers.killAfter(done * (1 << i));

  const auto ms = [](Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
  };
  std::cout << "[  KILLED  ] writers left alone had the file open after " << ms(opened)
            << " ms, everything written after " << ms(written) << " ms and was done after "
            << ms(done) << " ms\n";
  writers.report(std::cout);
  EXPECT_TRUE(writers.sawOld());
  EXPECT_TRUE(writers.sawNew());
  EXPECT_TRUE(writers.killedWhileWriting());
}

}  // namespace
}  // namespace pairnet
