#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/scene/game_object.h"

namespace Engine {

/// Where a clone goes before it wakes. It keeps the local values of its original for what is not given.
struct Placement {
    /// None means the top of the active scene.
    Ref<Transform> parent;
    /// In world space.
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
};

/// Clones a scene object with all below it, a component with its object, or an asset; "(Clone)" is added to the name.
/// Stored members are copied. References into the cloned tree point into the clone, assets are shared, and records
/// are copied. Throws for none.
Held<Object> InstantiateObject(Ref<Object> original, const Placement& placement = {});

template <class T>
Held<T> Instantiate(const Ref<T>& original, const Placement& placement = {}) {
    return InstantiateObject(original, placement).template As<T>();
}

template <std::derived_from<Asset> T>
std::shared_ptr<T> Instantiate(const std::shared_ptr<T>& original) {
    return AsAsset<T>(InstantiateObject(original));
}

/// Clones trees that may refer to each other, under their own names, for `GameObject::Place`.
std::vector<Ref<GameObject>> CloneDormant(std::span<const Ref<GameObject>> roots);

}  // namespace Engine
