// The compiled form of a network: the same answers as the network file it was
// built from, and no use of a compiled file that is damaged, truncated, of
// another version or built from another state of the network file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "netfile/compiled_file.h"
#include "netfile/replacing_file.h"
#include "netfile/network_store.h"
#include "network/compact_network.h"
#include "pairnet/pairnet.h"
#include "support/learnt_network.h"
#include "support/program_run.h"
#include "support/random_network.h"

namespace pairnet {
namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDir;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void writeAll(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Everything a caller can ask of a network, as text: the console text and
// answer of every word corrected in order by one Corrector, the answer of a
// second one that prints nothing (whose ratings count words), the suggestions
// with their confidences (weighed by `wordCounts` when given, else by what the
// network carries), and the counts.
std::string answersOf(const Network& network, const std::vector<std::string>& words,
                      const WordCounts* wordCounts = nullptr) {
  std::ostringstream out;
  const NetworkCounts counts = network.counts();
  out << counts.nodes << ' ' << counts.links << ' ' << counts.families << ' ' << network.wordCount() << ' '
      << network.scoresCanCarryOver() << '\n';
  Corrector corrector(network);
  Corrector quiet(network);
  Suggester suggester{wordCounts ? Lexicon(network, *wordCounts) : Lexicon(network)};
  for (const std::string& word : words) {
    StringSink console;
    const Correction c = corrector.correct(word, &console);
    out << console.text() << '|' << c.answer << ' ' << c.certainty << ' ' << c.newWords << ' '
        << network.knowsWord(word) << '\n';
    const Correction q = quiet.correct(word);
    out << q.answer << ' ' << q.certainty << ' ' << q.newWords << '\n';
    const Suggestions s = suggester.suggest(word, 5);
    out << s.known;
    char confidence[32];
    for (const Suggestion& suggestion : s.words) {
      std::snprintf(confidence, sizeof confidence, "%.17g", suggestion.confidence);
      out << ' ' << suggestion.word << ' ' << confidence;
    }
    out << '\n';
  }
  return out.str();
}

std::string reportOf(const LoadReport& r) {
  std::ostringstream out;
  out << static_cast<bool>(r.status) << ' ' << r.sectionName.value_or("(none)") << ' ' << r.linksReached << r.familiesReached
      << ' ' << r.nodes << ' ' << r.links << ' ' << r.families << ' ' << r.words;
  return out.str();
}

Network networkOf(const testing_support::NetworkLists& lists) {
  return Network::fromStore(
      std::make_shared<const NetworkStore>(compactNetwork(lists.nodes, lists.links, lists.families)), 0);
}

// Words worth asking: every text of the network, and some near misses.
std::vector<std::string> wordsFor(const std::vector<std::string>& texts, std::mt19937& random) {
  std::vector<std::string> words = texts;
  for (std::size_t i = 0; i < texts.size() && i < 40; ++i) {
    std::string w = texts[random() % texts.size()];
    if (!w.empty()) w.erase(random() % w.size(), 1);
    w += "ab"[random() % 2];
    words.push_back(w);
  }
  words.push_back("zzzz");
  return words;
}

OpenOptions inCache(const ScratchDir& dir) {
  OpenOptions options;
  options.cacheFolder = dir.file("cache");
  return options;
}

// Checks that `file` opened through its compiled form, both when the form is
// built and when it is used, answers as loading the file does.
void expectSameAnswers(const ScratchDir& dir, const fs::path& file, const std::vector<std::string>& words,
                       const std::string& what) {
  SCOPED_TRACE(what);
  LoadReport loadedReport;
  const std::string expected = answersOf(Network::load(file, &loadedReport), words);
  fs::remove(Network::compiledBeside(file));
  for (const CompiledReport::Found found : {CompiledReport::Found::kNone, CompiledReport::Found::kUsed}) {
    LoadReport report;
    CompiledReport compiled;
    const Network network = Network::open(file, inCache(dir), &report, &compiled);
    ASSERT_EQ(compiled.found, found);
    EXPECT_EQ(reportOf(report), reportOf(loadedReport));
    EXPECT_EQ(answersOf(network, words), expected);
  }
  // And a compiled file opened by its own name, shared by copies.
  std::optional<Network> opened = Network::openCompiled(Network::compiledBeside(file));
  ASSERT_TRUE(opened);
  const Network copy = *opened;
  opened.reset();
  EXPECT_EQ(answersOf(copy, words), expected);
}

TEST(CompiledNetwork, AnswersAsTheNetworkFileOnLearntNetworks) {
  ScratchDir dir;
  const std::string texts[] = {
      "",
      "cat*car*cart*",
      "the*quick*brown*fox*jumps*over*the*lazy*dog*house*horse*hose*houses*",
      "a*ab*abc*abcd*ba*cab*3ab*",
  };
  std::mt19937 random(17);
  for (const std::string& text : texts) {
    const fs::path file = dir.file("Network.txt");
    ASSERT_TRUE(Network::learn(text).save(file));
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
      if (c == '*') {
        words.push_back(word);
        word.clear();
      } else {
        word += c;
      }
    }
    if (words.empty()) words.push_back("cat");
    expectSameAnswers(dir, file, wordsFor(words, random), text);
  }
}

TEST(CompiledNetwork, AnswersAsTheNetworkFileOnRandomAndHandMadeNetworks) {
  ScratchDir dir;
  std::mt19937 random(20261216);
  for (int round = 0; round < 24; ++round) {
    const auto shape = round % 2 == 0 ? testing_support::NetworkShape::kSorted
                                      : testing_support::NetworkShape::kHandEdited;
    const testing_support::RandomNetwork net = testing_support::randomNetwork(random, shape);
    const fs::path file = dir.file("Network.txt");
    ASSERT_TRUE(networkOf(net.lists).save(file));
    expectSameAnswers(dir, file, wordsFor(net.texts, random), "round " + std::to_string(round));
  }
  // Scores above 3 that carry over from word to word, and a damaged file
  // (whose records up to the fault are used, and which is never compiled).
  const std::string handMade =
      "Nodes: 6\na 1\nb 1\nab 2\nba 2\nab 3\nba 3\n"
      "Links: 2\nab 7.5 ba\nba 9 ab\n"
      "Family: 4 end\nab 3ab 40\n3ab ab 25\nba 3ba 40\n3ba ba 25\n";
  writeAll(dir.file("Hand.txt"), handMade);
  expectSameAnswers(dir, dir.file("Hand.txt"), {"ab", "ba", "abab", "b", "ab"}, "hand-made");
  writeAll(dir.file("Damaged.txt"), "Nodes: 2\na 1\nab x\n");
  LoadReport report;
  CompiledReport compiled;
  Network::open(dir.file("Damaged.txt"), inCache(dir), &report, &compiled);
  EXPECT_FALSE(report.status);
  EXPECT_TRUE(compiled.written.empty());
  EXPECT_FALSE(fs::exists(Network::compiledBeside(dir.file("Damaged.txt"))));
}

struct Damaged {
  CompiledReport::Found found;
  bool rebuilt;
  std::string answers;
};

Damaged openDamaged(const ScratchDir& dir, const fs::path& file, const std::vector<std::string>& words) {
  CompiledReport compiled;
  const Network network = Network::open(file, inCache(dir), nullptr, &compiled);
  return {compiled.found, compiled.written == Network::compiledBeside(file), answersOf(network, words)};
}

// Every changed byte and every truncation of a real compiled file is found
// before the file is used, and the answers stay those of the network file.
TEST(CompiledNetwork, DamageAnywhereIsDetectedAndRebuilt) {
  ScratchDir dir;
  const fs::path file = dir.file("Network.txt");
  const Network learnt = Network::learn("house*horse*hose*mouse*");
  ASSERT_TRUE(learnt.save(file));
  // With counts, so that their section is damaged too.
  const WordCounts counts({{"horse", 40}, {"mouse", 7}});
  ASSERT_TRUE(counts.save(WordCounts::sideFileOf(file)));
  const std::vector<std::string> words = {"house", "hosue", "mose", "horse"};
  const std::string expected = answersOf(Network::load(file), words, &counts);
  ASSERT_NE(expected, answersOf(Network::load(file), words));
  const fs::path compiledFile = Network::compiledBeside(file);
  ASSERT_TRUE(learnt.compile(file, compiledFile));
  const std::string good = readAll(compiledFile);
  ASSERT_GT(good.size(), kHeaderSize);

  // The header and table byte by byte, the rest at a prime stride so that
  // every section and the zeros between them are hit.
  std::vector<std::size_t> places;
  std::uint32_t sections = 0;
  std::memcpy(&sections, good.data() + 24, sizeof sections);
  const std::size_t table = kHeaderSize + sections * kEntrySize;
  for (std::size_t i = 0; i < std::min(table, good.size()); ++i) places.push_back(i);
  for (std::size_t i = table; i < good.size(); i += 997) places.push_back(i);
  // And the first and last byte of every section, however small.
  for (std::uint32_t k = 0; k < sections; ++k) {
    const char* entry = good.data() + kHeaderSize + k * kEntrySize;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    std::memcpy(&offset, entry + 16, sizeof offset);
    std::memcpy(&length, entry + 24, sizeof length);
    if (length == 0) continue;
    places.push_back(offset);
    places.push_back(offset + length - 1);
  }
  ASSERT_GT(places.size(), table);
  places.push_back(good.size() - 1);
  // Every place through the reader; every 16th also through a whole open,
  // rebuild and answers (a rebuild writes and syncs the file: slow).
  const auto rejected = [](const std::string& bytes) {
    return CompiledFile::open(std::as_bytes(std::span<const char>(bytes.data(), bytes.size()))).problem !=
           CompiledProblem::kNone;
  };
  for (std::size_t k = 0; k < places.size(); ++k) {
    const std::size_t place = places[k];
    std::string bad = good;
    bad[place] = static_cast<char>(bad[place] ^ (1 << (place % 8)));
    ASSERT_TRUE(rejected(bad)) << "byte " << place << " changed";
    if (k % 16 != 0 && k + 1 != places.size()) continue;
    writeAll(compiledFile, bad);
    const Damaged d = openDamaged(dir, file, words);
    ASSERT_TRUE(d.found == CompiledReport::Found::kDamaged || d.found == CompiledReport::Found::kOtherVersion)
        << "byte " << place << " changed, found " << static_cast<int>(d.found);
    ASSERT_TRUE(d.rebuilt) << place;
    ASSERT_EQ(d.answers, expected) << place;
  }
  std::vector<std::size_t> lengths = {0, 1, 7, 8, kHeaderSize - 1, kHeaderSize, good.size() - 1};
  for (std::size_t length = kHeaderSize + 1; length < good.size(); length += 4093) lengths.push_back(length);
  for (const std::size_t length : lengths) {
    ASSERT_TRUE(rejected(good.substr(0, length))) << "cut at " << length;
    writeAll(compiledFile, good.substr(0, length));
    const Damaged d = openDamaged(dir, file, words);
    ASSERT_EQ(d.found, CompiledReport::Found::kDamaged) << "cut at " << length;
    ASSERT_TRUE(d.rebuilt) << length;
    ASSERT_EQ(d.answers, expected) << length;
  }
  // After a rebuild the file is whole again and used.
  EXPECT_EQ(openDamaged(dir, file, words).found, CompiledReport::Found::kUsed);
}

// The word counts beside the network file travel in its compiled form: the
// answers weigh them as the side file itself would, and adding, changing,
// damaging or removing the side file makes the compiled file stale.
TEST(CompiledNetwork, CarriesTheCountsOfTheSideFile) {
  ScratchDir dir;
  const fs::path file = dir.file("Network.txt");
  ASSERT_TRUE(Network::learn("with*wit*which*witch*whit*hitch*the*").save(file));
  const fs::path side = WordCounts::sideFileOf(file);
  const std::vector<std::string> words = {"wiht", "whihc", "wtih", "wich", "wit", "hte"};
  const WordCounts towardWith({{"with", 5000}, {"which", 900}, {"the", 9000}});
  const WordCounts towardWit({{"wit", 5000}, {"witch", 900}, {"whit", 300}});
  const std::string none = answersOf(Network::load(file), words);
  // Each step's counts must change some answer, or the step shows nothing.
  ASSERT_NE(answersOf(Network::load(file), words, &towardWith), none);
  ASSERT_NE(answersOf(Network::load(file), words, &towardWit), answersOf(Network::load(file), words, &towardWith));

  struct Step {
    const char* what;
    std::optional<WordCounts> counts;  // written as the side file; none: removed
    std::string damaged;               // else written as the side file
    CompiledReport::Found first;       // what the first open finds
  };
  const Step steps[] = {
      {"no side file", std::nullopt, "", CompiledReport::Found::kNone},
      {"side file added", towardWith, "", CompiledReport::Found::kStale},
      {"side file changed", towardWit, "", CompiledReport::Found::kStale},
      {"side file damaged", std::nullopt, "pairnet word counts 1\nwit\tmany\n", CompiledReport::Found::kStale},
      {"side file mended", towardWith, "", CompiledReport::Found::kStale},
      {"side file removed", std::nullopt, "", CompiledReport::Found::kStale},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.counts) {
      ASSERT_TRUE(step.counts->save(side));
    } else if (!step.damaged.empty()) {
      writeAll(side, step.damaged);
    } else {
      fs::remove(side);
    }
    const std::string expected = step.counts ? answersOf(Network::load(file), words, &*step.counts) : none;
    // Built, then used; the second open reads no side file unless it is
    // damaged (to tell why again).
    for (const CompiledReport::Found found : {step.first, CompiledReport::Found::kUsed}) {
      CompiledReport compiled;
      const Network network = Network::open(file, inCache(dir), nullptr, &compiled);
      EXPECT_EQ(compiled.found, found);
      EXPECT_EQ(compiled.written.empty(), found == CompiledReport::Found::kUsed);
      EXPECT_EQ(answersOf(network, words), expected);
      EXPECT_EQ(network.compiledPrior() != nullptr, step.counts.has_value());
      if (step.damaged.empty()) {
        EXPECT_TRUE(compiled.counts) << compiled.counts.message();
      } else {
        EXPECT_EQ(compiled.counts.code(), Status::Code::kDamaged);
        EXPECT_NE(compiled.counts.message().find("line 2"), std::string::npos) << compiled.counts.message();
      }
    }
  }
  // The compiled file opened by its own name brings the counts it holds.
  ASSERT_TRUE(towardWit.save(side));
  Network::open(file, inCache(dir));
  const std::optional<Network> opened = Network::openCompiled(Network::compiledBeside(file));
  ASSERT_TRUE(opened);
  EXPECT_EQ(answersOf(*opened, words), answersOf(Network::load(file), words, &towardWit));
}

