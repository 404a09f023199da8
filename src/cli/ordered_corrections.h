// Correcting a stream of words on several threads, the results handed on in
// input order.
//
// The words are read on the calling thread as they are needed; each worker
// corrects with a Corrector of its own on the shared network; a result is
// handed to `emit` as soon as it and every result before it are done, so the
// output of a long run appears as it goes.  At most a bounded number of
// words are in flight, so memory stays bounded on any input.
//
// The results equal those of one Corrector taking the words in order only
// when the network's scores cannot carry over from word to word
// (Network::scoresCanCarryOver); on such a network the caller corrects on
// one thread.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "pairnet/corrector.h"

namespace pairnet::cli {

// What a worker makes of one word: the text to hand on (an output line, say).
using WordTask = std::function<std::string(Corrector& corrector, const std::string& word)>;

// Takes words from `nextWord` until it gives nothing, runs `task` on each on
// `threads` threads, and calls `emit` with each result in input order (on
// any of the threads, never two at once).  `emitted` is called after each
// run of results handed on, with how many so far (for progress).
void correctInOrder(const Network& network, unsigned threads,
                    const std::function<std::optional<std::string>()>& nextWord, const WordTask& task,
                    const std::function<void(const std::string&)>& emit,
                    const std::function<void(std::size_t done)>& emitted);

}  // namespace pairnet::cli
