// pairnet::Network through compiled files: where they are, when one is used,
// and writing one.  The store's sections are netfile/compiled_network.h's,
// the lexicon's suggestion/lexicon_sections.cpp's; this file adds what a
// load would have reported ("report"), the word counts side file's prior
// (suggestion/word_prior.h) and the policy of OpenOptions.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "netfile/compiled_network.h"
#include "netfile/mapped_file.h"
#include "netfile/network_store.h"
#include "netfile/replacing_file.h"
#include "netfile/checksums.h"
#include "network/messages.h"
#include "pairnet/network.h"
#include "pairnet/word_counts.h"
#include "suggestion/lexicon_index.h"
#include "suggestion/word_prior.h"

namespace pairnet {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSuffix = ".compiled";

// What load() reported on the network file, which opening the compiled file
// must report again: the flags as bytes 0-2, then the first token.
std::vector<char> reportBytes(const LoadReport& report) {
  // Built as a string: GCC 12 misreads the bounds of an insert into a
  // vector made from a list of three and warns (-Warray-bounds).
  std::string bytes = {static_cast<char>(report.sectionName.has_value()), static_cast<char>(report.linksReached),
                       static_cast<char>(report.familiesReached)};
  if (report.sectionName) bytes += *report.sectionName;
  return std::vector<char>(bytes.begin(), bytes.end());
}

bool readReport(const SectionSource& source, LoadReport& report) {
  const auto bytes = source.array<char>("report");
  if (!bytes || bytes->size() < 3) return false;
  const auto flag = [&](std::size_t i) { return (*bytes)[i] == 1; };
  for (std::size_t i = 0; i < 3; ++i) {
    if ((*bytes)[i] != 0 && (*bytes)[i] != 1) return false;
  }
  report = LoadReport();
  if (flag(0)) report.sectionName = std::string(bytes->begin() + 3, bytes->end());
  report.linksReached = flag(1);
  report.familiesReached = flag(2);
  return true;
}

struct Viewed {
  std::shared_ptr<const NetworkStore> store;
  std::shared_ptr<const LexiconIndex> lexicon;
  std::shared_ptr<const WordPrior> prior;  // null without counts
  LoadReport report;
  SourceFingerprint source;
  CountsSource counts;
};

bool sameFile(const SourceFingerprint& a, const SourceFingerprint& b) {
  return a.size == b.size && a.mtimeNs == b.mtimeNs && a.ctimeNs == b.ctimeNs && a.device == b.device &&
         a.inode == b.inode;
}

// The lexicon of `network`, and the store's index, carry-over bound and pair
// weights that a compiled file holds too, worked out side by side: they read
// the same records and share nothing else, so a second core halves the wait.
std::shared_ptr<const LexiconIndex> indexForCompiling(const Network& network) {
  std::future<void> storeIndexed = std::async(std::launch::async, [&network] {
    network.store().index();
    network.store().scoresCanCarryOver();
    network.store().pairWeights();
  });
  auto lexicon = network.compiledLexicon() ? network.compiledLexicon()
                                           : std::make_shared<const LexiconIndex>(network.store().network());
  storeIndexed.get();
  return lexicon;
}

// The word counts side file of a network file, read for a compiled file.
struct SideCounts {
  CountsSource source;
  std::optional<WordCounts> counts;  // read, and not empty
  std::shared_ptr<const WordPrior> prior;  // made from `counts` for a lexicon; null without counts
  Status status;  // why the side file could not be read
  bool settled = false;  // the side file stayed the same while it was read
};

// The side file beside `networkFile`, read before the lexicon is there, so
// that what the compiled file will hold is known from the start.
SideCounts readSideCounts(const fs::path& networkFile) {
  const fs::path side = WordCounts::sideFileOf(networkFile);
  SideCounts out;
  std::error_code error;
  if (!fs::exists(side, error)) {
    out.settled = !error;
    return out;
  }
  const std::optional<SourceFingerprint> before = statFingerprint(side);
  WordCounts counts = WordCounts::load(side, &out.status);
  const std::optional<CountsSource> source = countsSourceOf(side, static_cast<bool>(out.status));
  out.settled = before && source && source->state != CountsSource::kNone && sameFile(*before, source->file);
  if (source) out.source = *source;
  if (out.status && !counts.empty()) out.counts = std::move(counts);
  return out;
}

void makePrior(SideCounts& counts, const LexiconIndex& lexicon) {
  if (counts.counts) counts.prior = std::make_shared<const WordPrior>(lexicon, counts.counts->table());
}

// The sections after the store's: the lexicon's, the side file's record,
// its prior and the report.
void saveSectionsAfterStore(const LexiconIndex& lexicon, const SideCounts& counts, std::span<const char> reported,
                            SectionSink& sink) {
  lexicon.saveSections(sink);
  saveCountsSource(counts.source, sink);
  if (counts.prior) counts.prior->saveSections(sink);
  sink.add("report", reported);
}

// How many sections saveSectionsAfterStore gives, known before the lexicon
// is: a lexicon gives as many whatever its words, a prior too.
std::size_t sectionsAfterStore(bool withPrior) {
  const LexiconIndex lexicon(std::vector<std::string>{});
  SideCounts counts;
  if (withPrior) counts.prior = std::make_shared<const WordPrior>(lexicon, WordCountsTable{});
  SectionSink sink;
  saveSectionsAfterStore(lexicon, counts, {}, sink);
  return sink.pending().size();
}

CompiledReport::Found foundOf(CompiledProblem problem) {
  return problem == CompiledProblem::kOtherVersion ? CompiledReport::Found::kOtherVersion
                                                   : CompiledReport::Found::kDamaged;
}

fs::path cacheFolder(const OpenOptions& options);

// `file` as an absolute path, or as it is when that cannot be had.
fs::path absoluteOf(const fs::path& file) {
  std::error_code error;
  fs::path absolute = fs::absolute(file, error);
  return error ? file : absolute;
}

// A name for a file in the cache folder that only `absolute` gets: the hash
// of its normal form, in hexadecimal.
std::string pathKey(const fs::path& absolute) {
  const std::string text = absolute.lexically_normal().string();
  ContentHash hash;
  hash.add(std::as_bytes(std::span<const char>(text.data(), text.size())));
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash.value()));
  return hex;
}

