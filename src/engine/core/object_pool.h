#pragma once

#include <cstddef>
#include <memory>

namespace Engine {

namespace Detail {

/// A block of `bytes`, aligned to a cache line, from the pool.
void* PoolAllocate(size_t bytes);
/// Gives back a block that `PoolAllocate(bytes)` returned.
void PoolFree(void* block, size_t bytes);

}  // namespace Detail

/// Hands out the pool's blocks to the standard library's shared objects.
template <class T>
struct PoolAllocator {
    using value_type = T;
    static_assert(alignof(T) <= 64, "the pool aligns its blocks to a cache line and no further");

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}

    T* allocate(size_t count) { return static_cast<T*>(Detail::PoolAllocate(count * sizeof(T))); }
    void deallocate(T* block, size_t count) { Detail::PoolFree(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

/// A new `T` from the engine's pool, which hands out its blocks one after another, so that objects made together lie
/// next to each other on a few pages instead of among everything else on the heap.
/// A freed block is reused for the next object of its size. Under the address sanitizer the objects come from the
/// heap, so that it sees each of them.
template <class T>
std::shared_ptr<T> MakePooled() {
#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
    return std::make_shared<T>();
#else
    return std::allocate_shared<T>(PoolAllocator<T>{});
#endif
}

}  // namespace Engine
