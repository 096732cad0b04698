/*
 * Keeps a list of the enabled colliders and answers rays, point queries and character moves from
 * it. Most solid shapes take the ray into local space without normalizing its direction, so each
 * result counts in lengths of the ray's own direction and can be compared across differently
 * scaled objects. Flat shapes only say whether they hold a local point, and `Collider2D` turns
 * rays and world points into that question. `Pick` and `CharacterController::Go` both go through
 * `Nearest`, and an empty optional means a miss throughout.
 */
#include "engine/animation/collider.h"

#include "engine/core/immortal.h"
#include "engine/core/time.h"

namespace Engine {
namespace {

// These are plain pointers that own nothing: a collider has to leave through `OnDisable` before it
// is destroyed. The order is that of enabling.
std::vector<Collider*>& Enabled() {
    return Immortal<std::vector<Collider*>>();
}

// Bit n of the mask stands for layer n: 5 lets through layers 0 and 2, and -1 lets through all of
// them. The layer has to be within 0 to 31 for the shift to be defined.
bool IsOnLayers(const Collider& collider, int layerMask) {
    return (static_cast<unsigned>(layerMask) >> collider.gameObject()->layer() & 1) != 0;
}

// The quotient is how far along the segment the point's foot lies. From (0, 0) to (4, 0), the
// point (1, 3) gives 4 / 16 = 0.25, so the foot is (1, 0) and the distance 3.
float DistanceToSegment(Vector2 point, Vector2 from, Vector2 to) {
    const Vector2 along = to - from;
    return glm::distance(point, Lerp(from, to, glm::dot(point - from, along) / glm::dot(along, along)));
}

/// Where along `step` from `origin` a ball around the origin is met: 0 from inside.
std::optional<float> RaycastBall(Vector3 origin, Vector3 step, float radius) {
    const float outside = glm::dot(origin, origin) - radius * radius;
    if (outside <= 0) return 0.0f;
    // Solves a·t² + 2·half·t + outside = 0 for the nearer root. From (-5, 0, 0) with step (1, 0,
    // 0) and radius 1, `outside` is 24, `half` is -5 and `reach` is 1, so t = 5 - 1 = 4.
    const float a = glm::dot(step, step), half = glm::dot(origin, step), reach = half * half - a * outside;
    // In turn: a step of no length, a line that passes by, and a ball that lies behind.
    if (a == 0 || reach < 0 || half > 0) return std::nullopt;
    return (-half - std::sqrt(reach)) / a;
}

/// The same for a triangle, met from either side.
std::optional<float> RaycastTriangle(Vector3 origin, Vector3 step, Vector3 a, Vector3 b, Vector3 c) {
    // The Möller–Trumbore test: `u` and `v` are the weights of `b` and `c` at the point met, `t`
    // the way along the step. Dividing by the signed determinant makes both sides count. It is 0
    // for a step parallel to the triangle and for a triangle without area.
    const Vector3 ab = b - a, ac = c - a, across = glm::cross(step, ac);
    const float determinant = glm::dot(ab, across);
    if (determinant == 0) return std::nullopt;
    const Vector3 fromA = origin - a;
    const float u = glm::dot(fromA, across) / determinant;
    const Vector3 up = glm::cross(fromA, ab);
    const float v = glm::dot(step, up) / determinant, t = glm::dot(ac, up) / determinant;
    if (u < 0 || v < 0 || u + v > 1 || t < 0) return std::nullopt;
    return t;
}

std::optional<float> Nearer(std::optional<float> one, std::optional<float> other) {
    if (!one || !other) return one ? one : other;
    return std::min(*one, *other);
}

/// The same for a capsule around the origin along `axis`, in local units.
std::optional<float> RaycastCapsule(Vector3 origin, Vector3 step, int axis, float radius, float height) {
    Vector3 along{};
    along[std::clamp(axis, 0, 2)] = 1;
    // `reach` runs from the centre to the middle of either end ball: height 2 and radius 0.5 give
    // 0.5. A height below twice the radius gives 0, which leaves a single ball.
    const float width = std::abs(radius), reach = std::max(std::abs(height) / 2 - width, 0.0f);
    const float at = glm::dot(origin, along);
    // Inside means within `width` of the nearest point on the core. The end balls alone would miss
    // a start in the middle of a long capsule.
    if (glm::distance(origin, along * std::clamp(at, -reach, reach)) <= width) return 0.0f;

    std::optional<float> met =
        Nearer(RaycastBall(origin - along * reach, step, width), RaycastBall(origin + along * reach, step, width));
    // Without its part along the axis, the ray against the side is a ray against a circle, so
    // `RaycastBall` serves again. That side has no ends, so a hit counts only if its height is
    // within `reach`; beyond it the balls decide. A ray along the axis has no step left here and
    // meets only the balls.
    const Vector3 across = origin - at * along, stepAcross = step - glm::dot(step, along) * along;
    const std::optional<float> side = RaycastBall(across, stepAcross, width);
    if (side && std::abs(at + *side * glm::dot(step, along)) <= reach) met = Nearer(met, side);
    return met;
}

/// The enabled collider but `except` that `ray` meets first, and how far along.
std::pair<Ref<Collider>, float> Nearest(const Ray& ray, int layerMask, const Collider* except) {
    Ref<Collider> first;
    // Stays infinite when nothing is met, which `Go` reads as unlimited room. Among equal
    // distances the collider enabled first wins.
    float nearest = kInfinity;
    for (Collider* collider : Enabled()) {
        if (collider == except || !IsOnLayers(*collider, layerMask)) continue;
        const float distance = collider->Raycast(ray).value_or(kInfinity);
        if (distance < nearest) std::tie(first, nearest) = std::pair(collider, distance);
    }
    return {first, nearest};
}

}  // namespace

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Static("Pick", Pick, Defaults(-1)).Method("Raycast", &Collider::Raycast);
}

