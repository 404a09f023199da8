/*
 * Turns the outcome of loading the network into console text. The loader fills a report, the
 * report becomes one string, and that string goes to the console piece by piece; a file that
 * cannot be opened skips the report.
 */
#include "frontends/load_report.h"

#include <sstream>

#include "network/messages.h"

namespace pairnet {

std::string loadReportText(const LoadReport& report) {
  std::ostringstream out;
  if (report.sectionName) out << msg::kLoading << *report.sectionName;
  // The line end comes first here, closing the line before it, so the last "Loading" line stays
  // open until the unconditional line end below.
  if (report.linksReached) out << '\n' << msg::kLoading << msg::kLinksMarker;
  if (report.familiesReached) out << '\n' << msg::kLoading << msg::kFamilyMarker;
  out << '\n';
  if (report.damage) {
    out << msg::kDamagedAtLine << report.damage->line << msg::kDamagedAfterLine << report.damage->expected;
  } else {
    out << msg::kDoneLoading;
  }
  out << "\n\n";
  out << msg::kNodesLabel << report.nodes << '\n';
  out << msg::kLinksLabel << report.links << '\n';
  out << msg::kFamilyLabel << report.families << '\n';
  out << msg::kWordsLabel << report.words << '\n';
  return out.str();
}

Network loadNetwork(Console& console) {
  LoadReport report;
  Network network = Network::load(msg::kNetworkFile, &report);
  if (report.status.code() == Status::Code::kCannotOpen) {
    console.say(msg::kCannotOpenInput);
    return network;
  }
  // Line by line, each line end flushing as the console's do.
  const std::string text = loadReportText(report);
  // The text ends in a line end, so the loop leaves no remainder; an empty line comes out as an
  // empty piece.
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    console.write(std::string_view(text).substr(start, end - start));
    console.endLine();
    start = end + 1;
  }
  return network;
}

}  // namespace pairnet
