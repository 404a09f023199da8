// Working through a stream of words on several threads, the results handed
// on in input order.
//
// The words are read on the calling thread as they are needed; each thread
// works with a worker of its own (made by `makeWorker` on that thread); a
// result is handed to `emit` as soon as it and every result before it are
// done, so the output of a long run appears as it goes.  At most a bounded
// number of words are in flight, so memory stays bounded on any input.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace pairnet::cli {

// What one thread makes of a word: the text to hand on (an output line).
using Worker = std::function<std::string(const std::string& word)>;

// Takes words from `nextWord` until it gives nothing, runs a worker on each
// on `threads` threads, and calls `emit` with each result in input order (on
// any of the threads, never two at once).  `emitted` is called after each
// result handed on, with how many so far (for progress).
void workInOrder(unsigned threads, const std::function<std::optional<std::string>()>& nextWord,
                 const std::function<Worker()>& makeWorker, const std::function<void(const std::string&)>& emit,
                 const std::function<void(std::size_t done)>& emitted);

}  // namespace pairnet::cli