// Sections of random sizes and alignments: around the writer's pieces and
// the file's 1 MiB blocks, empty ones, and names cut at 16 bytes.  Each
// section comes as a way to add it to a sink, with the element type that
// gives it its alignment.
struct alignas(4096) Page {
  std::byte bytes[4096];
};

struct RandomSections {
  std::vector<std::vector<Page>> storage;  // aligned for every element type
  std::vector<std::size_t> sizes;
  std::vector<std::function<void(SectionSink&)>> adders;

  std::string name(std::size_t i) const {
    if (i == 5) return "a name longer than sixteen bytes";
    std::string name = "s";
    name += std::to_string(i);
    return name;
  }
  const std::byte* bytes(std::size_t i) const { return storage[i].data()->bytes; }

  template <typename T>
  std::function<void(SectionSink&)> adder(std::size_t i) const {
    return [this, i](SectionSink& sink) {
      sink.add(name(i), std::span<const T>(reinterpret_cast<const T*>(bytes(i)), sizes[i] / sizeof(T)));
    };
  }
};

void fillRandomSections(std::mt19937& random, RandomSections& out) {
  const std::size_t sizes[] = {0, 1, 63, 64, 4095, (256 << 10) - 1, (256 << 10) + 3, (1 << 20) + 17};
  const std::size_t count = random() % 12;
  out.storage.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t size = random() % 3 == 0 ? random() % (3 << 20) : sizes[random() % std::size(sizes)];
    out.sizes.push_back(size);
    out.storage[i].resize(size / sizeof(Page) + 1);
    std::uint64_t state = random();
    for (Page& page : out.storage[i]) {
      for (std::byte& b : page.bytes) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        b = static_cast<std::byte>(state >> 56);
      }
    }
    switch (random() % 4) {
      case 0: out.adders.push_back(out.adder<std::byte>(i)); break;
      case 1: out.adders.push_back(out.adder<std::uint32_t>(i)); break;
      case 2: out.adders.push_back(out.adder<std::uint64_t>(i)); break;
      default: out.adders.push_back(out.adder<Page>(i));
    }
  }
}

