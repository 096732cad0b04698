/*
 * Arithmetic and type description for inclusive frame ranges. Lengths and ends are computed in 64
 * bits and then held to the int limits, so extreme frames stop at a limit instead of wrapping.
 * Nothing here forces the start to come before the end, so a range may be inverted and its length
 * negative.
 */
#include "sequencer/frame_range.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/format.h"
#include "engine/reflect/type_builder.h"

namespace Ravo {

void Describe(Engine::TypeBuilder<FrameRangeOverlap>& type) {
    type.Value("MissOnLeft", FrameRangeOverlap::MissOnLeft)
        .Value("MissOnRight", FrameRangeOverlap::MissOnRight)
        .Value("IsContained", FrameRangeOverlap::IsContained)
        .Value("ContainsFull", FrameRangeOverlap::ContainsFull)
        .Value("ContainsStart", FrameRangeOverlap::ContainsStart)
        .Value("ContainsEnd", FrameRangeOverlap::ContainsEnd);
}

void FrameRange::Describe(Engine::TypeBuilder<FrameRange>& type) {
    using T = FrameRange;
    type.Constructor<int, int>()
        .Property(
            "Start", [](const T& range) { return range.start; }, [](T& range, int value) { range.start = value; },
            Engine::Stored)
        .Property(
            "End", [](const T& range) { return range.end; }, [](T& range, int value) { range.end = value; },
            Engine::Stored)
        .Property("Length", &T::Length, &T::SetLength)
        .Method("Contains", &T::Contains)
        .Method("ContainsExclusive", &T::ContainsExclusive)
        .Method("Collides", &T::Collides)
        .Method("Overlaps", Engine::Overload<const FrameRange&>(&T::Overlaps))
        .Method("Overlaps", Engine::Overload<int, int>(&T::Overlaps))
        .Method("Cull", &T::Cull)
        .Method("GetOverlap", &T::GetOverlap)
        .Method("Equals", [](const T& range, const T& other) { return range == other; })
        .Method("GetHashCode", [](const T& range) { return range.start + range.end; })
        .Method("ToString", &T::ToString);
}

int SaturatedFrame(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

int FrameRange::Length() const {
    // Widening `end` first makes the subtraction 64-bit: from -2000000000 to 2000000000 is
    // 4000000000, which is returned as 2147483647.
    return SaturatedFrame(std::int64_t{end} - start);
}

void FrameRange::SetLength(int length) {
    // Moves only the end: start 10 with length 10 gives end 20, and length 0 leaves a single
    // frame.
    if (length >= 0 && length != INT_MAX) end = SaturatedFrame(std::int64_t{start} + length);
}

int FrameRange::Cull(int frame) const {
    // std::clamp needs a low bound no higher than its high one, so an inverted range culls to its
    // start: [20, 10] turns any frame into 20.
    return std::clamp(frame, start, std::max(start, end));
}

// A miss is named for the side on which `other` lies. Take [10, 20]: against [12, 18] or itself it
// is ContainsFull, [15, 30] ContainsStart, [25, 30] MissOnRight, [5, 30] IsContained, [5, 15]
// ContainsEnd and [0, 5] MissOnLeft.
FrameRangeOverlap FrameRange::GetOverlap(const FrameRange& other) const {
    if (start <= other.start) {
        if (end >= other.end) return FrameRangeOverlap::ContainsFull;
        return end >= other.start ? FrameRangeOverlap::ContainsStart : FrameRangeOverlap::MissOnRight;
    }
    if (start <= other.end) return end < other.end ? FrameRangeOverlap::IsContained : FrameRangeOverlap::ContainsEnd;
    return FrameRangeOverlap::MissOnLeft;
}

std::string FrameRange::ToString() const {
    return fmt::format("[{}; {}]", start, end);
}

}  // namespace Ravo
