#pragma once

#include <cstdint>
#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Ravo {

/// How one frame range lies against another.
enum class FrameRangeOverlap {
    MissOnLeft = -2,
    MissOnRight = -1,
    IsContained = 0,
    ContainsFull = 1,
    ContainsStart = 2,
    ContainsEnd = 3
};
void Describe(Engine::TypeBuilder<FrameRangeOverlap>& type);

/// `value` held to the range of an int: frames that files or sums carry past it stay at the nearest limit.
int SaturatedFrame(std::int64_t value);

/// A place on a timeline: two frames, both inclusive. [10, 20] has length 10 and covers 11 frames.
struct FrameRange {
    static void Describe(Engine::TypeBuilder<FrameRange>& type);

    int start = 0;
    int end = 0;

    /// Saturates where the difference leaves the range of an int.
    int Length() const;
    /// Ignores negative lengths and the largest int, which stands for "no limit".
    void SetLength(int length);

    bool Contains(int frame) const { return start <= frame && frame <= end; }
    bool ContainsExclusive(int frame) const { return start < frame && frame < end; }
    /// Ranges that only touch at one frame do not collide, but do overlap.
    bool Collides(const FrameRange& other) const { return start < other.end && end > other.start; }
    bool Overlaps(const FrameRange& other) const { return Overlaps(other.start, other.end); }
    bool Overlaps(int otherStart, int otherEnd) const { return start <= otherEnd && end >= otherStart; }
    int Cull(int frame) const;
    /// How this range lies against `other`.
    FrameRangeOverlap GetOverlap(const FrameRange& other) const;

    bool operator==(const FrameRange&) const = default;
    /// "[10; 20]".
    std::string ToString() const;
};

}  // namespace Ravo