TEST(CompiledFileWriter, WritesSectionsAsTheyComeTheBytesOfTheWholeWrite) {
  ScratchDir dir;
  std::mt19937 random(20261218);
  SourceFingerprint source;
  source.size = 12345;
  source.contentHash = 0x0123456789abcdefull;
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE(round);
    RandomSections sections;
    fillRandomSections(random, sections);
    SectionSink all;
    for (const auto& add : sections.adders) add(all);
    std::optional<ReplacingFile> whole = ReplacingFile::open(dir.file("whole").native());
    ASSERT_TRUE(whole && writeCompiledFile(*whole, source, all));
    ASSERT_EQ(whole->commit(), CommitStatus::kOk);

    // The same sections in runs of random length, a run per add().
    std::optional<ReplacingFile> streamed = ReplacingFile::open(dir.file("streamed").native());
    ASSERT_TRUE(streamed);
    CompiledFileWriter writer(*streamed, sections.adders.size());
    for (std::size_t at = 0; at < sections.adders.size();) {
      const std::size_t run = std::min<std::size_t>(1 + random() % 4, sections.adders.size() - at);
      SectionSink part;
      for (std::size_t i = at; i < at + run; ++i) sections.adders[i](part);
      ASSERT_TRUE(writer.add(part));
      at += run;
    }
    ASSERT_TRUE(writer.finish(source));
    ASSERT_EQ(streamed->commit(), CommitStatus::kOk);

    const std::string bytes = readAll(dir.file("streamed"));
    ASSERT_TRUE(bytes == readAll(dir.file("whole"))) << bytes.size() << " bytes";
    const CompiledFile::Opened opened =
        CompiledFile::open(std::as_bytes(std::span<const char>(bytes.data(), bytes.size())));
    ASSERT_TRUE(opened.file);
    for (std::size_t i = 0; i < sections.adders.size(); ++i) {
      const auto read = opened.file->bytes(sections.name(i).substr(0, kSectionNameSize));
      ASSERT_TRUE(read);
      ASSERT_LE(read->size(), sections.sizes[i]);
      EXPECT_TRUE(std::equal(read->begin(), read->end(), sections.bytes(i)));
    }
  }
}

