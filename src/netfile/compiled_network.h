// The network store's part of a compiled network file: the records on text
// ids ("nodes", "links", "families"), the text table ("texts.*"), the
// activation indexes ("index.*", "links.*", "families.*"), whether scores
// can carry over ("store.flags") and the pair weights that let ratings count
// ("tally.*"): everything word correction reads, so that
// a store viewed from the file answers exactly as the store built from the
// network file it came from.
//
// And the fingerprints that tie a compiled file to its network file and to
// the word counts side file beside it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "netfile/compiled_file.h"
#include "netfile/network_store.h"

namespace pairnet {

void saveStoreSections(const NetworkStore& store, SectionSink& sink);

// A store viewing the sections of `file`, which `keepAlive` keeps mapped;
// null when a section is missing or does not fit the others (`check`: how
// far, see ElementCheck).
std::shared_ptr<const NetworkStore> viewStore(const CompiledFile& file, std::shared_ptr<const void> keepAlive,
                                              ElementCheck check = ElementCheck::kWhole);

// The network file's size, times and place on disk (no content hash).
std::optional<SourceFingerprint> statFingerprint(const std::filesystem::path& networkFile);
// The same with the content hash, read from the whole file.
std::optional<SourceFingerprint> fullFingerprint(const std::filesystem::path& networkFile);

enum class Freshness {
  kFresh,  // built from exactly this file
  kStale,  // the file has changed since
};
// Whether `recorded` is the fingerprint of `networkFile` now.  Size and
// modification time must match.  When the change time, device and inode
// match too, the file has not been written since (writing a file always
// sets its change time, which no user can set back); otherwise (a copy, a
// restored time stamp) the content hash decides, read from the whole file.
Freshness freshness(const SourceFingerprint& recorded, const std::filesystem::path& networkFile);

// What a compiled file was built with of the word counts side file beside
// its network file (section "counts.source"): none, the counts (whose
// prior the file then holds), or a side file that could not be read (the
// file then holds no prior, and the side file is read again on each open
// to tell why, as long as it stays that same file).
struct CountsSource {
  enum State : std::uint64_t { kNone = 0, kCounted = 1, kUnreadable = 2 };
  std::uint64_t state = kNone;
  SourceFingerprint file;  // zero for kNone
};
static_assert(sizeof(CountsSource) == 56);

void saveCountsSource(const CountsSource& counts, SectionSink& sink);
std::optional<CountsSource> viewCountsSource(const SectionSource& source);

// The side file `sideFile` as it is now, for a compiled file to record.
// Nothing when it changed while its content was hashed.
std::optional<CountsSource> countsSourceOf(const std::filesystem::path& sideFile, bool readable);

// Whether `recorded` still describes `sideFile`: no file then and now, or
// the same file as freshness() decides.
Freshness countsFreshness(const CountsSource& recorded, const std::filesystem::path& sideFile);

}  // namespace pairnet
