// The network store's part of a compiled network file: the records on text
// ids ("nodes", "links", "families"), the text table ("texts.*"), the
// activation indexes ("index.*", "links.*", "families.*") and whether scores
// can carry over ("store.flags"): everything word correction reads, so that
// a store viewed from the file answers exactly as the store built from the
// network file it came from.
//
// And the fingerprint that ties a compiled file to its network file.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "netfile/compiled_file.h"
#include "netfile/network_store.h"

namespace pairnet {

void saveStoreSections(const NetworkStore& store, SectionSink& sink);

// A store viewing the sections of `file`, which `keepAlive` keeps mapped;
// null when a section is missing or does not fit the others.
std::shared_ptr<const NetworkStore> viewStore(const CompiledFile& file, std::shared_ptr<const void> keepAlive);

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

}  // namespace pairnet