TEST(CompiledFileWriter, ASectionCountThatDoesNotHoldWritesNoFile) {
  ScratchDir dir;
  const std::uint64_t values[] = {1, 2, 3};
  SectionSink sink;
  sink.add("a", std::span<const std::uint64_t>(values));
  sink.add("b", std::span<const std::uint64_t>(values, 1));
  const struct {
    std::size_t announced;
    bool added;  // add() of both sections succeeds
  } cases[] = {{1, false}, {3, true}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.announced);
    std::optional<ReplacingFile> out = ReplacingFile::open(dir.file("compiled").native());
    ASSERT_TRUE(out);
    CompiledFileWriter writer(*out, c.announced);
    EXPECT_EQ(writer.add(sink), c.added);
    EXPECT_FALSE(writer.finish(SourceFingerprint{}));
  }
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// The run that builds the compiled file writes it while its indexes are
// still being worked out, the header last: it must write the very bytes that
// compiling the file at once writes, with every kind of side file (whose
// prior sections change how many sections the header announces).
TEST(CompiledNetwork, TheBuildingRunWritesWhatCompilingWrites) {
  ScratchDir dir;
  const fs::path file = dir.file("Network.txt");
  const fs::path side = WordCounts::sideFileOf(file);
  const fs::path compiledAtOnce = dir.file("at-once.compiled");
  std::mt19937 random(20261218);
  const struct {
    const char* what;
    const char* sideFile;  // null: none
  } cases[] = {
      {"no side file", nullptr},
      {"counts", "pairnet word counts 1\nwith\t5000\nwhich\t900\nzz\t3\n"},
      {"an empty side file", "pairnet word counts 1\n"},
      {"a damaged side file", "pairnet word counts 1\nwit\tmany\n"},
  };
  for (const int network : {0, 1, 2}) {
    if (network == 0) {
      ASSERT_TRUE(Network::learn("with*wit*which*witch*whit*hitch*the*").save(file));
    } else {
      const testing_support::RandomNetwork made = testing_support::randomNetwork(
          random, network == 1 ? testing_support::NetworkShape::kSorted : testing_support::NetworkShape::kHandEdited);
      ASSERT_TRUE(networkOf(made.lists).save(file));
    }
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(network) + ", " + c.what);
      if (c.sideFile) {
        writeAll(side, c.sideFile);
      } else {
        fs::remove(side);
      }
      fs::remove(Network::compiledBeside(file));
      CompiledReport compiled;
      Network::open(file, inCache(dir), nullptr, &compiled);
      ASSERT_EQ(compiled.written, Network::compiledBeside(file));
      ASSERT_TRUE(Network::load(file).compile(file, compiledAtOnce));
      const std::string built = readAll(Network::compiledBeside(file));
      EXPECT_TRUE(built == readAll(compiledAtOnce)) << built.size() << " bytes";
    }
  }
}

