#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Ravo {

/// A list rebuilt whole from time to time and read on every step: up to `N` entries live in the owning object, on
/// the cache lines that the step reads anyway, right after the count, and longer lists on the heap. Rebuilding keeps
/// the heap's capacity, so a list that does not grow allocates nothing.
template <class T, size_t N>
class PackedList {
public:
    /// Room for `count` entries, to be filled before the list is read; the old ones are gone.
    std::span<T> Reset(size_t count) {
        if (count > N) mMore.resize(count);
        // A list as long as a 32-bit count allows would not fit in memory.
        mSize = static_cast<uint32_t>(count);
        return {Data(), count};
    }
    std::span<const T> Entries() const { return {Data(), mSize}; }
    size_t size() const { return mSize; }
    const T& operator[](size_t index) const { return Data()[index]; }

private:
    T* Data() { return mSize > N ? mMore.data() : mPacked.data(); }
    const T* Data() const { return mSize > N ? mMore.data() : mPacked.data(); }

    uint32_t mSize = 0;
    std::array<T, N> mPacked{};
    std::vector<T> mMore;
};

}  // namespace Ravo
