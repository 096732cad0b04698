#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace Ravo {

/// A list rebuilt whole from time to time and read on every step: up to `N` entries live in the owning object, on
/// the cache lines that the step reads anyway, and longer lists on the heap. Rebuilding keeps the heap's capacity,
/// so a list that does not grow allocates nothing.
template <class T, size_t N>
class PackedList {
public:
    /// Room for `count` entries, to be filled before the list is read; the old ones are gone.
    std::span<T> Reset(size_t count) {
        if (count > N) mMore.resize(count);
        T* const entries = count > N ? mMore.data() : mPacked.data();
        mEntries = {entries, count};
        return {entries, count};
    }
    std::span<const T> Entries() const { return mEntries; }
    size_t size() const { return mEntries.size(); }
    const T& operator[](size_t index) const { return mEntries[index]; }

private:
    std::span<const T> mEntries;
    std::array<T, N> mPacked{};
    std::vector<T> mMore;
};

}  // namespace Ravo