TEST(CompiledNetwork, AnotherVersionIsNotUsed) {
  ScratchDir dir;
  const fs::path file = dir.file("Network.txt");
  ASSERT_TRUE(Network::learn("cat*car*").save(file));
  const fs::path compiledFile = Network::compiledBeside(file);
  ASSERT_TRUE(Network::load(file).compile(file, compiledFile));
  std::string bytes = readAll(compiledFile);
  const std::uint32_t next = kCompiledVersion + 1;
  bytes.replace(8, 4, reinterpret_cast<const char*>(&next), 4);
  writeAll(compiledFile, bytes);
  Status status;
  EXPECT_FALSE(Network::openCompiled(compiledFile, &status));
  EXPECT_EQ(status.code(), Status::Code::kDamaged);
  const Damaged d = openDamaged(dir, file, {"cat"});
  EXPECT_EQ(d.found, CompiledReport::Found::kOtherVersion);
  EXPECT_TRUE(d.rebuilt);
  EXPECT_EQ(openDamaged(dir, file, {"cat"}).found, CompiledReport::Found::kUsed);
}

void setModified(const fs::path& file, const struct stat& like) {
  const struct timespec times[2] = {like.st_atim, like.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST(CompiledNetwork, AChangedNetworkFileIsNotUsedEvenWithItsSizeAndTime) {
  ScratchDir dir;
  const fs::path file = dir.file("Network.txt");
  ASSERT_TRUE(Network::learn("cat*car*").save(file));
  ASSERT_TRUE(Network::load(file).compile(file, Network::compiledBeside(file)));
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);

  // The same bytes written again, time stamp restored: still the same file,
  // whether `compile` hashed it or opening did while it read the file.
  const std::string original = readAll(file);
  for (const bool builtByOpening : {false, true}) {
    if (builtByOpening) {
      fs::remove(Network::compiledBeside(file));
      ASSERT_EQ(openDamaged(dir, file, {"cat"}).found, CompiledReport::Found::kNone);
    }
    writeAll(file, original);
    setModified(file, before);
    EXPECT_EQ(openDamaged(dir, file, {"cat"}).found, CompiledReport::Found::kUsed) << builtByOpening;
  }

  // One letter changed ("cat" to "cut"), size and time stamp kept.
  std::string changed = original;
  std::size_t at = 0;
  while ((at = changed.find("cat", at)) != std::string::npos) changed[at + 1] = 'u';
  ASSERT_EQ(changed.size(), original.size());
  writeAll(file, changed);
  setModified(file, before);
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  ASSERT_EQ(after.st_size, before.st_size);
  ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  const Damaged d = openDamaged(dir, file, {"cat", "cut"});
  EXPECT_EQ(d.found, CompiledReport::Found::kStale);
  EXPECT_TRUE(d.rebuilt);
  EXPECT_EQ(d.answers, answersOf(Network::load(file), {"cat", "cut"}));
}

TEST(CompiledNetwork, FallsBackToTheCacheWhenTheFolderCannotTakeIt) {
  ScratchDir dir;
  const fs::path file = dir.file("Network.txt");
  ASSERT_TRUE(Network::learn("cat*car*").save(file));
  // A directory where the compiled file would go: not writable there, even
  // for root.
  fs::create_directory(Network::compiledBeside(file));
  const OpenOptions options = inCache(dir);
  const fs::path cached = Network::compiledInCache(file, options);
  EXPECT_EQ(cached.parent_path(), dir.file("cache"));
  CompiledReport compiled;
  Network::open(file, options, nullptr, &compiled);
  EXPECT_EQ(compiled.written, cached);
  EXPECT_TRUE(fs::is_regular_file(cached));
  Network::open(file, options, nullptr, &compiled);
  EXPECT_EQ(compiled.found, CompiledReport::Found::kUsed);
  EXPECT_EQ(compiled.file, cached);
  // Neither place writable: the network file is read as it is.
  fs::remove(cached);
  fs::remove_all(dir.file("cache"));
  writeAll(dir.file("cache"), "a file where the cache folder would be");
  Network::open(file, options, nullptr, &compiled);
  EXPECT_TRUE(compiled.cannotWrite);
  EXPECT_EQ(answersOf(Network::open(file, options), {"cat"}), answersOf(Network::load(file), {"cat"}));
}

TEST(CompiledNetwork, TwoProcessesBuildingAtOnceLeaveOneWholeFile) {
  ScratchDir dir;
  const fs::path file = dir.file("Network.txt");
  ASSERT_TRUE(Network::learn("the*quick*brown*fox*jumps*over*the*lazy*dog*").save(file));
  const std::string expected = answersOf(Network::load(file), {"fox", "dgo"});
  for (int round = 0; round < 5; ++round) {
    fs::remove(Network::compiledBeside(file));
    std::vector<pid_t> children;
    for (int i = 0; i < 2; ++i) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        CompiledReport compiled;
        Network::open(file, inCache(dir), nullptr, &compiled);
        ::_exit(compiled.found == CompiledReport::Found::kDamaged ? 1 : 0);
      }
      children.push_back(child);
    }
    for (const pid_t child : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Status status;
    const std::optional<Network> opened = Network::openCompiled(Network::compiledBeside(file), &status);
    ASSERT_TRUE(opened) << status.message();
    EXPECT_EQ(answersOf(*opened, {"fox", "dgo"}), expected);
    // No temporary file left behind.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 2u);  // Network.txt and its compiled form
  }
}

