/*
 * Rounds sizes up to 64-byte classes and keeps the freed blocks of each class in a list, which
 * Allocate pops before it turns to the heap. Free must be given the size that was allocated, since
 * the class is worked out from it again.
 */
#include "platform/core/block_pool.h"

#include <new>

namespace block_pool {
namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // blocks up to 4 KiB are pooled

struct FreeBlock {
  FreeBlock* next;
};
FreeBlock* freeLists[kClasses] = {};

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
}  // namespace

void* Allocate(std::size_t size) {
  std::size_t c = ClassOf(size);
  if (c == 0 || c >= kClasses) return ::operator new(size);
  if (FreeBlock* b = freeLists[c]) {
    freeLists[c] = b->next;
    return b;
  }
  return ::operator new(c * kGranule);
}

void Free(void* p, std::size_t size) {
  if (!p) return;
  std::size_t c = ClassOf(size);
  if (c == 0 || c >= kClasses) {
    ::operator delete(p);
    return;
  }
  // The link lies in the freed block's own first bytes.
  auto* b = static_cast<FreeBlock*>(p);
  b->next = freeLists[c];
  freeLists[c] = b;
}
}  // namespace block_pool
