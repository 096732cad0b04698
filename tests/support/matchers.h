/*
 * Compares vectors with a tolerance and makes failures readable. GoogleTest finds `PrintTo`
 * through the namespace of the argument's type, which is why each overload stands in the namespace
 * of its type.
 */
#pragma once

#include <ostream>

#include <gmock/gmock.h>

#include "engine/core/format.h"
#include "engine/core/geometry.h"

/// Matches a vector within a thousandth of `expected`.
MATCHER_P(IsNear, expected, "is near " + Engine::Format("{0}", expected)) {
    return glm::distance(arg, expected) < 1e-3f;
}

namespace glm {
template <length_t N>
void PrintTo(const vec<N, float>& vector, std::ostream* out) {
    for (length_t axis = 0; axis < N; ++axis) *out << (axis == 0 ? "(" : ", ") << vector[axis];
    *out << ")";
}
}  // namespace glm

namespace Engine {
inline void PrintTo(const Rect& rect, std::ostream* out) {
    // The corner comes first, then the size: a rect at (1, 2) that is 3 wide and 4 high prints as
    // "(1, 2, 3, 4)".
    glm::PrintTo(Vector4(rect.min(), rect.size()), out);
}
}  // namespace Engine
