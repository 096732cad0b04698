#pragma once

#include "engine/scene/rect_transform.h"

/// Short forms for transforms.
namespace Zentho::Base::Extensions::TransformExt {

template <Engine::Vector3 (Engine::Transform::*Getter)() const, int Axis>
float Coordinate(const Engine::Transform& t) {
    return (t.*Getter)()[Axis];
}

template <int Axis>
void SetPositionOn(Engine::Transform& t, float coordinate) {
    Engine::Vector3 position = t.position();
    position[Axis] = coordinate;
    t.SetPosition(position);
}

template <int Axis>
void SetLocalPositionOn(Engine::Transform& t, float coordinate) {
    Engine::Vector3 position = t.localPosition();
    position[Axis] = coordinate;
    t.SetLocalPosition(position);
}

inline constexpr auto GetPositionX = Coordinate<&Engine::Transform::position, 0>;
inline constexpr auto GetPositionY = Coordinate<&Engine::Transform::position, 1>;
inline constexpr auto GetPositionZ = Coordinate<&Engine::Transform::position, 2>;
inline constexpr auto GetLocalPositionX = Coordinate<&Engine::Transform::localPosition, 0>;
inline constexpr auto GetLocalPositionY = Coordinate<&Engine::Transform::localPosition, 1>;
inline constexpr auto GetLocalPositionZ = Coordinate<&Engine::Transform::localPosition, 2>;

inline constexpr auto SetPositionX = SetPositionOn<0>;
inline constexpr auto SetPositionY = SetPositionOn<1>;
inline constexpr auto SetPositionZ = SetPositionOn<2>;
inline constexpr auto SetLocalPositionX = SetLocalPositionOn<0>;
inline constexpr auto SetLocalPositionY = SetLocalPositionOn<1>;
inline constexpr auto SetLocalPositionZ = SetLocalPositionOn<2>;

inline void SetLocalScale(Engine::Transform& t, Engine::Vector3 newScale) {
    t.SetLocalScale(newScale);
}
inline void SetLocalScaleZero(Engine::Transform& t) {
    t.SetLocalScale({});
}

/// These two change one side of `sizeDelta`.
inline void SetWidth(Engine::RectTransform& rectTrans, float width) {
    rectTrans.SetSizeDelta({width, rectTrans.sizeDelta().y});
}
inline void SetHeight(Engine::RectTransform& rectTrans, float height) {
    rectTrans.SetSizeDelta({rectTrans.sizeDelta().x, height});
}

/// For all below `t`, but not for its own object.
void SetChildLayer(Engine::Transform& t, int layer);
/// The children are gone from `t` when it returns. In play they are destroyed at the end of the frame.
void DestroyChildren(Engine::Transform& t);

}  // namespace Zentho::Base::Extensions::TransformExt
