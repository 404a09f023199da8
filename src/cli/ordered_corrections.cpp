/*
 * Adapts correction to workInOrder by wrapping the task in a worker that owns a Corrector.
 */
#include "cli/ordered_corrections.h"

#include <memory>

#include "cli/ordered_work.h"

namespace pairnet::cli {

void correctInOrder(const Network& network, unsigned threads,
                    const std::function<std::optional<std::string>()>& nextWord, const WordTask& task,
                    const std::function<void(const std::string&)>& emit,
                    const std::function<void(std::size_t)>& emitted) {
  const auto makeWorker = [&]() -> Worker {
    // std::function needs a copyable callable; through the shared pointer, copies of one worker
    // keep using the same Corrector.
    auto corrector = std::make_shared<Corrector>(network);
    return [corrector, &task](const std::string& word) { return task(*corrector, word); };
  };
  workInOrder(threads, nextWord, makeWorker, emit, emitted);
}

}  // namespace pairnet::cli
