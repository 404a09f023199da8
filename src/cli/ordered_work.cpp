#include "cli/ordered_work.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace pairnet::cli {
namespace {

// Words per thread that may be read ahead of the output.
constexpr std::size_t kAheadPerThread = 64;

struct Pipeline {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::pair<std::size_t, std::string>> words;  // read, not yet taken
  std::map<std::size_t, std::string> done;                // corrected, not yet handed on
  std::size_t read = 0;
  std::size_t handedOn = 0;
  bool noMoreWords = false;
};

void workOnOneThread(const std::function<std::optional<std::string>()>& nextWord,
                     const std::function<Worker()>& makeWorker, const std::function<void(const std::string&)>& emit,
                     const std::function<void(std::size_t)>& emitted) {
  const Worker worker = makeWorker();
  std::size_t count = 0;
  while (std::optional<std::string> word = nextWord()) {
    emit(worker(*word));
    emitted(++count);
  }
}

}  // namespace

void workInOrder(unsigned threads, const std::function<std::optional<std::string>()>& nextWord,
                 const std::function<Worker()>& makeWorker, const std::function<void(const std::string&)>& emit,
                 const std::function<void(std::size_t)>& emitted) {
  if (threads <= 1) return workOnOneThread(nextWord, makeWorker, emit, emitted);

  Pipeline p;
  const std::size_t ahead = kAheadPerThread * threads;
  // Hands on every result that is next in order.  Called with the lock held;
  // the handing on itself runs without it, by one thread at a time (the
  // one that found the next result), so that the others go on correcting.
  bool emitting = false;
  const auto handOn = [&](std::unique_lock<std::mutex>& lock) {
    if (emitting) return;
    emitting = true;
    for (auto next = p.done.find(p.handedOn); next != p.done.end(); next = p.done.find(p.handedOn)) {
      std::string text = std::move(next->second);
      p.done.erase(next);
      ++p.handedOn;
      const std::size_t count = p.handedOn;
      lock.unlock();
      emit(text);
      emitted(count);
      lock.lock();
    }
    emitting = false;
    p.changed.notify_all();
  };

  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      const Worker worker = makeWorker();
      std::unique_lock<std::mutex> lock(p.mutex);
      for (;;) {
        p.changed.wait(lock, [&] { return !p.words.empty() || p.noMoreWords; });
        if (p.words.empty()) break;
        auto [index, word] = std::move(p.words.front());
        p.words.pop_front();
        p.changed.notify_all();
        lock.unlock();
        std::string text = worker(word);
        lock.lock();
        p.done.emplace(index, std::move(text));
        handOn(lock);
      }
    });
  }
  {
    std::unique_lock<std::mutex> lock(p.mutex);
    for (;;) {
      p.changed.wait(lock, [&] { return p.read - p.handedOn < ahead && p.words.size() < threads * 4; });
      lock.unlock();
      std::optional<std::string> word = nextWord();
      lock.lock();
      if (!word) break;
      p.words.emplace_back(p.read++, std::move(*word));
      p.changed.notify_all();
    }
    p.noMoreWords = true;
    p.changed.notify_all();
  }
  for (std::thread& worker : workers) worker.join();
  // A result can wait for one handed on by a thread that had already left.
  std::unique_lock<std::mutex> lock(p.mutex);
  handOn(lock);
}

}  // namespace pairnet::cli