// The command line: a notice for a file found unusable, nothing written or
// read with --no-cache, `compile` and `learn` write the compiled form.
TEST(CompiledNetworkCommands, BuildUseRebuildAndNoCache) {
  ScratchDir dir;
  dir.write("Text.txt", "house*horse*hose*");
  ASSERT_EQ(testing_support::runCommand(dir, {"learn", "-q"}).exitStatus, 0);
  EXPECT_TRUE(dir.exists("Network.txt.compiled"));
  const std::string expected = testing_support::runCommand(dir, {"suggest", "--no-cache", "hosue"}).output;
  ASSERT_FALSE(expected.empty());

  fs::remove(dir.file("Network.txt.compiled"));
  const auto noCache = testing_support::runCommand(dir, {"correct", "--no-cache", "hosue"});
  EXPECT_EQ(noCache.errors, "");
  EXPECT_FALSE(dir.exists("Network.txt.compiled"));
  const auto built = testing_support::runCommand(dir, {"suggest", "hosue"});
  EXPECT_EQ(built.output, expected);
  EXPECT_EQ(built.errors, "");
  EXPECT_TRUE(dir.exists("Network.txt.compiled"));

  std::string bytes = dir.read("Network.txt.compiled");
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x20);
  dir.write("Network.txt.compiled", bytes);
  const auto rebuilt = testing_support::runCommand(dir, {"suggest", "hosue"});
  EXPECT_EQ(rebuilt.output, expected);
  EXPECT_EQ(rebuilt.errors,
            "pairnet: Network.txt.compiled: damaged or truncated; rebuilt as Network.txt.compiled\n");
  EXPECT_EQ(testing_support::runCommand(dir, {"suggest", "hosue"}).errors, "");
  EXPECT_EQ(testing_support::runCommand(dir, {"-a"}, "hosue\n").errors, "");

  const auto compiled = testing_support::runCommand(dir, {"compile", "-o", "other.compiled"});
  EXPECT_EQ(compiled.exitStatus, 0);
  EXPECT_EQ(compiled.errors, "pairnet: other.compiled: compiled from Network.txt\n");
  std::optional<Network> other = Network::openCompiled(dir.file("other.compiled"));
  ASSERT_TRUE(other);
  EXPECT_TRUE(other->knowsWord("hose"));
  EXPECT_EQ(testing_support::runCommand(dir, {"compile", "-n", "missing.txt"}).exitStatus, 1);
}

