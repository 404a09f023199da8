// pairnet::Network: a learnt network of letters, letter pairs and words.
//
// A Network is built once, by learning a training text, by loading a network
// file or by opening its compiled form (see OpenOptions), and never changes
// afterwards.  Copies are cheap and share the same records (and the same
// mapping of a compiled file).  Every const member may be called from any number of threads
// at once without external synchronization; the mutable state of word
// correction lives in a Corrector (corrector.h), one per thread or caller.
//
//   pairnet::LoadReport report;
//   pairnet::Network net = pairnet::Network::load("Network.txt", &report);
//   if (!report.status) { std::cerr << report.status.message() << '\n'; }
//
// The network file format is the one the menu program's mode 1 writes
// ("Nodes: N" / text kind, "Links: N" / from weight to, "Family: N end" /
// from to weight); the file is read as white-space-separated tokens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "pairnet/status.h"

namespace pairnet {

class NetworkStore;  // the engine's records and indexes
class LexiconIndex;  // the engine's word and pair index (suggester.h)
class WordPrior;     // the engine's cost of each word's rarity (suggester.h)

// Where a damaged network file went wrong.
struct NetworkDamage {
  std::int64_t line = 0;  // 1-based line of the offending token (or the file's last line)
  std::string expected;   // what the reader expected there, e.g. "expected a number as link weight"
};

// What loading a network file found.  When the file could not be opened,
// status says so and nothing else is set.  A damaged file keeps the records
// read before the fault; status is then kDamaged and damage says where.
struct LoadReport {
  Status status;
  std::optional<std::string> sectionName;  // the file's first token ("Nodes:")
  bool linksReached = false;               // the "Links:" marker and its count were read
  bool familiesReached = false;            // the "Family:" header was read completely
  std::optional<NetworkDamage> damage;
  std::size_t nodes = 0;
  std::size_t links = 0;
  std::size_t families = 0;
  std::size_t words = 0;  // nodes of kind 3
};

// What learning or saving produced: the records a network file carries, and
// how many records of the learnt lists the format cannot carry (an empty
// word from "**" in the training text, texts holding white space) and were
// therefore left out.
struct NetworkCounts {
  std::size_t nodes = 0;
  std::size_t links = 0;
  std::size_t families = 0;
  std::size_t leftOut = 0;
};

// How Network::open uses the compiled form of a network file.
//
// A compiled file holds what correcting and suggesting read, laid out to be
// used in place from a read-only memory mapping, so that opening costs no
// parsing.  It records the network file it was built from (size, times,
// place and a hash of its content) and is used only for exactly that file.
// open() looks for "<network file>.compiled" beside the network file, then
// for the one in the cache folder; when neither is usable (missing, built
// from another state of the file, damaged, of another format version) it
// reads the network file as load() does and writes the compiled file, beside
// the network file when that folder is writable, else in the cache folder.
// The file is replaced only when whole, so processes that build it at once
// leave one whole file.  A compiled file is checked (header, section table
// and every section's checksum) before any of it is used; once a file
// unchanged for a second has passed, the cache folder records it, and later
// opens of that same unchanged file check its header and table only.
//
// The compiled file also holds what the word counts side file beside the
// network file (WordCounts::sideFileOf) gives suggestions, and records that
// file too: a side file added, changed or removed since makes the compiled
// file stale, rebuilt as for a changed network file.  So a network opened
// through its compiled form carries its counts, and Lexicon(network) weighs
// words by them (suggester.h); load(), and open() without the compiled form,
// carry none.
struct OpenOptions {
  // False: read the network file as load() does; no compiled file is read
  // or written.
  bool useCompiled = true;
  // The cache folder; empty: $XDG_CACHE_HOME/pairnet, or ~/.cache/pairnet
  // when XDG_CACHE_HOME is unset or not absolute.
  std::filesystem::path cacheFolder;
};

// What open() found and did, for the caller to tell the user: the library
// itself never prints.
struct CompiledReport {
  enum class Found {
    kNone,          // no compiled file (or not asked for one)
    kUsed,          // the network was opened from `file`
    kStale,         // `file` was built from another state of the network file
    kDamaged,       // `file` is truncated or has changed bytes
    kOtherVersion,  // `file` is of another format version or byte order
  };
  Found found = Found::kNone;
  std::filesystem::path file;  // the file used, or the first found unusable
  std::filesystem::path written;  // the compiled file written, empty when none
  bool cannotWrite = false;  // one was needed but could be written neither beside nor in the cache
  // Whether the file used had all its checksums checked on this open;
  // false when the cache folder records that this very file (same inode,
  // size and times) passed that check before.
  bool checkedWhole = false;
  // Why the word counts side file could not be read (kCannotOpen, or
  // kDamaged with its line); the network then carries no counts.
  Status counts;
};

class Network {
 public:
  // The empty network: no nodes, links or families.  Every word corrected
  // with it gets the answer "^".
  Network();

