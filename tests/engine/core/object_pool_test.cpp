/*
 * Allocates and frees raw blocks to check their alignment, reuse and separation.
 */
#include "engine/core/object_pool.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

TEST(ObjectPool, BlocksAreAlignedToALineAndAFreedOneIsTheNextOfItsSize) {
    // The sizes sit on both sides of the 64-byte line and of the 4096-byte limit up to which a
    // freed block must come straight back. Beyond it only alignment is promised.
    for (const size_t bytes : {1, 64, 65, 700, 4096, 4097, 100'000}) {
        SCOPED_TRACE(bytes);
        void* const first = Detail::PoolAllocate(bytes);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 64, 0u);
        // The block is freed with the size it was requested with, as that size tells which blocks
        // it belongs to.
        Detail::PoolFree(first, bytes);
        void* const second = Detail::PoolAllocate(bytes);
        if (bytes <= 4096) EXPECT_EQ(second, first);
        Detail::PoolFree(second, bytes);
    }
}

TEST(ObjectPool, BlocksOfOneRequestDoNotOverlap) {
    constexpr size_t kBytes = 200;
    std::byte* const first = static_cast<std::byte*>(Detail::PoolAllocate(kBytes));
    std::byte* const second = static_cast<std::byte*>(Detail::PoolAllocate(kBytes));
    EXPECT_TRUE(second >= first + kBytes || first >= second + kBytes);
    Detail::PoolFree(second, kBytes);
    Detail::PoolFree(first, kBytes);
}

}  // namespace
}  // namespace Engine::Testing
