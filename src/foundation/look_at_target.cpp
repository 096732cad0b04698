#include "foundation/look_at_target.h"

#include "engine/core/time.h"

using namespace Engine;

namespace Zentho {

void LookAtTarget::Describe(TypeBuilder<LookAtTarget>& type) {
    type.Field("target", &LookAtTarget::target, Stored).Field("speed", &LookAtTarget::speed, Stored);
}

void LookAtTarget::LateUpdate() {
    if (!target) return;
    Transform& self = *transform();
    const Vector3 direction = target->position() - self.position();
    if (glm::length(direction) > 0.001f) {
        self.SetRotation(Slerp(self.rotation(), LookRotation(direction), speed * Time::deltaTime()));
    }
}

}  // namespace Zentho
