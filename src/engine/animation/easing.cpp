/*
 * Turns a start, an end and a time into an eased value. `Ease` uses the easing's number as an
 * index into one table, whose functions wrap a family's slow-starting shape with `In`, `Out` or
 * `InOut`; only `Clerp` works without a shape. The table has to stay in the order of the enum,
 * since the static assertion checks its length and not its order. `Describe` takes the names from
 * the same table.
 */
#include "engine/animation/easing.h"

#include "engine/core/format.h"
#include "engine/reflect/type_builder.h"

namespace Engine {
namespace {

// A shape says how much of the way is behind at `t`. Each family has one, which starts slowly.
using Progress = float (*)(float t);

template <int N>
float Power(float t) {
    float product = t;
    for (int factor = 1; factor < N; ++factor) product *= t;
    return product;
}

float Sine(float t) {
    return 1 - std::cos(t * kPi / 2);
}

float Expo(float t) {
    return std::exp2(10 * (t - 1));
}

// A quarter circle. Beyond 1 the root is of a negative number, so the result is not a number.
float Circ(float t) {
    return 1 - std::sqrt(1 - t * t);
}

// Four parabolas, run backwards so that the small bounces come first. At 0.5, x is 0.5 and falls
// in the second arc: 1 - (0.015625 + 0.75) = 0.234375.
float Bounce(float t) {
    const float x = 1 - t;
    const auto arc = [x](float top, float height) { return 1 - (7.5625f * (x - top) * (x - top) + height); };
    if (x < 1 / 2.75f) return arc(0, 0);
    if (x < 2 / 2.75f) return arc(1.5f / 2.75f, 0.75f);
    if (x < 2.5 / 2.75) return arc(2.25f / 2.75f, 0.9375f);
    return arc(2.625f / 2.75f, 0.984375f);
}

// Below zero until t passes amount / (amount + 1), and exactly 1 at 1. For `Back` it dips to about
// -0.1.
float Overshoot(float t, float amount) {
    return t * t * ((amount + 1) * t - amount);
}

float Back(float t) {
    return Overshoot(t, 1.70158f);
}

/// Squeezed into half the way, it overshoots as far as `Back` does.
float WideBack(float t) {
    return Overshoot(t, 2.5949094f);
}

float Elastic(float t) {
    // The formula gives about -0.0005 at 0, so both ends are answered directly.
    if (t == 0 || t == 1) return t;
    return -Expo(t) * std::sin((t - 1 - 0.075f) * 2 * kPi / 0.3f);
}

float Spring(float t) {
    // Past 1, the fractional power below would have a negative base and give no number.
    const float c = Clamp01(t);
    return (std::sin(c * kPi * (0.2f + 2.5f * c * c * c)) * std::pow(1 - c, 2.2f) + c) * (1 + 1.2f * (1 - c));
}

template <Progress Shape>
float In(float start, float end, float t) {
    return LerpUnclamped(start, end, Shape(t));
}

// The shape backwards in both time and progress: `Power<2>` at 0.25 gives 1 - 0.75 * 0.75 =
// 0.4375.
template <Progress Shape>
float Out(float start, float end, float t) {
    return LerpUnclamped(start, end, 1 - Shape(1 - t));
}

template <Progress Shape>
float InOut(float start, float end, float t) {
    return LerpUnclamped(start, end, t < 0.5f ? Shape(2 * t) / 2 : 1 - Shape(2 - 2 * t) / 2);
}

// From 350 to 10 the turn is -340, which becomes 20, so halfway is 360: the result is not wrapped.
float Clerp(float start, float end, float t) {
    const float turn = end - start;
    return start + (turn < -180 ? turn + 360 : turn > 180 ? turn - 360 : turn) * t;
}

// clang-format off
constexpr EasingCurve kCurves[] = {
    {"Linear", In<Power<1>>},       {"Clerp", Clerp},                 {"Spring", In<Spring>},
    {"EaseInQuad", In<Power<2>>},   {"EaseOutQuad", Out<Power<2>>},   {"EaseInOutQuad", InOut<Power<2>>},
    {"EaseInCubic", In<Power<3>>},  {"EaseOutCubic", Out<Power<3>>},  {"EaseInOutCubic", InOut<Power<3>>},
    {"EaseInQuart", In<Power<4>>},  {"EaseOutQuart", Out<Power<4>>},  {"EaseInOutQuart", InOut<Power<4>>},
    {"EaseInQuint", In<Power<5>>},  {"EaseOutQuint", Out<Power<5>>},  {"EaseInOutQuint", InOut<Power<5>>},
    {"EaseInSine", In<Sine>},       {"EaseOutSine", Out<Sine>},       {"EaseInOutSine", InOut<Sine>},
    {"EaseInExpo", In<Expo>},       {"EaseOutExpo", Out<Expo>},       {"EaseInOutExpo", InOut<Expo>},
    {"EaseInCirc", In<Circ>},       {"EaseOutCirc", Out<Circ>},       {"EaseInOutCirc", InOut<Circ>},
    {"EaseInBounce", In<Bounce>},   {"EaseOutBounce", Out<Bounce>},   {"EaseInOutBounce", InOut<Bounce>},
    {"EaseInBack", In<Back>},       {"EaseOutBack", Out<Back>},       {"EaseInOutBack", InOut<WideBack>},
    {"EaseInElastic", In<Elastic>}, {"EaseOutElastic", Out<Elastic>}, {"EaseInOutElastic", InOut<Elastic>},
};
// clang-format on
static_assert(std::size(kCurves) == static_cast<size_t>(Easing::EaseInOutElastic) + 1);

}  // namespace

void Describe(TypeBuilder<Easing>& type) {
    for (const EasingCurve& curve : kCurves) type.Value(curve.name, static_cast<Easing>(&curve - kCurves));
}

std::span<const EasingCurve> EasingCurves() {
    return kCurves;
}

float Ease(Easing easing, float start, float end, float t) {
    const auto index = static_cast<size_t>(easing);
    // A negative number becomes a huge index, so this one test catches it too.
    if (index >= std::size(kCurves)) throw Exception(Format("The easing {0} is out of range", easing));
    return kCurves[index].evaluate(start, end, t);
}

}  // namespace Engine
