// Hints to the operating system about how the program uses its memory.
#pragma once

#include <cstddef>

namespace pairnet {

// Asks for `bytes` of memory starting at `data`, not yet touched, to be backed
// by huge pages where the system offers them on request.  Filling a list of
// millions of records otherwise costs one page fault per 4 KiB, which can
// outweigh the work itself.  Only a hint: it never changes what the memory
// holds, and does nothing where it is not supported.
void adviseHugePages(const void* data, std::size_t bytes);

}  // namespace pairnet
