/*
 * Evaluates the easing curves that sequence files pick by number and offers them to scripts by
 * name. Ordinary numbers go to the engine's curves, while `kBezier` needs a middle point and so
 * works only through the longer `Tween`.
 */
#include "sequencer/easing.h"

#include <cmath>
#include <stdexcept>

#include "engine/reflect/type_builder.h"

namespace Ravo {

void Describe(Engine::TypeBuilder<FEasingTypeName>& type) {
    type.Name("Ravo.FEasingType");
    // Numbers follow table order from 0, and `Tween` casts the same numbers to `Engine::Easing`,
    // so the two orders must agree.
    for (int number = 0; const Engine::EasingCurve& curve : Engine::EasingCurves())
        type.Value(curve.name, static_cast<FEasingTypeName>(number++));
    type.Value("Bezier", static_cast<FEasingTypeName>(kBezier));
}

void FEasing::Describe(Engine::TypeBuilder<FEasing>& type) {
    type.Static("Tween", Overload<float, float, float, FEasingType>(&FEasing::Tween))
        .Static("Tween", Overload<float, float, float, float, FEasingType>(&FEasing::Tween))
        .Static("Bezier", &FEasing::Bezier)
        .Static("Punch", &FEasing::Punch);
    // And each curve under its own name.
    for (const Engine::EasingCurve& curve : Engine::EasingCurves()) type.Static(curve.name, curve.evaluate);
}

float FEasing::Tween(float start, float end, float t, FEasingType easingType) {
    if (easingType < 0 || easingType >= kBezier)
        throw std::out_of_range("no easing curve " + std::to_string(easingType));
    return Engine::Ease(static_cast<Engine::Easing>(easingType), start, end, t);
}

float FEasing::Tween(float start, float middle, float end, float t, FEasingType easingType) {
    return easingType == kBezier ? Bezier(start, middle, end, t) : 0;
}

float FEasing::Bezier(float p0, float p1, float p2, float t) {
    // Points 0, 10, 0 at `t` 0.5 give 5: the middle point pulls the curve without being reached.
    return (1 - t) * ((1 - t) * p0 + t * p1) + t * ((1 - t) * p1 + t * p2);
}

float FEasing::Punch(float amplitude, float t) {
    // The formula alone would leave about 0.0008 of the amplitude at `t` 1.
    if (t == 0 || t == 1) return 0;
    return amplitude * std::exp2(-10 * t) * std::sin(t * 6.2831855f / 0.3f);
}

}  // namespace Ravo
