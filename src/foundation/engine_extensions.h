#pragma once

#include "engine/scene/transform.h"

namespace Zentho::Utilities::EngineExtensions {

/// Puts a transform exactly on its parent.
inline void Reset(Engine::Transform& transform) {
    transform.SetLocalPosition({});
    transform.SetLocalRotation({});
    transform.SetLocalScale(Engine::Vector3(1));
}

}  // namespace Zentho::Utilities::EngineExtensions
