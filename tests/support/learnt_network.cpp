/*
 * Turns training text into plain lists, and plain lists into the store and session that use-side
 * tests run on. The lists are first compacted into a store in memory. For the compiled form that
 * store is written to a scratch file, mapped and viewed, and the view takes its place. The session
 * is created last, from whichever store was chosen.
 */
#include "support/learnt_network.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "netfile/compiled_file.h"
#include "netfile/compiled_network.h"
#include "netfile/mapped_file.h"
#include "netfile/replacing_file.h"
#include "network/compact_network.h"
#include "network/learn_text.h"
#include "recognition/activation.h"

namespace pairnet::testing_support {

NetworkLists learntNetwork(const std::string& text) {
  LearntNetwork learnt = learnText(text);
  return {std::move(learnt.nodes), std::move(learnt.links), std::move(learnt.families)};
}

namespace {

// `built` written as a compiled file and viewed from its mapping; the file
// itself is gone once mapped.
std::shared_ptr<const NetworkStore> compiledStore(const NetworkStore& built) {
  // mkstemp overwrites the X characters with the chosen name, so this must be a writable array.
  char name[] = "/tmp/pairnet-use-network-XXXXXX";
  const int fd = ::mkstemp(name);
  if (fd < 0) throw std::runtime_error("no scratch file for a compiled store");
  ::close(fd);
  SectionSink sink;
  saveStoreSections(built, sink);
  std::optional<ReplacingFile> out = ReplacingFile::open(name);
  const bool written = out && writeCompiledFile(*out, SourceFingerprint{}, sink) && out->commit() == CommitStatus::kOk;
  std::shared_ptr<const MappedFile> mapped = written ? MappedFile::open(name) : nullptr;
  // On POSIX the mapping stays readable once the name is gone. Removing it before the check below
  // means a failed write leaves no scratch file either.
  std::filesystem::remove(name);
  if (!mapped) throw std::runtime_error("the compiled store could not be written");
  CompiledFile::Opened opened = CompiledFile::open(mapped->bytes());
  std::shared_ptr<const NetworkStore> store = opened.file ? viewStore(*opened.file, mapped) : nullptr;
  if (!store) throw std::runtime_error("the compiled store does not read back");
  return store;
}

}  // namespace

UseNetwork::UseNetwork(const NetworkLists& lists, Form form)
    : store_(std::make_shared<const NetworkStore>(compactNetwork(lists.nodes, lists.links, lists.families))) {
  // The built store stays alive while it is written out, because the assignment releases it only
  // after compiledStore has returned.
  if (form == Form::kCompiled) store_ = compiledStore(*store_);
  session_ = std::make_unique<Session>(*store_, &sink_);
}

Node UseNetwork::node(std::size_t position) const {
  return nodeCopy(*session_, static_cast<std::uint32_t>(position), nodeScore(*session_, position));
}

NodeList UseNetwork::nodes() const {
  NodeList all;
  for (std::size_t p = 0; p < store_->nodeCount(); ++p) all.push_back(node(p));
  return all;
}

}  // namespace pairnet::testing_support
