#pragma once

#include <optional>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"

// Shapes that can be asked what lies at a point or along a ray. Nothing collides or moves by itself.

namespace Engine {

class Collider : public Behaviour {
public:
    static void Describe(TypeBuilder<Collider>& type);

    /// The enabled collider that `ray` meets first, on one of the layers of the mask.
    static Ref<Collider> Pick(const Ray& ray, int layerMask = -1);

    /// How far along `ray` it is met.
    virtual std::optional<float> Raycast(const Ray& ray) const = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// A box, which may be flat.
class BoxCollider final : public Collider {
public:
    static void Describe(TypeBuilder<BoxCollider>& type);

    Vector3 center;
    Vector3 size{1};

    std::optional<float> Raycast(const Ray& ray) const override;
};

/// A ball, which its object's scale may stretch.
class SphereCollider final : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& type);

    Vector3 center;
    float radius = 0.5f;

    std::optional<float> Raycast(const Ray& ray) const override;
};

/// A cylinder with half balls for ends along one local axis (0 is x, 1 is y, 2 is z); a ball when it is no longer
/// than it is wide.
class CapsuleCollider final : public Collider {
public:
    static void Describe(TypeBuilder<CapsuleCollider>& type);

    Vector3 center;
    float radius = 0.5f;
    float height = 2;
    int direction = 1;

    std::optional<float> Raycast(const Ray& ray) const override;
};

enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };
void Describe(TypeBuilder<CollisionFlags>& type);

/// An upright capsule that moves only when told to, and then stops short of what is in its way: the nearest enabled
/// collider that a ray from its centre meets in the direction of travel. Its object's scale does not change its size.
class CharacterController final : public Collider {
public:
    static void Describe(TypeBuilder<CharacterController>& type);

    Vector3 center;
    float radius = 0.5f;
    float height = 2;
    /// Which layers stop it.
    int layerMask = -1;

    /// Goes along `motion` first across, then up or down, as far as it can each way. Answers which ways it was stopped.
    CollisionFlags Move(Vector3 motion);
    /// Stopped going down by its last move.
    bool isGrounded() const { return (static_cast<int>(mFlags) & static_cast<int>(CollisionFlags::Below)) != 0; }
    CollisionFlags collisionFlags() const { return mFlags; }
    /// Of its last move, over the frame's time.
    Vector3 velocity() const { return mVelocity; }

    std::optional<float> Raycast(const Ray& ray) const override;

private:
    /// Moves up to `distance` along `direction` and answers whether something stopped it.
    bool Go(Vector3 direction, float distance, float reach);

    CollisionFlags mFlags = CollisionFlags::None;
    Vector3 mVelocity;
};

/// The triangles of a mesh, met from either side.
class MeshCollider final : public Collider {
public:
    static void Describe(TypeBuilder<MeshCollider>& type);

    std::shared_ptr<Mesh> sharedMesh;

    std::optional<float> Raycast(const Ray& ray) const override;
};

/// A shape on its object's x and y. Its outline counts as inside.
class Collider2D : public Collider {
public:
    static void Describe(TypeBuilder<Collider2D>& type);

    /// The enabled ones that hold a point of the world's x and y, on one of the layers of the mask.
    static std::vector<Ref<Collider2D>> AllAt(Vector2 point, int layerMask = -1);

    Vector2 offset;

    /// Whether it holds a point of the world's x and y.
    bool OverlapPoint(Vector2 point) const;
    std::optional<float> Raycast(const Ray& ray) const override;

private:
    /// `point` is in its object's space, less the offset.
    virtual bool Holds(Vector2 point) const = 0;
    bool HoldsWorldPoint(Vector3 point) const;
};

class BoxCollider2D final : public Collider2D {
public:
    static void Describe(TypeBuilder<BoxCollider2D>& type);

    Vector2 size{1};

private:
    bool Holds(Vector2 point) const override;
};

class CircleCollider2D final : public Collider2D {
public:
    static void Describe(TypeBuilder<CircleCollider2D>& type);

    float radius = 0.5f;

private:
    bool Holds(Vector2 point) const override { return glm::length(point) <= radius; }
};

enum class CapsuleDirection2D { Vertical, Horizontal };
void Describe(TypeBuilder<CapsuleDirection2D>& type);

/// A box with half circles for ends; a circle when it is no longer than it is wide.
class CapsuleCollider2D final : public Collider2D {
public:
    static void Describe(TypeBuilder<CapsuleCollider2D>& type);

    Vector2 size{1, 2};
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

private:
    bool Holds(Vector2 point) const override;
};

/// A closed outline, convex or not.
class PolygonCollider2D final : public Collider2D {
public:
    static void Describe(TypeBuilder<PolygonCollider2D>& type);

    std::vector<Vector2> points;

private:
    bool Holds(Vector2 point) const override;
};

/// An open line, which holds what is within `edgeRadius` of it.
class EdgeCollider2D final : public Collider2D {
public:
    static void Describe(TypeBuilder<EdgeCollider2D>& type);

    std::vector<Vector2> points;
    float edgeRadius = 0;

private:
    bool Holds(Vector2 point) const override;
};

}  // namespace Engine
