// Arbitrary bytes as a compiled network file.
//
// The reader must accept them or name what is wrong, never crash and never
// look past the bytes it is given.  A file it accepts has sections that lie
// within the bytes, and the stores and indexes that view them either refuse
// them or get arrays whose bounds hold together; whatever is viewed is then
// read from end to end, so that AddressSanitizer sees any range that leaves
// the file.  (What a section's elements say is vouched for by its checksum,
// which only this program's writer produces: a file that forges every
// checksum over nonsense is outside what the reader promises.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz_check.h"
#include "netfile/compiled_file.h"
#include "netfile/compiled_network.h"
#include "netfile/pair_weights.h"
#include "suggestion/lexicon_index.h"
#include "suggestion/word_prior.h"

namespace pairnet {
namespace {

void readLexicon(const LexiconIndex& lexicon) {
  std::size_t total = 0;
  for (WordId id = 0; id < lexicon.size(); ++id) {
    total += lexicon.word(id).size() + (lexicon.letterKinds(id) & 1) + (lexicon.twiceKinds(id) & 1) +
             (lexicon.commonPairsOf(id) & 1);
  }
  for (std::size_t length = 0; length <= lexicon.longestWord() + 1; ++length) {
    total += lexicon.wordsOfLength(length).size();
    for (const LetterKinds kinds : lexicon.kindsOfLength(length)) total += kinds & 1;
    for (const TwiceKinds twice : lexicon.twiceOfLength(length)) total += twice & 1;
  }
  for (const LetterKinds kinds : lexicon.placeKinds()) total += kinds & 1;
  for (const TwiceKinds twice : lexicon.placeTwice()) total += twice & 1;
  for (const PairKey pair : lexicon.commonPairs()) total += lexicon.placesOf(pair).size();
  for (std::uint32_t pair = 0; pair < (1u << 16); ++pair) total += lexicon.placesOf(static_cast<PairKey>(pair)).size();
  FUZZ_CHECK(total < (std::size_t{1} << 62));
}

void readPrior(const WordPrior& prior, const LexiconIndex& lexicon) {
  std::uint64_t total = static_cast<std::uint32_t>(prior.unseenCost());
  for (WordId id = 0; id < lexicon.size(); ++id) total += static_cast<std::uint32_t>(prior.cost(id));
  FUZZ_CHECK(total <= (std::uint64_t{lexicon.size()} + 1) * 0xffffffffu);
}

// Every number the counting reads, looked up where the counting looks it up.
void readWeights(const PairWeights& weights, std::size_t nodeCount) {
  std::size_t total = weights.score.size();
  for (std::uint32_t p = 0; p < nodeCount; ++p) {
    total += weights.fromPairs[p] + weights.classOf[p];
    for (const std::uint32_t word : weights.targetsOf(p)) {
      const std::uint16_t c = weights.wordClass[word];
      total += weights.wordAt[word] + weights.firstBucket[c + 1] - weights.firstBucket[c];
    }
  }
  FUZZ_CHECK(total < (std::size_t{1} << 62));
}

void readStore(const NetworkStore& store) {
  const CompactNetwork& net = store.network();
  std::size_t total = 0;
  for (TextId t = 0; t < net.texts.size(); ++t) total += net.text(t).size();
  const NetworkIndex& index = store.index();
  for (std::uint32_t p = 0; p < store.nodeCount(); ++p) {
    total += index.linkEdges().from(p).size() + index.familyEdges().from(p).size();
  }
  FUZZ_CHECK(total < (std::size_t{1} << 62));
  if (const PairWeights* weights = store.pairWeights()) readWeights(*weights, store.nodeCount());
}

}  // namespace
}  // namespace pairnet

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pairnet;
  // A mapping starts on a page; a copy on a page boundary keeps the
  // alignment of the sections as a mapped file has it.
  const std::size_t rounded = (size + 4095) / 4096 * 4096 + 4096;
  std::unique_ptr<std::byte, decltype(&std::free)> copy(static_cast<std::byte*>(std::aligned_alloc(4096, rounded)),
                                                         &std::free);
  if (size > 0) std::memcpy(copy.get(), data, size);
  const std::span<const std::byte> bytes(copy.get(), size);
  CompiledFile::Opened opened = CompiledFile::open(bytes);
  FUZZ_CHECK(opened.file.has_value() == (opened.problem == CompiledProblem::kNone));
  if (!opened.file) return 0;
  for (const char* name : {"nodes", "texts.bytes", "lex.places", "prior.costs", "counts.source", "tally.targets", "report"}) {
    if (const auto section = opened.file->bytes(name)) {
      FUZZ_CHECK(section->data() >= bytes.data() && section->data() + section->size() <= bytes.data() + bytes.size());
    }
  }
  if (const auto store = viewStore(*opened.file, nullptr)) readStore(*store);
  if (const auto lexicon = LexiconIndex::viewSections(*opened.file, nullptr)) {
    readLexicon(*lexicon);
    if (const auto prior = WordPrior::viewSections(*opened.file, *lexicon, nullptr)) readPrior(*prior, *lexicon);
  }
  if (const auto counts = viewCountsSource(*opened.file)) FUZZ_CHECK(counts->state <= CountsSource::kUnreadable);
  return 0;
}