Ref<Collider> Collider::Pick(const Ray& ray, int layerMask) {
    return Nearest(ray, layerMask, nullptr).first;
}

void Collider::OnEnable() {
    Enabled().push_back(this);
}

void Collider::OnDisable() {
    std::erase(Enabled(), this);
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>().Field("center", &BoxCollider::center, Stored).Field("size", &BoxCollider::size, Stored);
}

std::optional<float> BoxCollider::Raycast(const Ray& ray) const {
    const Vector3 origin = transform()->InverseTransformPoint(ray.origin) - center;
    const Vector3 step = transform()->InverseTransformVector(ray.direction);
    const Vector3 half = glm::abs(size) / 2.0f;
    // Each axis narrows the stretch of the ray that lies between its two faces; the box is met if
    // something is left. From x = -5 with step 1 and half size 1, the middle is at 5 and the
    // stretch runs from 4 to 6. Starting at 0 gives 0 from inside and rules out boxes behind.
    float enters = 0, leaves = kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces is between them all along or never, and dividing by its
        // step would fail.
        if (step[axis] == 0) {
            if (std::abs(origin[axis]) > half[axis]) return std::nullopt;
            continue;
        }
        const float middle = -origin[axis] / step[axis], reach = half[axis] / std::abs(step[axis]);
        enters = std::max(enters, middle - reach);
        leaves = std::min(leaves, middle + reach);
    }
    // `leaves` is still infinite only if the step is 0 on all axes.
    return enters <= leaves && leaves < kInfinity ? std::optional(enters) : std::nullopt;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>()
        .Field("center", &SphereCollider::center, Stored)
        .Field("radius", &SphereCollider::radius, Stored);
}

std::optional<float> SphereCollider::Raycast(const Ray& ray) const {
    return RaycastBall(transform()->InverseTransformPoint(ray.origin) - center,
                       transform()->InverseTransformVector(ray.direction), std::abs(radius));
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>()
        .Field("center", &CapsuleCollider::center, Stored)
        .Field("radius", &CapsuleCollider::radius, Stored)
        .Field("height", &CapsuleCollider::height, Stored)
        .Field("direction", &CapsuleCollider::direction, Stored);
}

std::optional<float> CapsuleCollider::Raycast(const Ray& ray) const {
    return RaycastCapsule(transform()->InverseTransformPoint(ray.origin) - center,
                          transform()->InverseTransformVector(ray.direction), direction, radius, height);
}

// `Move` joins these with a bitwise or, so one value can hold both `Sides` and `Below`.
void Describe(TypeBuilder<CollisionFlags>& type) {
    type.Value("None", CollisionFlags::None)
        .Value("Sides", CollisionFlags::Sides)
        .Value("Above", CollisionFlags::Above)
        .Value("Below", CollisionFlags::Below)
        .Open();
}

