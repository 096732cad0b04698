#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <numbers>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Space is left-handed: x right, y up, z forward. Angles are degrees. Everything starts as zero or as the identity.
// glm does the arithmetic; this header adds the conventions, and the forms that are defined for degenerate input.

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Matrix4x4 = glm::mat4;
/// Its constructor takes w first.
using Quaternion = glm::quat;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kForward{0, 0, 1};

/// The one way from a float to an integer: towards zero, 0 for NaN, the nearest limit for what is out of range.
template <std::integral T = int>
constexpr T ToInt(double number) {
    using Limits = std::numeric_limits<T>;
    if (number != number) return 0;
    if (number <= static_cast<double>(Limits::min())) return Limits::min();
    if (number >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<T>(number);
}
inline int FloorToInt(double number) {
    return ToInt(std::floor(number));
}
inline int CeilToInt(double number) {
    return ToInt(std::ceil(number));
}
/// Halves go to the even neighbour.
inline int RoundToInt(double number) {
    return ToInt(std::nearbyint(number));
}

/// NaN gives `low`. Unlike `std::clamp` it accepts crossed limits, and tests `low` first.
constexpr float Clamp(float value, float low, float high) {
    return !(value >= low) ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}
/// 1 for zero.
constexpr float Sign(float value) {
    return value < 0 ? -1.0f : 1.0f;
}
/// Equal but for rounding.
bool Approximately(float a, float b);
/// `value` wrapped into 0 to `length`; 0 for a length of 0.
float Repeat(float value, float length);
float PingPong(float value, float length);
/// The shortest turn from one angle to another, from -180 to 180.
float DeltaAngle(float from, float to);
/// Where `value` lies between `a` and `b`, from 0 to 1; 0 when they are equal.
float InverseLerp(float a, float b, float value);

template <class T>
constexpr T LerpUnclamped(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
template <class T>
constexpr T Lerp(const T& a, const T& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

/// Zero for a vector too short to have a direction.
template <glm::length_t N>
glm::vec<N, float> Normalized(const glm::vec<N, float>& vector) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : glm::vec<N, float>();
}

template <glm::length_t N>
bool IsFinite(const glm::vec<N, float>& vector) {
    return !glm::any(glm::isnan(vector)) && !glm::any(glm::isinf(vector));
}

/// `T` is a float or a vector, here and in `SmoothDamp`. Never passes the target.
template <class T>
T MoveTowards(const T& current, const T& target, float maxDistance) {
    const float distance = glm::length(target - current);
    return distance <= maxDistance || distance == 0 ? target : current + (target - current) * (maxDistance / distance);
}

/// One step of a critically damped spring that takes about `smoothTime` to arrive and never overshoots.
template <class T>
T SmoothDamp(const T& current, const T& target, T& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0)) return current;
    smoothTime = Clamp(smoothTime, 1e-4f, kInfinity);
    const float stiffness = 2 / smoothTime;
    const float decay = std::exp(-stiffness * deltaTime);

    const T goal = MoveTowards(current, target, maxSpeed * smoothTime);
    const T offset = current - goal;
    const T pull = (velocity + offset * stiffness) * deltaTime;
    velocity = (velocity - pull * stiffness) * decay;
    const T next = goal + (offset + pull) * decay;
    if (glm::dot(target - current, next - target) <= 0) return next;
    velocity = T();
    return target;
}

/// From 0 to 180; 0 when either has no direction.
float Angle(Vector3 from, Vector3 to);

/// Turns about z, then x, then y.
Quaternion Euler(Vector3 degrees);
/// Angles from 0 to 360 that `Euler` turns back into `rotation`.
Vector3 EulerAngles(Quaternion rotation);
/// The identity for an axis without direction.
Quaternion AngleAxis(float degrees, Vector3 axis);
/// Points z along `forward`, with y as near to `up` as it can be. The identity for a `forward` without direction.
Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);
Quaternion FromToRotation(Vector3 from, Vector3 to);
/// The identity for a quaternion that is zero or not finite.
Quaternion Normalized(Quaternion rotation);
/// The short way round, with `t` held to 0 to 1.
Quaternion Slerp(Quaternion from, Quaternion to, float t);
float Angle(Quaternion from, Quaternion to);

Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
inline Vector3 MultiplyPoint(const Matrix4x4& matrix, Vector3 point) {
    return matrix * Vector4(point, 1);
}
inline Vector3 MultiplyVector(const Matrix4x4& matrix, Vector3 vector) {
    return matrix * Vector4(vector, 0);
}

}  // namespace Engine

// Beside their types, so that `Format` finds them.
namespace glm {
std::string ToString(vec2 vector);
std::string ToString(vec3 vector);
std::string ToString(vec4 vector);
std::string ToString(quat rotation);
}  // namespace glm
