// pairnet::WordCounts: how often each word occurs, for ranking suggestions
// by how common a word is as well as by how likely the slip is.
//
// `pairnet learn --words` counts the words of the texts it learns and keeps
// the counts beside the network, in NETWORK.counts (see sideFileOf); a word
// list learnt with `--frequencies FILE` gets FILE's counts there instead.
// The file is UTF-8 text: the line "pairnet word counts 1", then one line
// "word<TAB>count" a word, in byte order.  The network file itself is not
// changed by counts.
//
// WordCounts are built once and never change; copies are cheap and share the
// same table, and any number of threads may read one.  Reading never throws
// for a bad file: the Status names the file and the line at fault.
//
//   pairnet::Status status;
//   pairnet::WordCounts counts = pairnet::WordCounts::load(
//       pairnet::WordCounts::sideFileOf("Network.txt"), &status);
//   pairnet::Suggester suggester(pairnet::Lexicon(network, counts));
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pairnet/status.h"

namespace pairnet {

struct WordCountsTable;  // the engine's table

class WordCounts {
 public:
  // No counts: suggestions rank by the slip alone.
  WordCounts();
  // The counts of the words given; a word named twice has its counts added,
  // and words that are empty or hold a blank, a tab or a line end (which no
  // network word holds) are left out.
  explicit WordCounts(const std::vector<std::pair<std::string, std::uint64_t>>& counts);

  // The side file of the network file `network`: its name with ".counts"
  // added ("Network.txt.counts").
  static std::filesystem::path sideFileOf(const std::filesystem::path& network);

  // Reads a side file.  A file that cannot be opened or is damaged gives no
  // counts, and `status` (when given) says why: kCannotOpen, or kDamaged
  // with the line at fault.
  static WordCounts load(const std::filesystem::path& file, Status* status = nullptr);
  static WordCounts read(std::istream& in, Status* status = nullptr);

  // Reads a frequency list: lines "word count", blanks or tabs between,
  // empty lines allowed, a word named twice counted once with both counts.
  static WordCounts loadFrequencies(const std::filesystem::path& file, Status* status = nullptr);
  static WordCounts readFrequencies(std::istream& in, Status* status = nullptr);

  // Writes the side file; replaced only when whole, as a network file is.
  Status save(const std::filesystem::path& file) const;
  Status write(std::ostream& out) const;

  bool empty() const;
  std::size_t size() const;      // words with a count
  std::uint64_t total() const;   // all counts together
  std::uint64_t count(std::string_view word) const;  // 0 when it has none

  // For the engine.
  const WordCountsTable& table() const { return *table_; }

 private:
  explicit WordCounts(std::shared_ptr<const WordCountsTable> table);

  std::shared_ptr<const WordCountsTable> table_;
};

}  // namespace pairnet
