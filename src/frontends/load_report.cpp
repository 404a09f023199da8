#include "frontends/load_report.h"

#include <string>

#include "netfile/load_network.h"
#include "network/messages.h"

namespace pairnet {
namespace {

void writeReport(Console& console, const NetworkFileContent& content, const NetworkStore& store) {
  std::ostream& out = console.out();
  if (content.sectionName) out << msg::kLoading << *content.sectionName;
  if (content.linksReached) {
    console.endLine();
    out << msg::kLoading << msg::kLinksMarker;
  }
  if (content.familiesReached) {
    console.endLine();
    out << msg::kLoading << msg::kFamilyMarker;
  }
  console.endLine();
  if (content.damage) {
    out << msg::kDamagedAtLine << content.damage->line << msg::kDamagedAfterLine
        << content.damage->expected;
  } else {
    out << msg::kDoneLoading;
  }
  console.endLine();

  console.endLine();
  out << msg::kNodesLabel << store.networkNodes().size();
  console.endLine();
  out << msg::kLinksLabel << store.networkLinks().size();
  console.endLine();
  out << msg::kFamilyLabel << store.networkFamilies().size();
  console.endLine();
  out << msg::kWordsLabel << store.wordCount();
  console.endLine();
}

}  // namespace

std::shared_ptr<const NetworkStore> loadNetwork(Console& console) {
  LoadResult loaded = loadNetwork(msg::kNetworkFile);
  if (!loaded.opened) {
    console.say(msg::kCannotOpenInput);
    return std::make_shared<const NetworkStore>();
  }
  auto store = std::make_shared<const NetworkStore>(std::move(loaded.content.network));
  writeReport(console, loaded.content, *store);
  return store;
}

}  // namespace pairnet
