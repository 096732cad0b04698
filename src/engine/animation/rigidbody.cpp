/*
 * Moves an object by its velocity at each fixed step. Forces and accelerations gather in
 * `mAcceleration` until `FixedUpdate` uses them up, while impulses change the velocity at once.
 */
#include "engine/animation/rigidbody.h"

#include "engine/core/time.h"

namespace Engine {

void Describe(TypeBuilder<ForceMode>& type) {
    type.Value("Force", ForceMode::Force)
        .Value("Acceleration", ForceMode::Acceleration)
        .Value("Impulse", ForceMode::Impulse)
        .Value("VelocityChange", ForceMode::VelocityChange);
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
    type.StaticField("gravity", &gravity)
        .Field("velocity", &Rigidbody::velocity, Stored)
        .Field("mass", &Rigidbody::mass, Stored)
        .Field("drag", &Rigidbody::drag, Stored)
        .Field("useGravity", &Rigidbody::useGravity, Stored)
        .Field("isKinematic", &Rigidbody::isKinematic, Stored)
        .Method("AddForce", &Rigidbody::AddForce, Defaults(ForceMode::Force))
        .Method("MovePosition", &Rigidbody::MovePosition);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // Without a positive mass, forces and impulses have no effect; the other two modes ignore
    // mass.
    const float perMass = mass > 0 ? 1 / mass : 0;
    switch (mode) {
        case ForceMode::Force: mAcceleration += force * perMass; break;
        case ForceMode::Acceleration: mAcceleration += force; break;
        case ForceMode::Impulse: velocity += force * perMass; break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Rigidbody::MovePosition(Vector3 position) {
    transform()->SetPosition(position);
}

void Rigidbody::FixedUpdate() {
    // Emptied before the kinematic test, so that pushes given meanwhile do not pile up and act
    // later.
    const Vector3 pushed = std::exchange(mAcceleration, {});
    if (isKinematic) return;
    const float seconds = Time::deltaTime();
    velocity += (pushed + (useGravity ? gravity : Vector3())) * seconds;
    // The floor keeps strong drag from reversing the motion: drag 60 over 0.02 seconds would give
    // -0.2.
    velocity *= std::max(1 - drag * seconds, 0.0f);
    // Uses the velocity just updated, so a push moves the object within the same step.
    transform()->SetPosition(transform()->position() + velocity * seconds);
}

}  // namespace Engine
