// pairnet::Network: a learnt network of letters, letter pairs and words.
//
// A Network is built once, by learning a training text or by loading a
// network file, and never changes afterwards.  Copies are cheap and share the
// same records.  Every const member may be called from any number of threads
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

 private:
  Network(std::shared_ptr<const NetworkStore> store, std::size_t leftOut);

  std::shared_ptr<const NetworkStore> store_;
  std::size_t leftOut_ = 0;
};

}  // namespace pairnet