  // Learns a training text: the character "*" separates words, line ends are
  // not characters (a carriage return before a line feed is dropped).  The
  // result is the network the file that the menu program's mode 1 writes
  // holds: records the format cannot carry are left out (see counts()) and
  // weights are kept to the six significant digits of the file, so learning
  // and correcting gives the same answers as learning, saving, loading and
  // correcting.
  static Network learn(std::string_view trainingText);
  // Reads the training text from `in` line by line until its end.  `onLine`,
  // when given, is called after every line read (for progress displays).
  static Network learn(std::istream& in, const std::function<void()>& onLine = {});

  // Loads a network file.  Never throws for a bad file: `report` (when given)
  // says what was found.  A file that cannot be opened gives the empty
  // network.
  static Network load(const std::filesystem::path& file, LoadReport* report = nullptr);
  static Network load(std::istream& in, LoadReport* report = nullptr);

  // Opens a network file through its compiled form (see OpenOptions): the
  // same network, and the same answers, as load(file) gives.  A network file
  // that cannot be opened or is damaged is reported in `report` exactly as
  // by load(), and no compiled file is written for it.
  static Network open(const std::filesystem::path& file, const OpenOptions& options = {},
                      LoadReport* report = nullptr, CompiledReport* compiled = nullptr);

  // Opens a compiled file itself, whichever network file it came from.
  // Nothing when it cannot be read or is not a whole compiled file of this
  // version; `status` (when given) then says why.
  static std::optional<Network> openCompiled(const std::filesystem::path& compiledFile, Status* status = nullptr);

  // Writes this network's compiled form to `compiledFile`, recording
  // `networkFile` (which must hold this network) as its source, and `loaded`
  // as what opening it reports (when not given: what loading the file that
  // save() writes reports).  Replaced only when whole.
  Status compile(const std::filesystem::path& networkFile, const std::filesystem::path& compiledFile,
                 const LoadReport* loaded = nullptr) const;

  // Where open() looks for the compiled form of `networkFile`.
  static std::filesystem::path compiledBeside(const std::filesystem::path& networkFile);
  static std::filesystem::path compiledInCache(const std::filesystem::path& networkFile,
                                               const OpenOptions& options = {});

  // Writes the network file.  The new file is written beside the old one and
  // renamed into place only when it is whole, so a crash at any moment leaves
  // either the old file or the new one; a symbolic link is followed and the
  // file's permission bits are kept.
  Status save(const std::filesystem::path& file) const;
  // Writes the network file's bytes to `out`; kCannotWrite when the stream
  // fails.
  Status write(std::ostream& out) const;

  // The records of a learnt network, or of a loaded file (leftOut 0).
  NetworkCounts counts() const;
  std::size_t wordCount() const;  // nodes of kind 3

  // Whether `word` is a word of the network (a node of kind 3).
  bool knowsWord(std::string_view word) const;

  // Whether rating a word may leave scores above 3 behind that the ratings
  // of later words see.  Never on a learnt network; a hand-made file with
  // large weights can.  When false, every word's correction is independent
  // of the words before it, so words may be spread over several Correctors
  // (threads) and still get the answers of one Corrector in order.  When
  // true, only one Corrector taking the words in order gives those answers.
  bool scoresCanCarryOver() const;

  // For the engine and the Corrector.
  const NetworkStore& store() const { return *store_; }
  static Network fromStore(std::shared_ptr<const NetworkStore> store, std::size_t leftOut);
  // The word index of a network opened from a compiled file, or built when
  // open() wrote one (null otherwise; a Lexicon then builds its own).
  const std::shared_ptr<const LexiconIndex>& compiledLexicon() const { return lexicon_; }
  // The rarity cost of each word of compiledLexicon(), from the side file's
  // counts; null without counts.
  const std::shared_ptr<const WordPrior>& compiledPrior() const { return prior_; }

 private:
  Network(std::shared_ptr<const NetworkStore> store, std::size_t leftOut);

  std::shared_ptr<const NetworkStore> store_;
  std::size_t leftOut_ = 0;
  std::shared_ptr<const LexiconIndex> lexicon_;
  std::shared_ptr<const WordPrior> prior_;
};

}  // namespace pairnet