// Checking every section's CRC reads the whole file: tens of milliseconds on
// a dictionary, most of a start; so does checking the bounds every element
// of the indexes holds (ElementCheck).  So a file that passed both is
// recorded (its device, inode, size and times, in the cache folder's
// "verified" folder) and later starts check only its header and table while
// it stays that very file.  Any write to a file sets its change time, which no user can
// set back; the time is only as fine as the kernel's clock tick, so only a
// file unchanged for a second is recorded (a write after the record then
// gets a later change time).  Not covered: bytes that change on the disk
// below the file system.
fs::path verifiedRecord(const fs::path& compiledFile, const OpenOptions& options) {
  return cacheFolder(options) / "verified" / pathKey(absoluteOf(compiledFile));
}

bool recordedAsVerified(const fs::path& record, const MappedFile::Identity& identity) {
  std::ifstream in(record, std::ios::binary);
  MappedFile::Identity recorded;
  return in.read(reinterpret_cast<char*>(&recorded), sizeof recorded) && recorded == identity;
}

void recordVerified(const fs::path& record, const MappedFile::Identity& identity) {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t nowNs = static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  if (identity.ctimeNs > nowNs - 1'000'000'000) return;
  std::error_code error;
  fs::create_directories(record.parent_path(), error);
  if (std::optional<ReplacingFile> out = ReplacingFile::open(record.native())) {
    out->write(std::string_view(reinterpret_cast<const char*>(&identity), sizeof identity));
    out->commit();
  }
}

// The compiled file at `path`: nothing when there is none (`found` kNone),
// or what is wrong with it.  `options` null: check the whole file, record
// nothing.
std::optional<Viewed> view(const fs::path& path, CompiledReport::Found& found, const OpenOptions* options,
                           bool& checkedWhole) {
  found = CompiledReport::Found::kNone;
  std::shared_ptr<const MappedFile> mapped = MappedFile::open(path.string());
  if (!mapped) return std::nullopt;
  const fs::path record = options ? verifiedRecord(path, *options) : fs::path();
  checkedWhole = !options || !recordedAsVerified(record, mapped->identity());
  if (checkedWhole) mapped->willReadAll();
  CompiledFile::Opened opened = CompiledFile::open(mapped->bytes(), checkedWhole);
  const ElementCheck check = checkedWhole ? ElementCheck::kWhole : ElementCheck::kLengths;
  if (!opened.file) {
    found = foundOf(opened.problem);
    return std::nullopt;
  }
  Viewed viewed;
  viewed.source = opened.file->source();
  viewed.store = viewStore(*opened.file, mapped, check);
  viewed.lexicon = LexiconIndex::viewSections(*opened.file, mapped, check);
  const std::optional<CountsSource> counts = viewCountsSource(*opened.file);
  // Counts that read as none hold no prior; the file of an empty side file
  // holds none either.
  if (viewed.lexicon && counts && counts->state == CountsSource::kCounted && opened.file->bytes("prior.costs")) {
    viewed.prior = WordPrior::viewSections(*opened.file, *viewed.lexicon, mapped);
    if (!viewed.prior) viewed.lexicon.reset();
  }
  if (!viewed.store || !viewed.lexicon || !counts || !readReport(*opened.file, viewed.report)) {
    found = CompiledReport::Found::kDamaged;
    return std::nullopt;
  }
  viewed.counts = *counts;
  if (options && checkedWhole) recordVerified(record, mapped->identity());
  const NetworkStore& store = *viewed.store;
  viewed.report.nodes = store.networkNodes().size();
  viewed.report.links = store.networkLinks().size();
  viewed.report.families = store.networkFamilies().size();
  viewed.report.words = store.wordCount();
  found = CompiledReport::Found::kUsed;
  return viewed;
}

Status writeCompiled(const Network& network, const LexiconIndex& lexicon, const SideCounts& counts,
                     const LoadReport& report, const SourceFingerprint& source, const fs::path& compiledFile) {
  SectionSink sink;
  saveStoreSections(network.store(), sink);
  const std::vector<char> reported = reportBytes(report);
  saveSectionsAfterStore(lexicon, counts, reported, sink);
  std::optional<ReplacingFile> out = ReplacingFile::open(compiledFile.native());
  if (!out) {
    return Status::error(Status::Code::kCannotOpen, compiledFile.string() + std::string(msg::kStatusCannotOpenForWriting));
  }
  if (!writeCompiledFile(*out, source, sink) || out->commit() != CommitStatus::kOk) {
    return Status::error(Status::Code::kCannotWrite, compiledFile.string() + std::string(msg::kStatusCannotWrite));
  }
  return Status::ok();
}

// The content hash of `networkFile` into `source`, read from the whole
// file; false when it is no longer the file `source` describes.
bool hashUnchanged(const fs::path& networkFile, SourceFingerprint& source) {
  const std::optional<SourceFingerprint> now = fullFingerprint(networkFile);
  if (!now || !sameFile(*now, source)) return false;
  source.contentHash = now->contentHash;
  return true;
}

// What indexWhileWriting gives.
struct Indexed {
  std::shared_ptr<const LexiconIndex> lexicon;
  bool written = false;  // the compiled file was committed
  bool changed = false;  // the network file is no longer the one parsed: nothing may be written
};

// The lexicon of a network just parsed from `networkFile`, and the store's
// index, carry-over bound and pair weights, worked out side by side as
// indexForCompiling does; with `out`, its compiled file is written and
// committed meanwhile.  The store's sections come first in the file and
// make three quarters of it: its thread writes them as soon as they are
// there, while the lexicon, the longer job, is still being built, so that
// copying them to the file and the disk's writing them overlap that work
// instead of following it.  That thread then reads the network file's
// content hash (`source`'s), which only the header written last needs,
// rather than the parse taking it on its way.  `counts` gets its prior.
Indexed indexWhileWriting(const Network& network, const fs::path& networkFile, SideCounts& counts,
                          std::span<const char> reported, SourceFingerprint& source, ReplacingFile* out) {
  const std::size_t after = sectionsAfterStore(counts.counts.has_value());
  std::optional<CompiledFileWriter> writer;
  bool storeWritten = false;
  bool hashed = false;
  std::future<void> storeIndexed = std::async(std::launch::async, [&] {
    network.store().index();
    network.store().scoresCanCarryOver();
    network.store().pairWeights();
    if (out == nullptr) return;
    SectionSink sink;
    saveStoreSections(network.store(), sink);
    writer.emplace(*out, sink.pending().size() + after);
    // The disk's cache is emptied of these sections while the lexicon is
    // still being built, rather than all at once in the commit.
    storeWritten = writer->add(sink) && out->syncWritten();
    hashed = storeWritten && hashUnchanged(networkFile, source);
  });
  Indexed indexed;
  indexed.lexicon = std::make_shared<const LexiconIndex>(network.store().network());
  storeIndexed.get();
  makePrior(counts, *indexed.lexicon);
  if (!counts.settled) return indexed;
  if (!hashed && !hashUnchanged(networkFile, source)) {
    indexed.changed = true;
    return indexed;
  }
  if (!storeWritten) return indexed;
  SectionSink sink;
  saveSectionsAfterStore(*indexed.lexicon, counts, reported, sink);
  indexed.written = writer->add(sink) && writer->finish(source) && out->commit() == CommitStatus::kOk;
  return indexed;
}

fs::path cacheFolder(const OpenOptions& options) {
  if (!options.cacheFolder.empty()) return options.cacheFolder;
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / "pairnet";
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : "") / ".cache" / "pairnet";
}

}  // namespace

