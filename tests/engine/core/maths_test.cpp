/*
 * Checks conversions, rotations, damping and curves, mostly at the places where a plain formula
 * breaks down.
 */
#include "engine/core/maths.h"

#include "engine/core/curve.h"
#include "engine/core/random.h"
#include "support/matchers.h"

namespace Engine {
namespace {

TEST(Maths, ConvertsEveryFloatToAnInteger) {
    // A plain cast of NaN or of a value out of range is undefined in C++, so these must give 0 or
    // the nearest limit. 2^63 is one more than the largest 64-bit integer, and a half rounds to
    // the even neighbour.
    EXPECT_EQ(ToInt(NAN), 0);
    EXPECT_EQ(ToInt(-1.9), -1);
    EXPECT_EQ(ToInt(1e30), INT_MAX);
    EXPECT_EQ(ToInt<std::int64_t>(0x1p63), INT64_MAX);
    EXPECT_EQ(ToInt<unsigned>(-kInfinity), 0);
    EXPECT_EQ(RoundToInt(2.5), 2);
}

TEST(Maths, TurnsLeftHandedAboutZThenXThenY) {
    EXPECT_THAT(Euler({0, 90, 0}) * kForward, IsNear(kRight));
    EXPECT_THAT(Euler({90, 0, 0}) * kForward, IsNear(-kUp));
    // Only the order shows here: Z turns right to up, X turns up to forward, and Y turns forward
    // to right. The reverse order would end at left.
    EXPECT_THAT(Euler({90, 90, 90}) * kRight, IsNear(kRight));
    EXPECT_THAT(LookRotation({1, 0, 0}) * kUp, IsNear(kUp));
    EXPECT_THAT(LookRotation(kUp) * kForward, IsNear(kUp));
    EXPECT_EQ(LookRotation({}), Quaternion());
}

TEST(Maths, EulerAnglesGiveTheRotationBack) {
    Random::InitState(1);
    EXPECT_THAT(EulerAngles(Euler({10, -20, 30})), IsNear(Vector3(10, 340, 30)));
    for (int round = 0; round < 1000; ++round) {
        Vector3 angles = Random::insideUnitSphere() * 400.0f;
        // Every fourth round looks straight down or up, where turns about Y and Z become one and
        // the angles are no longer unique. That is why rotations are compared, not angles.
        if (round % 4 == 0) angles.x = round % 8 == 0 ? 90 : -90;
        ASSERT_LT(Angle(Euler(angles), Euler(EulerAngles(Euler(angles)))), 0.05f) << Format("{0}", angles);
    }
}

TEST(Maths, SmoothDampArrivesWithoutOvershooting) {
    // At 200 per second the first frame of 0.02 s alone could cover 4 of the 10 units, so without
    // a stop at the target it would shoot past.
    float position = 0, velocity = 200;
    for (int frame = 0; frame < 100; ++frame) {
        position = SmoothDamp(position, 10.0f, velocity, 0.3f, kInfinity, 0.02f);
        ASSERT_LE(position, 10);
    }
    EXPECT_NEAR(position, 10, 1e-3);
}

TEST(AnimationCurve, FollowsItsTangentsAndHoldsItsEnds) {
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(1, 10, 3, 20).Evaluate(1.5f), 12.5f);
    EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);
    // The keys are given out of order and must be sorted. The infinite tangent holds 1 right up to
    // time 2, and NaN gives the last value.
    const AnimationCurve stepped({{2, 5}, {0, 1, 0, kInfinity}});
    for (const auto& [time, value] : {std::pair{-1.0f, 1.0f}, {1.9f, 1}, {9, 5}, {NAN, 5}})
        EXPECT_EQ(stepped.Evaluate(time), value);
}

}  // namespace
}  // namespace Engine
