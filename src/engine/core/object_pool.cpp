#include "engine/core/object_pool.h"

#include <array>
#include <mutex>
#include <new>
#include <utility>

#include <sys/mman.h>

#include "engine/core/immortal.h"

namespace Engine::Detail {

namespace {

constexpr size_t kLine = 64;
/// What the pool takes from the heap at once, aligned to its size: one huge page where the system has them, so that
/// a thousand objects need one or two address translations. Where it has none, pages are taken as they are touched.
constexpr size_t kChunk = 2 * 1024 * 1024;
/// Larger blocks come from the heap.
constexpr size_t kLargest = 4096;

constexpr std::align_val_t kAlignment{kLine};

/// Blocks are whole cache lines. Those given back wait in a list for their size, linked through their first bytes;
/// the rest are cut from the current chunk in order. The pool keeps what it took from the heap for the process's life.
struct Pool {
    std::mutex mutex;
    std::array<void*, kLargest / kLine> freed{};
    std::byte* next = nullptr;
    std::byte* end = nullptr;
};

size_t LinesOf(size_t bytes) {
    return (bytes + kLine - 1) / kLine;
}

}  // namespace

void* PoolAllocate(size_t bytes) {
    if (bytes > kLargest) return ::operator new(bytes, kAlignment);
    const size_t lines = LinesOf(bytes);
    Pool& pool = Immortal<Pool>();
    const std::lock_guard lock(pool.mutex);
    if (void*& head = pool.freed[lines - 1]) return std::exchange(head, *static_cast<void**>(head));
    const size_t size = lines * kLine;
    if (static_cast<size_t>(pool.end - pool.next) < size) {
        pool.next = static_cast<std::byte*>(::operator new(kChunk, std::align_val_t{kChunk}));
#ifdef MADV_HUGEPAGE
        madvise(pool.next, kChunk, MADV_HUGEPAGE);
#endif
        pool.end = pool.next + kChunk;
    }
    return std::exchange(pool.next, pool.next + size);
}

void PoolFree(void* block, size_t bytes) {
    if (bytes > kLargest) return ::operator delete(block, kAlignment);
    Pool& pool = Immortal<Pool>();
    const std::lock_guard lock(pool.mutex);
    void*& head = pool.freed[LinesOf(bytes) - 1];
    *static_cast<void**>(block) = std::exchange(head, block);
}

}  // namespace Engine::Detail
