#include "netfile/load_network.h"

#include <algorithm>
#include <iterator>
#include <ostream>

#include "app/console.h"
#include "app/messages.h"
#include "netfile/large_buffers.h"
#include "netfile/network_reader.h"
#include "netfile/stores.h"

namespace pairnet {
namespace {

template <typename List>
void appendTo(List& store, List&& records) {
  if (store.empty()) {
    store = std::move(records);
  } else {
    store.insert(store.end(), std::make_move_iterator(records.begin()),
                 std::make_move_iterator(records.end()));
  }
}

void writeReport(const NetworkFileContent& content) {
  std::ostream& out = consoleOut();
  if (content.sectionName) out << msg::kLoading << *content.sectionName;
  if (content.linksReached) {
    lineEnd();
    out << msg::kLoading << msg::kLinksMarker;
  }
  if (content.familiesReached) {
    lineEnd();
    out << msg::kLoading << msg::kFamilyMarker;
  }
  lineEnd();
  if (content.damage) {
    out << msg::kDamagedAtLine << content.damage->line << msg::kDamagedAfterLine
        << content.damage->expected;
  } else {
    out << msg::kDoneLoading;
  }
  lineEnd();

  lineEnd();
  out << msg::kNodesLabel << networkNodes.size();
  lineEnd();
  out << msg::kLinksLabel << networkLinks.size();
  lineEnd();
  out << msg::kFamilyLabel << networkFamilies.size();
  lineEnd();
  const auto words = std::count_if(networkNodes.begin(), networkNodes.end(),
                                   [](const Node& node) { return node.kind() == kWord; });
  out << msg::kWordsLabel << words;
  lineEnd();
}

}  // namespace

void loadNetwork() {
  NetworkFileContent content;
  {
    const auto bytes = readLargeFile(msg::kNetworkFile);
    if (!bytes) {
      consoleOut() << msg::kCannotOpenInput;
      consoleOut().flush();
      return;
    }
    content = readNetworkFile(std::string_view(bytes->data.get(), bytes->size));
  }  // the file's bytes are released before the indexes are built
  appendTo(networkNodes, std::move(content.nodes));
  appendTo(networkLinks, std::move(content.links));
  appendTo(networkFamilies, std::move(content.families));
  rebuildNetworkIndex();
  writeReport(content);
}

}  // namespace pairnet
