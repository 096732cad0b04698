/*
 * Evaluates tweens between two values along an easing curve and describes them to scripts.
 * GetValue eases each component separately through FEasing, except that a 3-vector with the Bezier
 * easing also bends through Middle. The templates are defined here, so the instantiations at the
 * end decide which value types other code can link against.
 */
#include "sequencer/tween.h"

#include <string_view>

#include "engine/reflect/type_builder.h"

namespace Ravo {

using namespace Engine;

void FTweenBase::Describe(TypeBuilder<FTweenBase>& type) {
    type.Field("EasingType", &FTweenBase::EasingType, Stored);
}

namespace {

/// The floats of a value, eased one at a time.
template <class T>
T EasedPerComponent(const T& from, const T& to, float t, FEasingType easing) {
    if constexpr (std::is_same_v<T, float>) {
        return FEasing::Tween(from, to, t, easing);
    } else if constexpr (std::is_same_v<T, Color>) {
        return {FEasing::Tween(from.r, to.r, t, easing), FEasing::Tween(from.g, to.g, t, easing),
                FEasing::Tween(from.b, to.b, t, easing), FEasing::Tween(from.a, to.a, t, easing)};
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        // Not normalised: each component follows the curve on its own.
        return Quaternion(FEasing::Tween(from.w, to.w, t, easing), FEasing::Tween(from.x, to.x, t, easing),
                          FEasing::Tween(from.y, to.y, t, easing), FEasing::Tween(from.z, to.z, t, easing));
    } else {
        // The vector types share this branch, which relies on T::length() and indexing.
        T value;
        for (int i = 0; i < T::length(); ++i) value[i] = FEasing::Tween(from[i], to[i], t, easing);
        return value;
    }
}

// A further value type needs its own name here as well as an instantiation at the end.
template <class T>
constexpr std::string_view kTweenName = "";
template <>
constexpr std::string_view kTweenName<float> = "Ravo.FTweenFloat";
template <>
constexpr std::string_view kTweenName<Color> = "Ravo.FTweenColor";
template <>
constexpr std::string_view kTweenName<Quaternion> = "Ravo.FTweenQuaternion";
template <>
constexpr std::string_view kTweenName<Vector2> = "Ravo.FTweenVector2";
template <>
constexpr std::string_view kTweenName<Vector3> = "Ravo.FTweenVector3";
template <>
constexpr std::string_view kTweenName<Vector4> = "Ravo.FTweenVector4";

}  // namespace

template <class T>
T FTween<T>::GetValue(float t) const {
    // Has to be `if constexpr`: the body reads x, y and z, which a float does not have, and would
    // not compile for it.
    if constexpr (std::is_same_v<T, Vector3>) {
        if (EasingType == kBezier)
            return {FEasing::Bezier(From.x, Middle.x, To.x, t), FEasing::Bezier(From.y, Middle.y, To.y, t),
                    FEasing::Bezier(From.z, Middle.z, To.z, t)};
    }
    return EasedPerComponent(From, To, t, EasingType);
}

template <class T>
void FTween<T>::Describe(TypeBuilder<FTween>& type) {
    // EasingType comes in through the base description. The two-value constructor leaves Middle at
    // its default.
    type.Name(std::string(kTweenName<T>))
        .template Base<FTweenBase>()
        .template Constructor<T, T>()
        .Field("From", &FTween::From, Stored)
        .Field("Middle", &FTween::Middle, Stored)
        .Field("To", &FTween::To, Stored)
        .Method("GetValue", &FTween::GetValue);
    // Only a 3-vector reads Middle when evaluated, so only it gets a way to be created with one.
    if constexpr (std::is_same_v<T, Vector3>)
        type.Static(
            "New", [](Vector3 from, Vector3 middle, Vector3 to) { return std::make_shared<FTween>(from, middle, to); });
}

// GetValue and Describe have their bodies in this file, so without these lines other files that
// use them would fail to link.
template struct FTween<float>;
template struct FTween<Color>;
template struct FTween<Quaternion>;
template struct FTween<Vector2>;
template struct FTween<Vector3>;
template struct FTween<Vector4>;

}  // namespace Ravo