void CharacterController::Describe(TypeBuilder<CharacterController>& type) {
    type.Base<Collider>()
        .Field("center", &CharacterController::center, Stored)
        .Field("radius", &CharacterController::radius, Stored)
        .Field("height", &CharacterController::height, Stored)
        .Field("layerMask", &CharacterController::layerMask, Stored)
        .Method("Move", &CharacterController::Move)
        .Property("isGrounded", &CharacterController::isGrounded)
        .Property("collisionFlags", &CharacterController::collisionFlags)
        .Property("velocity", &CharacterController::velocity);
}

// Goes sideways first and then up or down, each with its own ray, so a wall doesn't stop a fall.
// The second ray starts from where the first move ended.
CollisionFlags CharacterController::Move(Vector3 motion) {
    const Vector3 start = transform()->position();
    const Vector3 across{motion.x, 0, motion.z};
    int flags = 0;
    if (Go(across, glm::length(across), std::abs(radius))) flags |= static_cast<int>(CollisionFlags::Sides);
    const float half = std::max(std::abs(height) / 2, std::abs(radius));
    // Without vertical motion `Go` returns false, so `Below` is reported only by a move that
    // presses downwards, even for a character at rest on the ground.
    if (Go({0, motion.y, 0}, std::abs(motion.y), half)) {
        flags |= static_cast<int>(motion.y < 0 ? CollisionFlags::Below : CollisionFlags::Above);
    }
    mFlags = static_cast<CollisionFlags>(flags);
    const float seconds = Time::deltaTime();
    // Taken from the way really covered: 0.1 in a frame of 0.02 seconds gives 5, however much was
    // asked for.
    mVelocity = seconds > 0 ? (transform()->position() - start) / seconds : Vector3();
    return mFlags;
}

bool CharacterController::Go(Vector3 motion, float distance, float reach) {
    if (distance <= 0 || !std::isfinite(distance)) return false;
    const Vector3 direction = motion / distance;
    const Ray ray{transform()->TransformPoint(center), direction};
    // Closer than `reach` already, the character stays put instead of being pushed back.
    const float room = std::max(Nearest(ray, layerMask, this).second - reach, 0.0f);
    transform()->SetPosition(transform()->position() + direction * std::min(distance, room));
    return room < distance;
}

std::optional<float> CharacterController::Raycast(const Ray& ray) const {
    // Only the centre goes through the transform. The capsule stays upright along y, with radius
    // and height in world units, as `Move` uses them.
    const Vector3 origin = ray.origin - transform()->TransformPoint(center);
    return RaycastCapsule(origin, ray.direction, 1, radius, height);
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& type) {
    type.Base<Collider>().Field("sharedMesh", &MeshCollider::sharedMesh, Stored);
}

std::optional<float> MeshCollider::Raycast(const Ray& ray) const {
    if (!sharedMesh) return std::nullopt;
    const Vector3 origin = transform()->InverseTransformPoint(ray.origin);
    const Vector3 step = transform()->InverseTransformVector(ray.direction);
    // Both lists are copied on each call, so the cost of a ray grows with the mesh even when it
    // misses.
    const std::vector<Vector3> corners = sharedMesh->vertices();
    const std::vector<Index> triangles = sharedMesh->triangles();
    std::optional<float> met;
    // One or two indices left over at the end are ignored. Only the surface counts: a ray from
    // inside a closed mesh gives the distance to its shell, not 0 as with the other solids.
    for (size_t at = 0; at + 2 < triangles.size(); at += 3) {
        met = Nearer(met, RaycastTriangle(origin, step, corners[triangles[at]], corners[triangles[at + 1]],
                                          corners[triangles[at + 2]]));
    }
    return met;
}

void Collider2D::Describe(TypeBuilder<Collider2D>& type) {
    type.Base<Collider>()
        .Static("AllAt", AllAt, Defaults(-1))
        .Field("offset", &Collider2D::offset, Stored)
        .Method("OverlapPoint", &Collider2D::OverlapPoint);
}

// The result is in the order of enabling, not of depth.
std::vector<Ref<Collider2D>> Collider2D::AllAt(Vector2 point, int layerMask) {
    std::vector<Ref<Collider2D>> found;
    for (Collider* collider : Enabled()) {
        auto* flat = dynamic_cast<Collider2D*>(collider);
        if (flat && IsOnLayers(*flat, layerMask) && flat->OverlapPoint(point)) found.emplace_back(flat);
    }
    return found;
}

// The point takes on the collider's own z, so depth plays no part for an object that faces along
// z.
bool Collider2D::OverlapPoint(Vector2 point) const {
    return HoldsWorldPoint({point, transform()->position().z});
}

