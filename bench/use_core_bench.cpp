// Use-side core on a dictionary-sized network: load time, peak memory, and
// the time of rankWords and rankFollowers for real and misspelled words.
//
// Run in a directory holding the network as "Network.txt" (see
// use_core_bench.sh).  Arguments: number of words to rate (default 400).
// The load is timed up to a usable network: the file read, the store made
// and its index built.  The session's console text (recognition lines) is
// formatted as the menu program formats it, into a sink that discards it;
// recognition itself is not timed.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "netfile/load_network.h"
#include "netfile/network_store.h"
#include "network/messages.h"
#include "pairnet/sink.h"
#include "recognition/activation.h"
#include "recognition/certainty.h"
#include "recognition/recognition.h"
#include "recognition/session.h"

namespace {
using namespace pairnet;
using Clock = std::chrono::steady_clock;

class DiscardSink : public Sink {
 public:
  void write(std::string_view) override {}
  void endLine() override {}
};

// Converting to a double-based duration keeps fractions of a microsecond, which matter for short
// calls.
double microsecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The unit is Linux's, where ru_maxrss counts kilobytes. It is the process's high-water mark and
// never falls, so the reading at the end includes the peak of the load.
long peakMemoryKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

struct Summary {
  double mean, median, p90, p99, max;
};

// Takes its own copy because it sorts; the caller's times stay in the order measured.
Summary summarize(std::vector<double> values) {
  if (values.empty()) return {0, 0, 0, 0, 0};
  std::sort(values.begin(), values.end());
  double sum = 0;
  for (double v : values) sum += v;
  // Truncates to a lower sample instead of interpolating: for 400 values the median is at 0.5 *
  // 399 = 199.5, so index 199, and p99 at 395.01, so index 395.
  auto at = [&](double q) { return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))]; };
  return {sum / static_cast<double>(values.size()), at(0.5), at(0.9), at(0.99), values.back()};
}

void print(const char* what, const Summary& s) {
  std::printf("%-34s mean %8.1f  median %8.1f  p90 %8.1f  p99 %8.1f  max %8.1f  (us)\n", what, s.mean, s.median,
              s.p90, s.p99, s.max);
}

// One of four everyday typing slips, chosen by `kind`.
std::string misspell(const std::string& word, int kind, std::mt19937& random) {
  // The cases below need two letters: an empty word would wrap size() - 1, and a single letter has
  // no neighbour to swap with.
  if (word.size() < 2) return word + "e";
  std::uniform_int_distribution<std::size_t> position(0, word.size() - 1);
  std::string typo = word;
  const std::size_t at = position(random);
  switch (kind % 4) {
    case 0:
      // An "e" becomes "a" so that the substitution always changes the word.
      typo[at] = typo[at] == 'e' ? 'a' : 'e';
      break;
    case 1:
      typo.erase(at, 1);
      break;
    case 2:
      typo.insert(at, 1, 'r');
      break;
    default:
      // The last letter has no right neighbour, so it swaps with the left one.
      if (at + 1 < typo.size()) std::swap(typo[at], typo[at + 1]);
      else std::swap(typo[at], typo[at - 1]);
      break;
  }
  return typo;
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is not a number gives 0, which is raised to 2: one word as it stands and one
  // misspelled.
  const int wordCount = argc > 1 ? std::max(2, std::atoi(argv[1])) : 400;
  const auto loadStart = Clock::now();
  LoadResult loaded = loadNetwork(msg::kNetworkFile);
  if (!loaded.opened) {
    std::fprintf(stderr, "cannot open %s\n", msg::kNetworkFile);
    return 1;
  }
  // Both load figures count from loadStart, so loadSeconds includes this one.
  const double readSeconds = microsecondsSince(loadStart) / 1e6;
  // The network is moved out, so later code must read it through the store.
  const NetworkStore store(std::move(loaded.content.network));
  store.index();
  const double loadSeconds = microsecondsSince(loadStart) / 1e6;
  const long memoryAfterLoad = peakMemoryKiB();
  DiscardSink discard;
  // The session is given the sink's address, so the sink is declared first and destroyed after it.
  Session session(store, &discard);

  std::vector<std::string> known;
  const CompactNetwork& net = store.network();
  for (const NodeRecord& node : net.nodes) {
    if (node.kind == kWord) known.emplace_back(net.text(node.text));
  }
  if (known.empty()) {
    std::fprintf(stderr, "no word nodes in Network.txt\n");
    return 1;
  }
  // The fixed seed repeats the same typos on each run with the same standard library.
  std::mt19937 random(12345);
  std::vector<std::string> words;
  for (int i = 0; i < wordCount; ++i) {
    // Spreads the picks evenly over the list: with 1000 known words and 400 wanted, i = 1 takes
    // index 2 and i = 399 index 997. A list shorter than wordCount repeats words.
    const std::string& word = known[static_cast<std::size_t>(i) * known.size() / static_cast<std::size_t>(wordCount)];
    // Odd i are misspelled, and i / 2 cycles the kinds: i = 1, 3, 5, 7 give 0, 1, 2, 3.
    words.push_back(i % 2 == 0 ? word : misspell(word, i / 2, random));
  }

  std::vector<double> rankWordsTimes, rankFollowersTimes, perWordTimes;
  double rankedWords = 0;
  for (const std::string& word : words) {
    // "cat" becomes "*", "c", "a", "t", "*", one token per byte.
    TokenList framedWord = {"*"};
    for (char c : word) framedWord.emplace_back(1, c);
    framedWord.emplace_back("*");
    // Done before the clock starts; both timed calls work from this result.
    const TokenList recognized = recognizeWord(session, framedWord);

    auto start = Clock::now();
    const NodeList ranking = rankWords(session, recognized);
    const double rankWordsTime = microsecondsSince(start);
    rankWordsTimes.push_back(rankWordsTime);
    rankedWords += static_cast<double>(ranking.size());

    double followersTime = 0;
    // Each token is one sample of its own, and their sum goes into the word's total.
    for (const std::string& token : recognized) {
      start = Clock::now();
      const NodeList followers = rankFollowers(session, token);
      const double t = microsecondsSince(start);
      rankFollowersTimes.push_back(t);
      followersTime += t;
    }
    perWordTimes.push_back(rankWordsTime + followersTime);
  }

  std::printf("network: %zu nodes, %zu links, %zu families\n", store.networkNodes().size(),
              store.networkLinks().size(), store.networkFamilies().size());
  std::printf("load: %.3f s (file read %.3f s), peak memory after load %.1f MiB\n", loadSeconds, readSeconds,
              static_cast<double>(memoryAfterLoad) / 1024.0);
  std::printf("rated %zu words (half misspelled), %.0f ranked words on average\n", words.size(),
              rankedWords / static_cast<double>(words.size()));
  print("rankWords per word", summarize(rankWordsTimes));
  print("rankFollowers per call", summarize(rankFollowersTimes));
  print("rankWords + rankFollowers per word", summarize(perWordTimes));
  std::printf("peak memory at end: %.1f MiB\n", static_cast<double>(peakMemoryKiB()) / 1024.0);
  return 0;
}
