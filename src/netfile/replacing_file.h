// Writing a file so that whoever reads it later finds either the old content
// or the whole new one, never a mix or a truncated file, even when the writer
// is killed or the disk fills up half way.
//
// The bytes go to a hidden temporary file beside the target; commit() makes
// them durable and renames that file over the target in one step.  Until
// then the target is untouched, and a ReplacingFile dropped without a
// successful commit() removes its temporary file again.
//
// Which file is replaced: the target name is followed through symbolic links
// (a chain of them, relative link contents taken from the link's directory)
// to the file it finally names, and that file is replaced; the links stay
// links.  A link that points nowhere gets the file created where it points.
//
// The new file has the replaced file's permission bits (and its owner and
// group, where this user may set them); a file that did not exist gets what
// a plain create would give it: 0666 less the umask, with the directory's
// default ACL applied.  Other hard links to the replaced file keep the old
// content: a rename gives the name a new file, it cannot rewrite the old one.
//
// A target that exists but is not a regular file - a character device such
// as /dev/null or /dev/full, a named pipe - cannot be replaced: renaming over
// it would throw the device away and leave a plain file in its place.  Such a
// target is written directly, like a plain open for writing would, and
// nothing can be taken back there; a named pipe that nobody reads counts as
// a target that cannot be opened, rather than one to wait for.  A directory
// is never a target.
//
// Nothing here throws for a failure the file system can cause; those are the
// results below.  Not thread-safe: one thread at a time writes one
// ReplacingFile (syncWritten()'s own thread only waits for the disk).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace pairnet {

enum class CommitStatus {
  kOk,          // the target now holds everything written, durably
  kCannotWrite  // something was lost; a replaceable target still holds its old content
};

class ReplacingFile {
 public:
  // Prepares to replace `target` (see above).  Nothing when it cannot be
  // opened: a file this user may not write (its protection is kept, as a
  // plain open for writing would keep it), a directory in its place, a directory that does not exist or
  // that this user may not create files in, a loop of links, an empty name.
  static std::optional<ReplacingFile> open(std::string_view target);

  // Abandons the file unless it was committed: the temporary file is removed
  // and the target keeps what it held.
  ~ReplacingFile();

  // Moving hands over the file and the stream() object itself, so a
  // reference to stream() taken before the move stays good.  A moved-from
  // ReplacingFile may only be destroyed or assigned to.
  ReplacingFile(ReplacingFile&& other) noexcept;
  ReplacingFile& operator=(ReplacingFile&& other) noexcept;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Appends `bytes`, collecting them in large blocks before they reach the
  // file.  False once anything written has been lost (the disk is full,
  // say); everything after that is dropped and commit() reports it.
  bool write(std::string_view bytes);

  // The same file as a std::ostream, for writers built on one; it shares the
  // block buffer with write(), so the two can be mixed.  Flushing it does not
  // make the bytes visible in a replaced target: only commit() does.  A
  // stream left in a failed state counts as lost output, since an ostream
  // drops everything written to it after a failure.
  std::ostream& stream();

  // Puts `bytes` over what was written at `offset` before (a header whose
  // contents are known only once the rest is written, say), after handing
  // on everything buffered.  False, and the file counts as lost, when
  // `offset` plus the bytes reach past what was written or the file cannot
  // be written at a place (a pipe written directly).
  bool writeAt(std::uint64_t offset, std::string_view bytes);

  // Writes out what is buffered, makes it durable, closes the file and puts
  // it in the target's place.  kCannotWrite when any of that failed, when
  // anything written earlier was lost, or when the file was committed
  // before; the temporary file is then removed.  Nothing written after
  // commit() reaches any file.
  CommitStatus commit();

  // Starts making what was written so far durable, on a thread of its own
  // that waits for the disk while writing goes on, so that commit(), which
  // makes everything durable, has only what came after left to wait for.
  // commit() waits for it, and counts it as lost when it failed.  False,
  // and the file counts as lost, when what was buffered could not be
  // handed on or an earlier such sync failed.
  bool syncWritten();

 private:
  class Impl;
  explicit ReplacingFile(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

// ReplacingFile::open(target), except that a target that is one of
// `inputs` under another name (a symbolic or hard link to the same regular
// file) cannot be opened: replacing it would lose that input.
std::optional<ReplacingFile> openUnlessInput(const char* target, std::initializer_list<const char*> inputs);

}  // namespace pairnet