std::optional<float> Collider2D::Raycast(const Ray& ray) const {
    const Vector3 normal = transform()->forward();
    // Where the ray crosses the plane through the object: from z = -10 along +z to an object at z
    // = 0 it is 10. A parallel ray divides by 0. NaN fails the comparison, and infinity leads to a
    // point that `HoldsWorldPoint` turns down as not finite.
    const float distance = glm::dot(transform()->position() - ray.origin, normal) / glm::dot(ray.direction, normal);
    return distance >= 0 && HoldsWorldPoint(ray.GetPoint(distance)) ? std::optional(distance) : std::nullopt;
}

bool Collider2D::HoldsWorldPoint(Vector3 point) const {
    const Vector3 scale = transform()->lossyScale();
    // An object scaled to nothing in x or y has no way back into local space. A z scale of 0 is
    // let through, since z is dropped below.
    if (scale.x == 0 || scale.y == 0 || !IsFinite(point)) return false;
    return Holds(Vector2(transform()->InverseTransformPoint(point)) - offset);
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& type) {
    type.Base<Collider2D>().Field("size", &BoxCollider2D::size, Stored);
}

bool BoxCollider2D::Holds(Vector2 point) const {
    // The border counts as inside. A negative size holds no point, unlike in `BoxCollider`, which
    // takes its absolute value.
    return glm::all(glm::lessThanEqual(glm::abs(point), size / 2.0f));
}

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& type) {
    type.Base<Collider2D>().Field("radius", &CircleCollider2D::radius, Stored);
}

void Describe(TypeBuilder<CapsuleDirection2D>& type) {
    type.Value("Vertical", CapsuleDirection2D::Vertical).Value("Horizontal", CapsuleDirection2D::Horizontal);
}

void CapsuleCollider2D::Describe(TypeBuilder<CapsuleCollider2D>& type) {
    type.Base<Collider2D>()
        .Field("size", &CapsuleCollider2D::size, Stored)
        .Field("direction", &CapsuleCollider2D::direction, Stored);
}

bool CapsuleCollider2D::Holds(Vector2 point) const {
    // `along` indexes the long axis and `1 - along` the other, whose size is the full width. A
    // vertical capsule of size (1, 3) has radius 0.5, and its core ends 1.5 - 0.5 = 1 from the
    // centre.
    const int along = direction == CapsuleDirection2D::Vertical ? 1 : 0;
    const float radius = size[1 - along] / 2;
    Vector2 end;
    end[along] = std::max(size[along] / 2 - radius, 0.0f);
    return DistanceToSegment(point, -end, end) <= radius;
}

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& type) {
    type.Base<Collider2D>().Field("points", &PolygonCollider2D::points, Stored);
}

bool PolygonCollider2D::Holds(Vector2 point) const {
    // Counts the edges that cross the point's height to its right; an odd number means inside. In
    // a square from (0, 0) to (4, 4), the point (1, 1) has only the edge at x = 4 to its right,
    // while (5, 1) has none.
    bool inside = false;
    for (size_t index = 0; index < points.size(); ++index) {
        const Vector2 from = points[index], to = points[(index + 1) % points.size()];
        // Settles the border first, which the count below would take as inside on some edges and
        // outside on others.
        if (DistanceToSegment(point, from, to) == 0) return true;
        // With a strict comparison at both ends, a corner at the point's height isn't counted
        // twice where the outline passes through. Level edges never span, so the heights given to
        // `InverseLerp` differ.
        const bool spansHeight = (from.y > point.y) != (to.y > point.y);
        if (spansHeight && point.x < Lerp(from.x, to.x, InverseLerp(from.y, to.y, point.y))) inside = !inside;
    }
    return inside;
}

void EdgeCollider2D::Describe(TypeBuilder<EdgeCollider2D>& type) {
    type.Base<Collider2D>()
        .Field("points", &EdgeCollider2D::points, Stored)
        .Field("edgeRadius", &EdgeCollider2D::edgeRadius, Stored);
}

bool EdgeCollider2D::Holds(Vector2 point) const {
    const auto isNear = [&](Vector2 from, Vector2 to) { return DistanceToSegment(point, from, to) <= edgeRadius; };
    // Tests each pair of neighbouring points. The line isn't closed from last to first as a
    // polygon is, and fewer than two points hold nothing.
    return std::ranges::adjacent_find(points, isNear) != points.end();
}

}  // namespace Engine
