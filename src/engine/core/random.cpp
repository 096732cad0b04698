/*
 * Draws floats, integers and points from one Mersenne Twister, seeded from the system at first
 * use, so calls of different kinds advance the same sequence.
 */
#include "engine/core/random.h"

#include <cstdint>
#include <random>

namespace Engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

template <class Vector>
Vector InsideUnitBall() {
    Vector point;
    do {
        // Points outside the ball are drawn again, which keeps the spread even.
        for (int axis = 0; axis < Vector::length(); ++axis) point[axis] = Random::Range(-1.0f, 1.0f);
    } while (glm::dot(point, point) > 1);
    return point;
}

}  // namespace

void Random::InitState(int seed) {
    Generator().seed(static_cast<std::uint32_t>(seed));
}

float Random::value() {
    // 24 bits fit a float exactly, so nothing rounds up to 1.
    return static_cast<float>(Generator()() >> 8) * 0x1p-24f;
}

float Random::Range(float min, float max) {
    return LerpUnclamped(min, max, value());
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto count = static_cast<std::uint64_t>(std::int64_t{max} - min);
    // Scales 32 random bits: for `Range(0, 6)`, a draw of 2^31 gives 3.
    return static_cast<int>(min + static_cast<std::int64_t>(Generator()() * count >> 32));
}

Vector2 Random::insideUnitCircle() {
    return InsideUnitBall<Vector2>();
}

Vector3 Random::insideUnitSphere() {
    return InsideUnitBall<Vector3>();
}

}  // namespace Engine
