/*
 * Plans a path to a destination and walks the agent along its corners, a frame at a time.
 * SetDestination fills mPath and points mNext at the corner to head for; Update moves toward that
 * corner and advances mNext as corners are reached. hasPath() is just mNext compared with the
 * corner count, so code that changes the corners must set mNext as well.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/core/time.h"
#include "engine/scene/transform.h"

namespace Engine::AI {

// Assigning `destination` by name goes through SetDestination, so it plans a new path and drops
// the bool result.
void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& type) {
    type.Field("speed", &NavMeshAgent::speed, Stored)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance, Stored)
        .Field("areaMask", &NavMeshAgent::areaMask, Stored)
        .Field("isStopped", &NavMeshAgent::isStopped)
        .Property("destination", &NavMeshAgent::destination,
                  [](NavMeshAgent& agent, Vector3 target) { agent.SetDestination(target); })
        .Property("hasPath", &NavMeshAgent::hasPath)
        .Property("path", [](const NavMeshAgent& agent) { return agent.path(); })
        .Property("pathStatus", &NavMeshAgent::pathStatus)
        .Property("remainingDistance", &NavMeshAgent::remainingDistance)
        .Property("velocity", &NavMeshAgent::velocity)
        .Method("SetDestination", &NavMeshAgent::SetDestination)
        .Method("ResetPath", &NavMeshAgent::ResetPath)
        .Method("Warp", &NavMeshAgent::Warp);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    mDestination = target;
    const bool found = NavMesh::CalculatePath(transform()->position(), target, areaMask, mPath);
    // Corner 0 is passed over as the place the agent sets out from. On failure the index goes past
    // the end, so hasPath() is false whatever corners mPath holds.
    mNext = found ? 1 : mPath.corners.size();
    return found;
}

void NavMeshAgent::ResetPath() {
    mPath.ClearCorners();
    mNext = 0;
    mVelocity = {};
}

bool NavMeshAgent::Warp(Vector3 position) {
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(position, hit, std::numeric_limits<float>::max(), areaMask)) return false;
    // Comes after the sampling, so a failed warp leaves path and position alone. A path kept past
    // this point would lead the agent on from its old place.
    ResetPath();
    transform()->SetPosition(hit.position);
    return true;
}

// Adds the straight line to the next corner and the legs after it: at 0 with corners 0, 3, 7 on a
// line and mNext 1, that is 3 + 4 = 7.
float NavMeshAgent::remainingDistance() const {
    if (!hasPath()) return 0;
    float distance = glm::distance(transform()->position(), mPath.corners[mNext]);
    for (size_t index = mNext + 1; index < mPath.corners.size(); ++index) {
        distance += glm::distance(mPath.corners[index - 1], mPath.corners[index]);
    }
    return distance;
}

void NavMeshAgent::Update() {
    NavMesh::BeforeAgentsMove();
    // Cleared before the early returns, so an agent that is stopped or has no path reports no
    // velocity.
    mVelocity = {};
    if (isStopped || !hasPath()) return;
    if (remainingDistance() <= stoppingDistance) return ResetPath();

    const Ref<Transform> moved = transform();
    Vector3 position = moved->position();
    const Vector3 start = position;
    // A negative, infinite or NaN speed gives no budget, and the agent stays where it is.
    float budget = std::isfinite(speed) ? std::max(speed, 0.0f) * Time::deltaTime() : 0;
    // One frame can round several corners. With a budget of 3.5 and a corner 2 away, 1.5 is left;
    // if the next is 3 away, the agent goes half of that leg.
    while (budget > 0 && hasPath()) {
        const Vector3 corner = mPath.corners[mNext];
        const float gap = glm::distance(position, corner);
        if (gap > budget) {
            position += (corner - position) * (budget / gap);
            break;
        }
        position = corner;
        budget -= gap;
        ++mNext;
    }
    // Taken from the real displacement, so it is lower than `speed` in a frame that rounds a
    // corner. The test avoids dividing by a zero frame time.
    if (Time::deltaTime() > 0) mVelocity = (position - start) / Time::deltaTime();
    moved->SetPosition(position);
}

}  // namespace Engine::AI
