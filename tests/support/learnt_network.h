// The network that learning a training text produces, as plain lists, and a
// network installed for use-side tests: a store built from plain lists and a
// session on it whose console text is captured.
#pragma once

#include <memory>
#include <string>

#include "netfile/network_store.h"
#include "network/records.h"
#include "pairnet/sink.h"
#include "recognition/session.h"

namespace pairnet::testing_support {

struct NetworkLists {
  NodeList nodes;
  LinkList links;
  FamilyList families;
};

// Nodes, links and families that mode 1 learns from a training file holding
// exactly `text`.
NetworkLists learntNetwork(const std::string& text);

// A store holding exactly `lists` (in their order, hand-made records and
// all) and one session on it, all scores 0.  The session's console text goes
// to console().
class UseNetwork {
 public:
  // Where the store's records, indexes and pair weights come from: built in
  // memory from the lists, or read back from the compiled file of that
  // store (every section checked, as on a file's first open).
  enum class Form { kBuilt, kCompiled };

  UseNetwork() : UseNetwork(NetworkLists{}) {}
  explicit UseNetwork(const NetworkLists& lists, Form form = Form::kBuilt);
  UseNetwork(const NodeList& nodes, const LinkList& links, const FamilyList& families, Form form = Form::kBuilt)
      : UseNetwork(NetworkLists{nodes, links, families}, form) {}

  Session& session() { return *session_; }
  const NetworkStore& store() const { return *store_; }

  // Everything written to the session's sink so far.
  const std::string& console() const { return sink_.text(); }
  void clearConsole() { sink_.clear(); }
  // Lets the session format nothing, as a caller without a sink does.
  void silence() { session_->sink = nullptr; }

  // A copy of the node at `position` of networkNodes with its live score.
  Node node(std::size_t position) const;
  // Copies of all nodes of networkNodes with their live scores.
  NodeList nodes() const;

 private:
  std::shared_ptr<const NetworkStore> store_;
  StringSink sink_;
  std::unique_ptr<Session> session_;
};

}  // namespace pairnet::testing_support
