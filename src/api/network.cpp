// pairnet::Network over the engine's NetworkStore.
#include "pairnet/network.h"

#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "netfile/files.h"
#include "netfile/load_network.h"
#include "netfile/network_store.h"
#include "netfile/network_writer.h"
#include "netfile/replacing_file.h"
#include "network/learn_text.h"
#include "network/messages.h"
#include "network/training_lines.h"

namespace pairnet {
namespace {

// Turns training text, streams and files into networks, writes them back and answers simple
// queries. Loading goes through fromLoad and learning through fromLearnt; both end in fromStore,
// which wraps a shared const NetworkStore that the queries, save and write only read.
std::string fileName(const std::filesystem::path& file) { return file.string(); }

void fillReport(const LoadResult& loaded, const NetworkStore& store, const std::string& name, LoadReport& report) {
  // Starts afresh, so a report used for an earlier load keeps nothing of it; when the file cannot
  // be opened, the counts stay at their defaults.
  report = LoadReport();
  if (!loaded.opened) {
    report.status = Status::error(Status::Code::kCannotOpen, name + std::string(msg::kStatusCannotOpenForReading));
    return;
  }
  const NetworkFileContent& content = loaded.content;
  report.sectionName = content.sectionName;
  report.linksReached = content.linksReached;
  report.familiesReached = content.familiesReached;
  // Damage does not end the report: the counts below are still filled in, telling how much the
  // store holds.
  if (content.damage) {
    report.damage = NetworkDamage{content.damage->line, std::string(content.damage->expected)};
    report.status = Status::error(Status::Code::kDamaged,
                                  name + std::string(msg::kStatusDamagedAtLine) +
                                      std::to_string(content.damage->line) + std::string(msg::kDamagedAfterLine) +
                                      std::string(content.damage->expected));
  }
  report.nodes = store.networkNodes().size();
  report.links = store.networkLinks().size();
  report.families = store.networkFamilies().size();
  report.words = store.wordCount();
}

Network fromLoad(LoadResult loaded, const std::string& name, LoadReport* report) {
  // Moves out only the network; the section name, flags and damage stay in `loaded` for
  // fillReport, which therefore counts from the store. A failed load also returns a Network, so
  // only the report tells it apart.
  auto store = std::make_shared<const NetworkStore>(std::move(loaded.content.network));
  if (report) fillReport(loaded, *store, name, *report);
  return Network::fromStore(std::move(store), 0);
}

// What learning gives, as the file holds it.
Network fromLearnt(const CompactNetwork& learnt) {
  // Counted on what was learnt, since the store gets only the file's image of it.
  const std::size_t leftOut = countWritten(learnt).leftOut;
  return Network::fromStore(std::make_shared<const NetworkStore>(fileImage(learnt)), leftOut);
}

}  // namespace

// An empty network still has a store, because the methods below dereference store_ without a null
// check.
Network::Network() : store_(std::make_shared<const NetworkStore>()) {}

Network::Network(std::shared_ptr<const NetworkStore> store, std::size_t leftOut)
    : store_(std::move(store)), leftOut_(leftOut) {}

Network Network::fromStore(std::shared_ptr<const NetworkStore> store, std::size_t leftOut) {
  return Network(std::move(store), leftOut);
}

Network Network::learn(std::string_view trainingText) { return fromLearnt(learnCompact(trainingText)); }

Network Network::learn(std::istream& in, const std::function<void()>& onLine) {
  Learner learner;
  readTrainingLines(in, [&](std::string_view line) {
    learner.learnLine(line);
    // Runs after the line is learnt, so a third call means three lines are in; calling an empty
    // std::function would throw.
    if (onLine) onLine();
  });
  return fromLearnt(compactNetworkOf(std::move(learner)));
}

Network Network::load(const std::filesystem::path& file, LoadReport* report) {
  return fromLoad(loadNetwork(file), fileName(file), report);
}

Network Network::load(std::istream& in, LoadReport* report) {
  return fromLoad(loadNetwork(in), std::string(msg::kStatusStream), report);
}

Status Network::save(const std::filesystem::path& file) const {
  std::optional<ReplacingFile> out = ReplacingFile::open(file.native());
  if (!out) {
    return Status::error(Status::Code::kCannotOpen, fileName(file) + std::string(msg::kStatusCannotOpenForWriting));
  }
  writeNetwork(out->stream(), store_->network());
  // The target is replaced only here, once the new file is whole, so this result decides whether
  // the save succeeded.
  if (out->commit() != CommitStatus::kOk) {
    return Status::error(Status::Code::kCannotWrite, fileName(file) + std::string(msg::kStatusCannotWrite));
  }
  return Status::ok();
}

Status Network::write(std::ostream& out) const {
  writeNetwork(out, store_->network());
  // Buffered output may fail only when it is passed on, so the stream is tested after the flush.
  out.flush();
  if (!out) return Status::error(Status::Code::kCannotWrite, std::string(msg::kStatusStream) + std::string(msg::kStatusCannotWrite));
  return Status::ok();
}

NetworkCounts Network::counts() const {
  NetworkCounts counts;
  counts.nodes = store_->networkNodes().size();
  counts.links = store_->networkLinks().size();
  counts.families = store_->networkFamilies().size();
  // Comes from learning, not from the store: a loaded network has 0 here.
  counts.leftOut = leftOut_;
  return counts;
}

std::size_t Network::wordCount() const { return store_->wordCount(); }

bool Network::knowsWord(std::string_view word) const {
  // Asks for a node of kind kWord, so text held only as another kind of node is not a known word.
  return store_->index().firstNode(word, kWord) != kAbsent;
}

bool Network::scoresCanCarryOver() const { return store_->scoresCanCarryOver(); }

}  // namespace pairnet
