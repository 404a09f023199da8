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
#include <string>
#include <string_view>

#include "frontends/console.h"
#include "frontends/correction_search.h"
#include "fuzz_check.h"
#include "netfile/network_reader.h"
#include "netfile/network_writer.h"
#include "netfile/stores.h"
#include "network/learn_text.h"
#include "recognition/certainty.h"
#include "recognition/recognition.h"

namespace pairnet {
namespace {

constexpr std::size_t kLongestWord = 64;

bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void installFrom(char shape, std::string_view source) {
  if (shape == '0') {
    // What mode 1 would write of it.
    const LearntNetwork net = learnText(source);
    installNetwork(fuzzing::carried(net.nodes), fuzzing::carried(net.links),
                   fuzzing::carried(net.families));
  } else {
    NetworkFileContent content = readNetworkFile(source);
    installNetwork(std::move(content.nodes), std::move(content.links), std::move(content.families));
  }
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

bool isWordText(const std::string& text) {
  return std::any_of(networkNodes.begin(), networkNodes.end(),
                     [&](const Node& node) { return node.kind() == kWord && node.text() == text; });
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
  installFrom(input[0], rest.substr(0, lastLineFeed));

  ConsoleCapture console;
  const TokenList letters = framed(word);
  // The typed word's own ranking, as the search computes it first.
  const NodeList own = rankWords(recognizeWord(letters));
  const std::string ownBest = own.empty() ? std::string() : own.front().text();
  console.clear();

  const std::string answer = resolveWord(letters);
  const std::string output = console.text();
  const std::size_t newWords = linesStartingWith(output, "New Word: ", false);
  FUZZ_CHECK(newWords <= kMaxNewWords);
  FUZZ_CHECK(linesStartingWith(output, "Certainty: ", true) == newWords + 1);
  if (certainty >= kResolvedCertainty) {
    FUZZ_CHECK(isWordText(answer));
  } else {
    FUZZ_CHECK(answer == "^" + ownBest);
  }
  installNetwork({}, {}, {});
  return 0;
}