fs::path Network::compiledBeside(const fs::path& networkFile) {
  fs::path beside = networkFile;
  beside += kSuffix;
  return beside;
}

fs::path Network::compiledInCache(const fs::path& networkFile, const OpenOptions& options) {
  // One cache file per network file, named after its absolute path.
  const fs::path absolute = absoluteOf(networkFile);
  fs::path name = pathKey(absolute) + "-" + absolute.filename().string();
  name += kSuffix;
  return cacheFolder(options) / name;
}

std::optional<Network> Network::openCompiled(const fs::path& compiledFile, Status* status) {
  CompiledReport::Found found;
  bool checkedWhole = true;
  std::optional<Viewed> viewed = view(compiledFile, found, nullptr, checkedWhole);
  if (!viewed) {
    if (status) {
      *status = found == CompiledReport::Found::kNone
                    ? Status::error(Status::Code::kCannotOpen,
                                    compiledFile.string() + std::string(msg::kStatusCannotOpenForReading))
                    : Status::error(Status::Code::kDamaged, compiledFile.string() +
                                                                std::string(found == CompiledReport::Found::kOtherVersion
                                                                                ? msg::kCompiledOtherVersion
                                                                                : msg::kCompiledDamaged));
    }
    return std::nullopt;
  }
  if (status) *status = Status::ok();
  Network network(std::move(viewed->store), 0);
  network.lexicon_ = std::move(viewed->lexicon);
  network.prior_ = std::move(viewed->prior);
  return network;
}

