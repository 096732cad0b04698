#pragma once

#include "engine/scene/behaviour.h"

namespace Zentho {

/// Turns its object smoothly towards a target. Keeps still while it has none.
class LookAtTarget final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<LookAtTarget>& type);

    Engine::Ref<Engine::Transform> target;
    /// Each frame covers this much of the remaining turn for each of its seconds.
    float speed = 8;

private:
    void LateUpdate() override;
};

}  // namespace Zentho
