#include "engine/animation/collider.h"

#include "engine/core/immortal.h"

namespace Engine {
namespace {

std::vector<Collider*>& Enabled() {
    return Immortal<std::vector<Collider*>>();
}

bool IsOnLayers(const Collider& collider, int layerMask) {
    return (static_cast<unsigned>(layerMask) >> collider.gameObject()->layer() & 1) != 0;
}

float DistanceToSegment(Vector2 point, Vector2 from, Vector2 to) {
    const Vector2 along = to - from;
    return glm::distance(point, Lerp(from, to, glm::dot(point - from, along) / glm::dot(along, along)));
}

}  // namespace

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Static("Pick", Pick, Defaults(-1)).Method("Raycast", &Collider::Raycast);
}

Ref<Collider> Collider::Pick(const Ray& ray, int layerMask) {
    Ref<Collider> first;
    float nearest = kInfinity;
    for (Collider* collider : Enabled()) {
        const float distance =
            IsOnLayers(*collider, layerMask) ? collider->Raycast(ray).value_or(kInfinity) : kInfinity;
        if (distance < nearest) std::tie(first, nearest) = std::pair(collider, distance);
    }
    return first;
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
    float enters = 0, leaves = kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        if (step[axis] == 0) {
            if (std::abs(origin[axis]) > half[axis]) return std::nullopt;
            continue;
        }
        const float middle = -origin[axis] / step[axis], reach = half[axis] / std::abs(step[axis]);
        enters = std::max(enters, middle - reach);
        leaves = std::min(leaves, middle + reach);
    }
    return enters <= leaves && leaves < kInfinity ? std::optional(enters) : std::nullopt;
}

void Collider2D::Describe(TypeBuilder<Collider2D>& type) {
    type.Base<Collider>()
        .Static("AllAt", AllAt, Defaults(-1))
        .Field("offset", &Collider2D::offset, Stored)
        .Method("OverlapPoint", &Collider2D::OverlapPoint);
}

std::vector<Ref<Collider2D>> Collider2D::AllAt(Vector2 point, int layerMask) {
    std::vector<Ref<Collider2D>> found;
    for (Collider* collider : Enabled()) {
        auto* flat = dynamic_cast<Collider2D*>(collider);
        if (flat && IsOnLayers(*flat, layerMask) && flat->OverlapPoint(point)) found.emplace_back(flat);
    }
    return found;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    return HoldsWorldPoint({point, transform()->position().z});
}

std::optional<float> Collider2D::Raycast(const Ray& ray) const {
    const Vector3 normal = transform()->forward();
    const float distance = glm::dot(transform()->position() - ray.origin, normal) / glm::dot(ray.direction, normal);
    return distance >= 0 && HoldsWorldPoint(ray.GetPoint(distance)) ? std::optional(distance) : std::nullopt;
}

bool Collider2D::HoldsWorldPoint(Vector3 point) const {
    const Vector3 scale = transform()->lossyScale();
    if (scale.x == 0 || scale.y == 0 || !IsFinite(point)) return false;
    return Holds(Vector2(transform()->InverseTransformPoint(point)) - offset);
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& type) {
    type.Base<Collider2D>().Field("size", &BoxCollider2D::size, Stored);
}

bool BoxCollider2D::Holds(Vector2 point) const {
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
    bool inside = false;
    for (size_t index = 0; index < points.size(); ++index) {
        const Vector2 from = points[index], to = points[(index + 1) % points.size()];
        if (DistanceToSegment(point, from, to) == 0) return true;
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
    return std::ranges::adjacent_find(points, isNear) != points.end();
}

}  // namespace Engine