Status Network::compile(const fs::path& networkFile, const fs::path& compiledFile, const LoadReport* loaded) const {
  const std::optional<SourceFingerprint> source = fullFingerprint(networkFile);
  if (!source) {
    return Status::error(Status::Code::kCannotOpen, networkFile.string() + std::string(msg::kStatusCannotOpenForReading));
  }
  LoadReport written;
  written.sectionName = "Nodes:";  // the first token of msg::kNodesLabel
  written.linksReached = true;
  written.familiesReached = true;
  // A side file that cannot be read is recorded as such (opening tells why);
  // one that changes meanwhile leaves a record that is stale at once.
  SideCounts counts = readSideCounts(networkFile);
  const std::shared_ptr<const LexiconIndex> lexicon = indexForCompiling(*this);
  makePrior(counts, *lexicon);
  return writeCompiled(*this, *lexicon, counts, loaded ? *loaded : written, *source, compiledFile);
}

Network Network::open(const fs::path& file, const OpenOptions& options, LoadReport* report,
                      CompiledReport* compiled) {
  CompiledReport own;
  CompiledReport& what = compiled ? *compiled : own;
  what = CompiledReport();
  if (!options.useCompiled) return load(file, report);

  const fs::path side = WordCounts::sideFileOf(file);
  const fs::path candidates[] = {compiledBeside(file), compiledInCache(file, options)};
  for (const fs::path& candidate : candidates) {
    CompiledReport::Found found;
    bool checkedWhole = true;
    std::optional<Viewed> viewed = view(candidate, found, &options, checkedWhole);
    if (viewed && (freshness(viewed->source, file) == Freshness::kStale ||
                   countsFreshness(viewed->counts, side) == Freshness::kStale)) {
      viewed.reset();
      found = CompiledReport::Found::kStale;
    }
    if (viewed) {
      what.found = CompiledReport::Found::kUsed;
      what.file = candidate;
      what.checkedWhole = checkedWhole;
      if (report) *report = viewed->report;
      // The same side file that could not be read when the file was built:
      // read it again to tell why.
      if (viewed->counts.state == CountsSource::kUnreadable) WordCounts::load(side, &what.counts);
      Network network(std::move(viewed->store), 0);
      network.lexicon_ = std::move(viewed->lexicon);
      network.prior_ = std::move(viewed->prior);
      return network;
    }
    if (found != CompiledReport::Found::kNone && what.found == CompiledReport::Found::kNone) {
      what.found = found;
      what.file = candidate;
    }
  }

  // None usable: read the network file as load() does, and compile what it
  // read, unless the file changed meanwhile.
  std::optional<SourceFingerprint> before = statFingerprint(file);
  LoadReport own_report;
  LoadReport& loaded = report ? *report : own_report;
  Network network = load(file, &loaded);
  const std::optional<SourceFingerprint> after = statFingerprint(file);
  if (!loaded.status || !before || !after || !sameFile(*before, *after)) return network;
  SideCounts counts = readSideCounts(file);
  what.counts = counts.status;
  // The first place that takes the file is written while the indexes are
  // worked out; should writing there fail, the places after it are tried
  // once they are.
  const auto makeFolderOf = [&](const fs::path& candidate) {
    if (candidate != candidates[1]) return;  // the cache's folder may not be there yet
    std::error_code error;
    fs::create_directories(candidate.parent_path(), error);
  };
  std::size_t tried = 0;
  std::optional<ReplacingFile> out;
  for (; counts.settled && !out && tried < std::size(candidates); ++tried) {
    makeFolderOf(candidates[tried]);
    out = ReplacingFile::open(candidates[tried].native());
  }
  const std::vector<char> reported = reportBytes(loaded);
  const Indexed indexed = indexWhileWriting(network, file, counts, reported, *before, out ? &*out : nullptr);
  // Built once for the file and kept for this network's Lexicon.
  network.lexicon_ = indexed.lexicon;
  network.prior_ = counts.prior;
  out.reset();
  if (!counts.settled || indexed.changed) return network;
  if (indexed.written) {
    what.written = candidates[tried - 1];
    return network;
  }
  for (; tried < std::size(candidates); ++tried) {
    const fs::path& candidate = candidates[tried];
    makeFolderOf(candidate);
    if (writeCompiled(network, *network.lexicon_, counts, loaded, *before, candidate)) {
      what.written = candidate;
      return network;
    }
  }
  what.cannotWrite = true;
  return network;
}

}  // namespace pairnet
