// Correcting words through the library with no sink: words per second on
// one thread and on several threads sharing one network, the network's load
// timed apart.  The answers of every thread count are checked to be the
// same, so a figure is never bought with a different result.
//
// Usage: api_correct_bench NETWORK WORDS [THREADS...]
//   NETWORK  a network file (as mode 1 writes it)
//   WORDS    white-space separated words to correct (make_misspellings makes them)
//   THREADS  thread counts to measure (default: 1 2)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <pairnet/pairnet.h>

namespace {
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Corrects `words` on `threads` threads, each taking every threads-th word
// with a corrector of its own; the answers in input order.
std::vector<std::string> correctAll(const pairnet::Network& net, const std::vector<std::string>& words,
                                    unsigned threads) {
  std::vector<std::string> answers(words.size());
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      pairnet::Corrector corrector(net);
      for (std::size_t i = t; i < words.size(); i += threads) answers[i] = corrector.correct(words[i]).answer;
    });
  }
  for (std::thread& worker : workers) worker.join();
  return answers;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s NETWORK WORDS [THREADS...]\n", argv[0]);
    return 2;
  }
  std::ifstream wordFile(argv[2]);
  std::vector<std::string> words{std::istream_iterator<std::string>(wordFile), {}};
  std::vector<unsigned> threadCounts;
  for (int i = 3; i < argc; ++i) threadCounts.push_back(static_cast<unsigned>(std::atoi(argv[i])));
  if (threadCounts.empty()) threadCounts = {1, 2};

  const auto loadStart = Clock::now();
  pairnet::LoadReport report;
  const pairnet::Network net = pairnet::Network::load(argv[1], &report);
  if (!report.status.isOk()) {
    std::fprintf(stderr, "%s\n", report.status.message().c_str());
    return 1;
  }
  pairnet::Corrector(net).correct("");  // the indexes are built on first use
  std::printf("network: %zu nodes, %zu families; load and index %.3f s\n", report.nodes, report.families,
              secondsSince(loadStart));

  std::vector<std::string> first;
  for (const unsigned threads : threadCounts) {
    const auto start = Clock::now();
    const std::vector<std::string> answers = correctAll(net, words, threads);
    const double seconds = secondsSince(start);
    if (first.empty()) first = answers;
    const bool same = answers == first;
    std::printf("%u thread(s): %zu words in %.3f s, %.1f words/s%s\n", threads, words.size(), seconds,
                static_cast<double>(words.size()) / seconds, same ? "" : "  ANSWERS DIFFER");
    if (!same) return 1;
  }
  return 0;
}
