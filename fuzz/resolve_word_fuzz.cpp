// A small network and an arbitrary word through the whole correction search.
//
// Input: one byte that says how to build the network, the network's source,
// a line feed, and the word (the bytes after the last line feed, white space
// left out, as the front ends never hand any over).  With the first byte
// '0' the source is a training text and the network is learnt from it; with
// any other it is read as a network file, damaged or not, and everything read
// is kept, as the loader keeps it: unsorted, repeated, odd kinds and weights
// that push scores past every reset.
//
// The search must end (no more than its hundred new words), its console
// output must hold one "Certainty: " line per rating, and the answer must
// have its form: at certainty 75 or more the text of a word node; below, "^"
// followed by the best word of the typed word's own ranking (nothing after
// the "^" when that ranking is empty).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "frontends/correction_search.h"
#include "fuzz_check.h"
#include "netfile/network_reader.h"
#include "netfile/network_store.h"
#include "netfile/network_writer.h"
#include "network/compact_network.h"
#include "network/learn_text.h"
#include "pairnet/sink.h"
#include "recognition/certainty.h"
#include "recognition/recognition.h"
#include "recognition/session.h"

namespace pairnet {
namespace {

constexpr std::size_t kLongestWord = 64;

bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::unique_ptr<const NetworkStore> storeFrom(char shape, std::string_view source) {
  if (shape == '0') {
    // What mode 1 would write of it.
    const LearntNetwork net = learnText(source);
    return std::make_unique<const NetworkStore>(compactNetwork(
        fuzzing::carried(net.nodes), fuzzing::carried(net.links), fuzzing::carried(net.families)));
  }
  NetworkFileContent content = readNetworkFile(source);
  return std::make_unique<const NetworkStore>(std::move(content.network));
}

TokenList framed(std::string_view word) {
  TokenList letters{"*"};
  for (char c : word) letters.emplace_back(1, c);
  letters.emplace_back("*");
  return letters;
}

// Lines of the console output that begin with `start` and, with `digits`,
// have nothing but a whole number after it.
std::size_t linesStartingWith(const std::string& output, std::string_view start, bool digits) {
  std::size_t count = 0;
  std::size_t begin = 0;
  while (begin < output.size()) {
    std::size_t end = output.find('\n', begin);
    if (end == std::string::npos) end = output.size();
    const std::string_view line(output.data() + begin, end - begin);
    if (line.substr(0, start.size()) == start) {
      std::string_view rest = line.substr(start.size());
      if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
      const bool number = !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) {
        return c >= '0' && c <= '9';
      });
      if (!digits || number) ++count;
    }
    begin = end + 1;
  }
  return count;
}

bool isWordText(const NetworkStore& store, const std::string& text) {
  const CompactNetwork& net = store.network();
  return std::any_of(net.nodes.begin(), net.nodes.end(),
                     [&](const NodeRecord& node) { return node.kind == kWord && net.text(node.text) == text; });
}

}  // namespace
}  // namespace pairnet

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pairnet;
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view rest = input.substr(1);
  const std::size_t lastLineFeed = rest.rfind('\n');
  std::string word;
  if (lastLineFeed != std::string_view::npos) {
    for (char c : rest.substr(lastLineFeed + 1)) {
      if (!isWhiteSpace(c) && word.size() < kLongestWord) word.push_back(c);
    }
  }
  const std::unique_ptr<const NetworkStore> store = storeFrom(input[0], rest.substr(0, lastLineFeed));

  StringSink console;
  Session session(*store, &console);
  const TokenList letters = framed(word);
  // The typed word's own ranking, as the search computes it first.
  const NodeList own = rankWords(session, recognizeWord(session, letters));
  const std::string ownBest = own.empty() ? std::string() : own.front().text();
  console.clear();

  const WordResolution resolution = resolveWord(session, letters);
  const std::string& answer = resolution.answer;
  const std::string& output = console.text();
  const std::size_t newWords = linesStartingWith(output, "New Word: ", false);
  FUZZ_CHECK(newWords <= kMaxNewWords);
  FUZZ_CHECK(linesStartingWith(output, "Certainty: ", true) == newWords + 1);
  if (session.certainty >= kResolvedCertainty) {
    FUZZ_CHECK(isWordText(*store, answer));
  } else {
    FUZZ_CHECK(answer == "^" + ownBest);
  }
  // The resolution tells the same story as the console.
  FUZZ_CHECK(resolution.certainty == session.certainty);
  FUZZ_CHECK(resolution.sure == (session.certainty >= kResolvedCertainty));
  FUZZ_CHECK(answer == (resolution.sure ? "" : "^") + resolution.best);
  FUZZ_CHECK(static_cast<std::size_t>(resolution.newWordsTried) == newWords);
  return 0;
}
