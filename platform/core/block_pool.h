// A free-list allocator for small blocks that are made and dropped during play (coroutine
// frames, scheduler records): after warm-up a frame allocates nothing from the heap.
// Main thread only.
#pragma once

#include <cstddef>

namespace block_pool {
void* Allocate(std::size_t size);
void Free(void* p, std::size_t size);
}  // namespace block_pool
