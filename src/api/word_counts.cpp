// pairnet::WordCounts over the engine's table and its side file.
#include "pairnet/word_counts.h"

#include <fstream>
#include <optional>
#include <utility>

#include "netfile/files.h"
#include "netfile/replacing_file.h"
#include "netfile/word_counts_file.h"
#include "network/messages.h"

namespace pairnet {
namespace {

using Reader = std::optional<CountsFault> (*)(std::istream&, WordCountsTable&);

// Refuses an empty word and one with a space, tab or line break in it: "new york" fails,
// "new-york" passes. Only these four ASCII characters are looked for, so a UTF-8 no-break space
// passes.
bool fitsNetworkWord(std::string_view word) {
  return !word.empty() && word.find_first_of(" \t\r\n") == std::string_view::npos;
}

// The table `reader` reads from `in`; empty when it finds a fault or the
// input cannot be read, and `status` says why.
std::shared_ptr<const WordCountsTable> readTable(Reader reader, std::istream& in, const std::string& name,
                                                 Status* status) {
  auto table = std::make_shared<WordCountsTable>();
  // The reader returns only faults in the content; a failing stream is asked about separately
  // below, and a fault takes precedence over it.
  const std::optional<CountsFault> fault = reader(in, *table);
  Status outcome;
  if (fault) {
    outcome = Status::error(Status::Code::kDamaged, name + std::string(msg::kStatusDamagedAtLine) +
                                                        std::to_string(fault->line) +
                                                        std::string(msg::kDamagedAfterLine) + "expected " +
                                                        fault->expected);
  } else if (in.bad()) {
    // Only bad() counts as a failed read: reaching the end of the input may set eofbit and
    // failbit, which is normal here.
    outcome = Status::error(Status::Code::kCannotOpen, name + std::string(msg::kStatusCannotRead));
  }
  // The reader may have added words before it stopped, so they are dropped: a caller gets the
  // whole table or an empty one, not a part.
  if (!outcome) *table = WordCountsTable{};
  if (status) *status = outcome;
  return table;
}

std::shared_ptr<const WordCountsTable> loadTable(Reader reader, const std::filesystem::path& file, Status* status) {
  std::ifstream in;
  if (!openForReading(file.c_str(), in)) {
    // A caller that passes no status gets the same empty table as for a file without counts and
    // cannot tell the two apart.
    if (status) {
      *status = Status::error(Status::Code::kCannotOpen, file.string() + std::string(msg::kStatusCannotOpenForReading));
    }
    return std::make_shared<const WordCountsTable>();
  }
  return readTable(reader, in, file.string(), status);
}

}  // namespace

// The table pointer must not be null in any constructor, since empty(), size(), total() and
// count() dereference it unchecked.
WordCounts::WordCounts() : table_(std::make_shared<const WordCountsTable>()) {}

WordCounts::WordCounts(std::shared_ptr<const WordCountsTable> table) : table_(std::move(table)) {}

WordCounts::WordCounts(const std::vector<std::pair<std::string, std::uint64_t>>& counts) {
  std::vector<CountedWord> words;
  words.reserve(counts.size());
  for (const auto& [word, count] : counts) {
    // Unfit words are skipped without a report, so size() can be less than the number of pairs
    // given.
    if (fitsNetworkWord(word)) words.push_back({word, count});
  }
  table_ = std::make_shared<const WordCountsTable>(tableOf(std::move(words)));
}

std::filesystem::path WordCounts::sideFileOf(const std::filesystem::path& network) {
  std::filesystem::path side = network;
  // Appends to the file name itself, with no separator and the extension kept: "net.txt" becomes
  // "net.txt" followed by the suffix.
  side += std::string(kWordCountsSuffix);
  return side;
}

WordCounts WordCounts::load(const std::filesystem::path& file, Status* status) {
  return WordCounts(loadTable(readWordCounts, file, status));
}

WordCounts WordCounts::read(std::istream& in, Status* status) {
  return WordCounts(readTable(readWordCounts, in, std::string(msg::kStatusStream), status));
}

WordCounts WordCounts::loadFrequencies(const std::filesystem::path& file, Status* status) {
  return WordCounts(loadTable(readFrequencyList, file, status));
}

WordCounts WordCounts::readFrequencies(std::istream& in, Status* status) {
  return WordCounts(readTable(readFrequencyList, in, std::string(msg::kStatusStream), status));
}

Status WordCounts::save(const std::filesystem::path& file) const {
  std::optional<ReplacingFile> out = ReplacingFile::open(file.native());
  if (!out) {
    return Status::error(Status::Code::kCannotOpen, file.string() + std::string(msg::kStatusCannotOpenForWriting));
  }
  writeWordCounts(out->stream(), *table_);
  // The stream is not checked after the writing, so the result of commit() alone decides whether
  // the save is reported as done.
  if (out->commit() != CommitStatus::kOk) {
    return Status::error(Status::Code::kCannotWrite, file.string() + std::string(msg::kStatusCannotWrite));
  }
  return Status::ok();
}

Status WordCounts::write(std::ostream& out) const {
  writeWordCounts(out, *table_);
  // Flushed before the test, because bytes still in the buffer could fail to go out after success
  // was returned. A stream that had already failed on entry is reported as an error too.
  out.flush();
  if (!out) {
    return Status::error(Status::Code::kCannotWrite, std::string(msg::kStatusStream) + std::string(msg::kStatusCannotWrite));
  }
  return Status::ok();
}

bool WordCounts::empty() const { return table_->words.empty(); }
std::size_t WordCounts::size() const { return table_->words.size(); }
std::uint64_t WordCounts::total() const { return table_->total; }
std::uint64_t WordCounts::count(std::string_view word) const { return table_->countOf(word); }

}  // namespace pairnet
