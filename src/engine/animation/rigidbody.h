#pragma once

#include "engine/scene/behaviour.h"

namespace Engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
void Describe(TypeBuilder<ForceMode>& type);

/// Moves its object by a velocity, at each fixed step, under gravity and the forces it is given. It collides with
/// nothing and does not turn.
class Rigidbody final : public Behaviour {
public:
    static void Describe(TypeBuilder<Rigidbody>& type);

    /// Metres per second per second, for all of them.
    static inline Vector3 gravity{0, -9.81f, 0};

    Vector3 velocity;
    float mass = 1;
    /// How much of its velocity it loses each second.
    float drag = 0;
    bool useGravity = true;
    /// Moves only by `MovePosition` and its transform.
    bool isKinematic = false;

    /// A force and an acceleration work over the next fixed step; an impulse and a change of velocity at once.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void MovePosition(Vector3 position);

private:
    void FixedUpdate() override;

    /// To be added over the next step.
    Vector3 mAcceleration;
};

}  // namespace Engine