// Every suggesting command opens the network the same way: with the
// compiled form built, used, or not at all (--no-cache), its output is the
// same, counts included, and so is the word about a damaged side file.
TEST(CompiledNetworkCommands, SuggestingCommandsAnswerAlikeWithAndWithoutTheCompiledForm) {
  ScratchDir dir;
  dir.write("words.txt", "with with with which which the the the wit witch whit hitch\nthe house is here\n");
  ASSERT_EQ(testing_support::runCommand(dir, {"learn", "--words", "-q", "words.txt"}).exitStatus, 0);
  ASSERT_TRUE(dir.exists("Network.txt.counts"));
  dir.write("doc.md", "Teh hosue is wiht the wich.\n\nA whihc `wtih` hree\n");
  const std::string typed = "wiht whihc hosue hte wich\n";
  struct Command {
    std::vector<std::string> arguments;
    std::string input;
  };
  const Command commands[] = {
      {{"suggest", "wiht", "whihc", "hosue", "hte", "wich"}, ""},
      {{"suggest", "--format", "json"}, typed},
      {{"check", "doc.md"}, ""},
      {{"check", "--format", "json", "-"}, typed},
      {{"-a"}, typed},
  };
  for (const char* counts : {"kept", "damaged"}) {
    if (std::string(counts) == "damaged") dir.write("Network.txt.counts", "pairnet word counts 1\nwith\n");
    for (const Command& command : commands) {
      SCOPED_TRACE(command.arguments.front() + " " + command.arguments.back() + ", counts " + counts);
      std::vector<std::string> noCache = command.arguments;
      noCache.insert(noCache.begin() + 1, "--no-cache");
      const auto expected = testing_support::runCommand(dir, noCache, command.input);
      ASSERT_FALSE(expected.output.empty());
      EXPECT_EQ(expected.errors.empty(), std::string(counts) == "kept") << expected.errors;
      fs::remove(dir.file("Network.txt.compiled"));
      for (const char* run : {"building", "using"}) {
        const auto got = testing_support::runCommand(dir, command.arguments, command.input);
        EXPECT_EQ(got.output, expected.output) << run;
        EXPECT_EQ(got.errors, expected.errors) << run;
        EXPECT_EQ(got.exitStatus, expected.exitStatus) << run;
        EXPECT_TRUE(dir.exists("Network.txt.compiled"));
      }
    }
  }
  // lsp takes --no-cache too; with no input it ends at once.
  const auto lsp = testing_support::runCommand(dir, {"lsp", "--no-cache"});
  EXPECT_EQ(lsp.output, "");
  EXPECT_EQ(lsp.errors.find("--no-cache"), std::string::npos) << lsp.errors;
}

}  // namespace
}  // namespace pairnet

