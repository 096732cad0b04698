#pragma once

#include "engine/navigation/nav_mesh.h"
#include "engine/scene/behaviour.h"

namespace Engine::AI {

/// Walks its object along a path on the navigation grid, at a steady speed, straight from corner to corner.
class NavMeshAgent final : public Behaviour {
public:
    static void Describe(TypeBuilder<NavMeshAgent>& type);

    /// In units a second.
    float speed = 3.5f;
    /// How near the destination it stops.
    float stoppingDistance = 0;
    int areaMask = NavMesh::AllAreas;
    bool isStopped = false;

    /// Answers whether a path there was found; without one the agent stands.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return mDestination; }
    void ResetPath();
    /// Puts the agent on the grid cell nearest to `position`, without a path; false when there is none.
    bool Warp(Vector3 position);

    bool hasPath() const { return mNext < mPath.corners.size(); }
    const NavMeshPath& path() const { return mPath; }
    NavMeshPathStatus pathStatus() const { return mPath.status; }
    float remainingDistance() const;
    Vector3 velocity() const { return mVelocity; }

private:
    void Update() override;

    NavMeshPath mPath;
    size_t mNext = 0;
    Vector3 mDestination{};
    Vector3 mVelocity{};
};

}  // namespace Engine::AI
