#pragma once

#include "engine/core/maths.h"

namespace Engine {

/// An upright rectangle, given by its lowest corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return min() + size() * 0.5f; }

    /// The low edges are inside, the high edges are not.
    bool Contains(Vector2 point) const { return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax(); }
    bool Overlaps(const Rect& other) const {
        return other.xMax() > x && other.x < xMax() && other.yMax() > y && other.y < yMax();
    }
    /// Of size zero when the two do not overlap.
    Rect Intersection(const Rect& other) const {
        const Vector2 low = glm::max(min(), other.min());
        return MinMax(low, glm::max(low, glm::min(max(), other.max())));
    }

    bool operator==(const Rect&) const = default;
};

/// An upright box, given by its middle and its size.
struct Bounds {
    Vector3 center;
    Vector3 size;

    static Bounds MinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }

    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }

    bool Contains(Vector3 point) const { return Intersects({point, {}}); }
    bool Intersects(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(min(), other.max())) && glm::all(glm::lessThanEqual(other.min(), max()));
    }
    void Encapsulate(Vector3 point) { *this = MinMax(glm::min(min(), point), glm::max(max(), point)); }

    bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