namespace pairnet {
namespace {

// A file that passed the whole check is recorded, and later opens of that
// same file check its header only; a write to it makes the next open check
// it whole again.
TEST(CompiledNetwork, AWholeCheckIsRecordedUntilTheFileIsWritten) {
  ScratchDir dir;
  const fs::path file = dir.file("Network.txt");
  ASSERT_TRUE(Network::learn("house*horse*").save(file));
  const fs::path compiledFile = Network::compiledBeside(file);
  ASSERT_TRUE(Network::load(file).compile(file, compiledFile));
  CompiledReport compiled;
  Network::open(file, inCache(dir), nullptr, &compiled);
  ASSERT_EQ(compiled.found, CompiledReport::Found::kUsed);
  EXPECT_TRUE(compiled.checkedWhole);  // too new to be recorded
  ::sleep(2);
  Network::open(file, inCache(dir), nullptr, &compiled);
  EXPECT_TRUE(compiled.checkedWhole);  // checked and recorded now
  // Opened on the record's word: neither checksums nor element bounds are
  // gone over again, and the answers are those of the network file.
  const Network recorded = Network::open(file, inCache(dir), nullptr, &compiled);
  ASSERT_EQ(compiled.found, CompiledReport::Found::kUsed);
  EXPECT_FALSE(compiled.checkedWhole);
  const std::vector<std::string> words = {"house", "hosue", "horse", "hrose", "zz"};
  EXPECT_EQ(answersOf(recorded, words), answersOf(Network::load(file), words));
  // A section's byte changed in place (same inode, same size): found.
  std::string bytes = readAll(compiledFile);
  bytes[bytes.size() - 3] = static_cast<char>(bytes[bytes.size() - 3] ^ 1);
  std::fstream out(compiledFile, std::ios::in | std::ios::out | std::ios::binary);
  out.seekp(static_cast<std::streamoff>(bytes.size() - 3));
  out.put(bytes[bytes.size() - 3]);
  out.close();
  Network::open(file, inCache(dir), nullptr, &compiled);
  EXPECT_EQ(compiled.found, CompiledReport::Found::kDamaged);
  EXPECT_EQ(compiled.written, compiledFile);
}

}  // namespace
}  // namespace pairnet
