/*
 * Saves a network store as named sections, views it back in place, and tells whether a compiled
 * file still matches its sources. saveStoreSections and viewStore are counterparts and must agree
 * on names and contents. Freshness is judged first by what stat tells, and the content is hashed
 * when that leaves the question open. The record of the counts side file puts a state in front of
 * the same fingerprint.
 */
#include "netfile/compiled_network.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <vector>

#include "netfile/checksums.h"

namespace pairnet {
namespace {

// Joins both parts into one number, so that times compare with a single test: 2 s and 5 ns give
// 2000000005.
std::int64_t nanoseconds(const struct timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// contentHash stays 0 here; fullFingerprint fills it in.
SourceFingerprint fingerprintOf(const struct stat& info) {
  SourceFingerprint f;
  f.size = static_cast<std::uint64_t>(info.st_size);
  f.mtimeNs = nanoseconds(info.st_mtim);
  f.ctimeNs = nanoseconds(info.st_ctim);
  f.device = static_cast<std::uint64_t>(info.st_dev);
  f.inode = static_cast<std::uint64_t>(info.st_ino);
  return f;
}

// Reads from the descriptor's current position, so it must stand at the start. Short reads do no
// harm, as ContentHash gives the same value however the bytes are cut.
std::optional<std::uint64_t> hashOfFile(int fd) {
  ContentHash hash;
  std::vector<std::byte> block(1 << 20);
  for (;;) {
    const ssize_t got = ::read(fd, block.data(), block.size());
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    hash.add(std::span<const std::byte>(block.data(), static_cast<std::size_t>(got)));
  }
  return hash.value();
}

}  // namespace

void saveStoreSections(const NetworkStore& store, SectionSink& sink) {
  const CompactNetwork& net = store.network();
  net.texts.saveSections(sink);
  sink.add("nodes", net.nodes);
  sink.add("links", net.links);
  sink.add("families", net.families);
  store.index().saveSections(sink);
  // Two words: whether scores can carry over (0 or 1), the word nodes.
  sink.addValues("store.flags", {store.scoresCanCarryOver() ? 1u : 0u, store.wordCount()});
  PairWeights::saveSections(store.pairWeights(), sink);
}

std::shared_ptr<const NetworkStore> viewStore(const CompiledFile& file, std::shared_ptr<const void> keepAlive,
                                              ElementCheck check) {
  std::optional<TextTable> texts = TextTable::viewSections(file);
  if (!texts) return nullptr;
  auto net = std::make_unique<CompactNetwork>();
  net->texts = std::move(*texts);
  if (!file.view("nodes", net->nodes) || !file.view("links", net->links) || !file.view("families", net->families)) {
    return nullptr;
  }
  const auto flags = file.array<std::uint64_t>("store.flags");
  // The flag must be 0 or 1, and there cannot be more word nodes than nodes. This bound holds for
  // the word count even when the exact count below is skipped.
  if (!flags || flags->size() != 2 || (*flags)[0] > 1 || (*flags)[1] > net->nodes.size()) return nullptr;
  NetworkStore::Compiled compiled;
  // The index is viewed against *net, so the texts and the three arrays must be in place before
  // this.
  compiled.index = NetworkIndex::viewSections(file, *net, check);
  if (!compiled.index) return nullptr;
  compiled.carriesOver = (*flags)[0] == 1;
  compiled.words = (*flags)[1];
  // An empty outer optional refuses the file; the inner one is passed on to the store, empty or
  // not.
  std::optional<std::optional<PairWeights>> weights = PairWeights::viewSections(file, net->nodes.size(), check);
  if (!weights) return nullptr;
  compiled.pairWeights = std::move(*weights);
  // Counting reads through the nodes, so it is left to the whole check.
  if (check == ElementCheck::kWhole) {
    std::size_t words = 0;
    for (const NodeRecord& node : net->nodes) words += node.kind == kWord;
    if (words != compiled.words) return nullptr;
  }
  compiled.keepAlive = std::move(keepAlive);
  // Moving net hands over the pointer; the network that the index was viewed against keeps its
  // address.
  return std::make_shared<const NetworkStore>(std::move(net), std::move(compiled));
}

std::optional<SourceFingerprint> statFingerprint(const std::filesystem::path& networkFile) {
  struct stat info {};
  if (::stat(networkFile.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return fingerprintOf(info);
}

std::optional<SourceFingerprint> fullFingerprint(const std::filesystem::path& networkFile) {
  const int fd = ::open(networkFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat before {};
  struct stat after {};
  std::optional<std::uint64_t> hash;
  // Both fstat calls and the hash use one descriptor, so they concern the same file even if the
  // path is replaced meanwhile.
  if (::fstat(fd, &before) == 0 && S_ISREG(before.st_mode)) hash = hashOfFile(fd);
  const bool same = hash && ::fstat(fd, &after) == 0 && nanoseconds(after.st_mtim) == nanoseconds(before.st_mtim) &&
                    after.st_size == before.st_size && nanoseconds(after.st_ctim) == nanoseconds(before.st_ctim);
  ::close(fd);
  // A file written while it was read has no one fingerprint.
  if (!same) return std::nullopt;
  SourceFingerprint f = fingerprintOf(before);
  f.contentHash = *hash;
  return f;
}

Freshness freshness(const SourceFingerprint& recorded, const std::filesystem::path& networkFile) {
  const std::optional<SourceFingerprint> now = statFingerprint(networkFile);
  // A file that is gone is stale, and so is one with a new modification time, even if its content
  // is the same.
  if (!now || now->size != recorded.size || now->mtimeNs != recorded.mtimeNs) return Freshness::kStale;
  if (now->ctimeNs == recorded.ctimeNs && now->device == recorded.device && now->inode == recorded.inode) {
    return Freshness::kFresh;
  }
  // Reached, for instance, by a copy that kept its modification time but has another inode. If the
  // content cannot be hashed, the answer is stale.
  const std::optional<SourceFingerprint> full = fullFingerprint(networkFile);
  return full && full->contentHash == recorded.contentHash ? Freshness::kFresh : Freshness::kStale;
}

void saveCountsSource(const CountsSource& counts, SectionSink& sink) {
  sink.add("counts.source", std::span<const CountsSource>(&counts, 1));
}

std::optional<CountsSource> viewCountsSource(const SectionSource& source) {
  const auto counts = source.array<CountsSource>("counts.source");
  // The state comes from the file, so values above kUnreadable are refused before it is used as a
  // State.
  if (!counts || counts->size() != 1 || (*counts)[0].state > CountsSource::kUnreadable) return std::nullopt;
  return (*counts)[0];
}

std::optional<CountsSource> countsSourceOf(const std::filesystem::path& sideFile, bool readable) {
  CountsSource counts;
  std::error_code error;
  if (!std::filesystem::exists(sideFile, error)) return counts;
  counts.state = readable ? CountsSource::kCounted : CountsSource::kUnreadable;
  // A side file that cannot be read has no content hash: only its
  // unchanged place and times keep the record fresh.
  std::optional<SourceFingerprint> file = fullFingerprint(sideFile);
  if (!file && !readable) file = statFingerprint(sideFile);
  // Also reached when the side file was readable but could not be hashed: no record is made then.
  if (!file) return std::nullopt;
  counts.file = *file;
  return counts;
}

Freshness countsFreshness(const CountsSource& recorded, const std::filesystem::path& sideFile) {
  std::error_code error;
  const bool exists = std::filesystem::exists(sideFile, error);
  // A lookup that ends in an error does not prove that the file is absent, so it counts as stale.
  if (recorded.state == CountsSource::kNone) return exists || error ? Freshness::kStale : Freshness::kFresh;
  return exists ? freshness(recorded.file, sideFile) : Freshness::kStale;
}

}  // namespace pairnet
