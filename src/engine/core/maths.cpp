/*
 * Computes angles, rotations and transforms on top of glm, with chosen results where the plain
 * formula would divide by zero or lack a direction. Scalar wrapping rests on `Repeat`, and the
 * rotation builders first pass their directions through `Normalized`, whose zero result marks a
 * missing direction.
 */
#include "engine/core/maths.h"

#include <algorithm>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/format.h"

namespace Engine {

// The tolerance grows with the larger operand: 1000 allows about 0.001. Against 0 just 0 itself
// passes.
bool Approximately(float a, float b) {
    return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

// Flooring wraps negatives upwards: -30 with length 360 gives -30 + 360 = 330. The clamp catches
// rounding past either end.
float Repeat(float value, float length) {
    return length == 0 ? 0 : Clamp(value - std::floor(value / length) * length, 0, length);
}

// For length 3, value 4 stays 4 within the period of 6, and 3 - |4 - 3| gives 2.
float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, 2 * length) - length);
}

// From 10 to 350 the wrapped turn is 340, which becomes -20; exactly 180 stays positive.
float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

// Also works downwards: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
float InverseLerp(float a, float b, float value) {
    return a == b ? 0 : Clamp01((value - a) / (b - a));
}

float Angle(Vector3 from, Vector3 to) {
    from = Normalized(from);
    to = Normalized(to);
    if (from == Vector3() || to == Vector3()) return 0;
    // Unlike an arccosine, this stays precise for nearly parallel vectors and cannot leave its
    // domain through rounding.
    return glm::degrees(std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)));
}

Quaternion Euler(Vector3 degrees) {
    // The rightmost factor acts first.
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vector3 EulerAngles(Quaternion rotation) {
    // Indices are column, then row. Doubles keep the near-vertical test below meaningful.
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const double cosPitch = std::hypot(m[0][1], m[1][1]);
    const double pitch = std::atan2(-m[2][1], cosPitch);
    // Looking straight up or down, yaw and roll turn about one axis; yaw takes all of it.
    const glm::dvec3 radians = cosPitch < 1e-5
                                   ? glm::dvec3(pitch, std::atan2(-m[0][2], m[0][0]), 0)
                                   : glm::dvec3(pitch, std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1]));
    Vector3 degrees = glm::degrees(radians);
    // Tiny angles become 0 first, or -0.00001 would wrap to about 360.
    for (int axis = 0; axis < 3; ++axis)
        degrees[axis] = std::abs(degrees[axis]) < 1e-4f ? 0 : Repeat(degrees[axis], 360);
    return degrees;
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    axis = Normalized(axis);
    return axis == Vector3() ? Quaternion() : glm::angleAxis(glm::radians(degrees), axis);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    forward = Normalized(forward);
    const Vector3 right = Normalized(glm::cross(up, forward));
    // `right` is zero when `forward` is zero or parallel to `up`; the fallback gives the identity
    // for the former.
    if (right == Vector3()) return FromToRotation(kForward, forward);
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    from = Normalized(from);
    to = Normalized(to);
    return from == Vector3() || to == Vector3() ? Quaternion() : Normalized(glm::rotation(from, to));
}

Quaternion Normalized(Quaternion rotation) {
    const float length = glm::length(rotation);
    if (!std::isfinite(length) || length < 1e-6f) return {};
    // Leaving a unit quaternion as it is makes storing and reading one back exact.
    return std::abs(length - 1) < 1e-6f ? rotation : rotation / length;
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    return Normalized(glm::slerp(from, to, Clamp01(t)));
}

float Angle(Quaternion from, Quaternion to) {
    const Quaternion turn = glm::conjugate(from) * to;
    // A quaternion and its negative are the same rotation, so the absolute w keeps the result
    // within 0 to 180.
    return glm::degrees(2 * std::atan2(glm::length(Vector3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 matrix = glm::mat4_cast(rotation);
    // Scaling the columns applies scale before rotation; the translation comes last.
    for (int axis = 0; axis < 3; ++axis) matrix[axis] *= scale[axis];
    matrix[3] = Vector4(position, 1);
    return matrix;
}

}  // namespace Engine

std::string glm::ToString(vec2 vector) {
    return Engine::Format("({0:f1}, {1:f1})", vector.x, vector.y);
}

std::string glm::ToString(vec3 vector) {
    return Engine::Format("({0:f1}, {1:f1}, {2:f1})", vector.x, vector.y, vector.z);
}

std::string glm::ToString(vec4 vector) {
    return Engine::Format("({0:f1}, {1:f1}, {2:f1}, {3:f1})", vector.x, vector.y, vector.z, vector.w);
}

std::string glm::ToString(quat rotation) {
    return ToString(vec4(rotation.x, rotation.y, rotation.z, rotation.w));
}
