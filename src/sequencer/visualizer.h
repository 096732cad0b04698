#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/maths.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"

namespace Engine {
class Collider2D;
class Transform;
}  // namespace Engine

/// Authoring aids: flat outlines drawn as lines in the authoring tool's scene view, never in the running game. A 2D
/// point (x, y) of an outline stands for the world point (x, 0.4, y).
namespace RavoVisualizer {

/// Lines from each point to the next at the outlines' height, and from the last back to the first when `isClosed`.
void DrawPoints(const std::vector<Engine::Vector2>& points, bool isClosed, Engine::Color color);

/// An outline to draw later.
class IDrawData {
public:
    virtual ~IDrawData() = default;
    virtual void Draw() const = 0;
    virtual void Draw(Engine::Color color) const = 0;
};

struct Shape2DDrawData final : IDrawData {
    std::vector<Engine::Vector2> MultipliedPoints;
    Engine::Color Color = Engine::kWhite;
    bool IsClosed = false;

    void Draw() const override { DrawPoints(MultipliedPoints, IsClosed, Color); }
    void Draw(Engine::Color color) const override { DrawPoints(MultipliedPoints, IsClosed, color); }
};

/// Draws the first `PointsLenght` world points as an open line.
class BaseVisualizer : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<BaseVisualizer>& type);
    static constexpr float Y_OFFSET = 0.4f;

    bool IsVisible = true;
    bool DrawEdgesId = false;
    /// Works the local outline out again before every drawing.
    bool DynamicBounds = true;
    Engine::Color Color = Engine::kWhite;
    std::vector<Engine::Vector2> MultipliedPoints;
    int PointsLenght = 0;
    bool IsInited = false;

    virtual void Init();
    /// The drawing, when the tool draws its gizmos.
    virtual void OnGizmos();
    virtual void UpdateBounds() {}
    virtual void MultiplyMatrix() {}
    virtual void Draw();
    virtual std::unique_ptr<IDrawData> CreateDrawData() const { return nullptr; }

protected:
    void Awake() override { Init(); }
    void OnDrawGizmos() override {
        if (IsVisible) OnGizmos();
    }
};

/// A free outline in local coordinates.
class ShapeVisualizer : public BaseVisualizer {
public:
    static void Describe(Engine::TypeBuilder<ShapeVisualizer>& type);

    bool IsClosed = false;
    std::vector<Engine::Vector2> Points;
    Engine::Vector2 Offset{0};

    void MultiplyMatrix() override;
    void Draw() override { DrawPoints(MultipliedPoints, IsClosed, Color); }
    std::unique_ptr<IDrawData> CreateDrawData() const override;
};

/// A box of half-extents `Size` around `Center`, in the object's x and z.
class Box2dVisualizer final : public ShapeVisualizer {
public:
    static void Describe(Engine::TypeBuilder<Box2dVisualizer>& type);

    Engine::Vector2 Center{0};
    Engine::Vector2 Size{1};

    void SetData(Engine::Vector2 offset, Engine::Vector2 size);
    void Init() override;
    void UpdateBounds() override;
    void MultiplyMatrix() override;
};

/// A circle around `Center`, in the object's x and z; its radius is not scaled.
class Circle2dVisualizer final : public ShapeVisualizer {
public:
    static void Describe(Engine::TypeBuilder<Circle2dVisualizer>& type);

    /// Points of the outline; 0 for the default.
    unsigned CustomProximity = 0;
    Engine::Vector2 Center{0};
    Engine::Vector3 MultipliedCenter{0};
    float Radius = 1;
    float MultipliedRadius = 0;

    void SetData(Engine::Vector2 center, float radius);
    void Init() override;
    void MultiplyMatrix() override;
};

/// The sines and cosines of `n` steps round a circle, worked out once for each `n`.
class TrigonometryBaker {
public:
    struct Table {
        std::vector<double> sines;
        std::vector<double> cosines;
    };
    const Table& Get(unsigned count);

private:
    std::map<unsigned, Table> mBakingArray;
};

/// The outlines of 2D colliders, in their object's coordinates.
class Collider2dPointsGetter {
public:
    static constexpr unsigned CircleProximity = 20;
    /// Writes a collider's outline into the points, resizing them as needed.
    using GetCoordinatesMethod = std::function<void(const Engine::Collider2D&, std::vector<Engine::Vector2>&)>;

    static TrigonometryBaker& TrigonometryManager();
    /// The outline function of every kind of collider that has one, filled on first use.
    static const std::unordered_map<std::type_index, GetCoordinatesMethod>& GetTypeMethodDictionary();
    /// False for a kind of collider without an outline.
    static bool GetPoints(const Engine::Collider2D& collider, std::vector<Engine::Vector2>& points);
    /// `count` points round (cx, cy); 0 for the default count.
    static void GetCirclePoints(Engine::Vector2 center, float radius, std::vector<Engine::Vector2>& points,
                                unsigned count = 0);
    /// A capsule of `size` whose centre is moved by `offset`; a 0 count is the default. `lossyScale` scales both.
    static void GetCapsulePoints(Engine::Vector2 size, Engine::Vector2 offset, std::vector<Engine::Vector2>& points,
                                 unsigned count = 0, const Engine::Vector2* lossyScale = nullptr);
    static void CalculateCapsuleBoundsVertical(Engine::Vector2 half, Engine::Vector2& start, Engine::Vector2& end,
                                               float& radius);
    static void CalculateCapsuleBoundsHorizontal(Engine::Vector2 half, Engine::Vector2& start, Engine::Vector2& end,
                                                 float& radius);
};

/// Matrices of an object's placement, built from its parts.
class TransformUtils {
public:
    static Engine::Matrix4x4 Translate(Engine::Vector3 offset);
    static Engine::Matrix4x4 Scale(Engine::Vector3 scale);
    /// Angles in degrees.
    static Engine::Matrix4x4 RotateX(float degrees);
    static Engine::Matrix4x4 RotateY(float degrees);
    static Engine::Matrix4x4 RotateZ(float degrees);
    /// About y, then x, then z, as Euler angles turn.
    static Engine::Matrix4x4 Rotate(Engine::Vector3 euler);
    static Engine::Matrix4x4 TRS(Engine::Vector3 offset, Engine::Vector3 euler, Engine::Vector3 scale);
    static Engine::Matrix4x4 LocalToParent(const Engine::Transform& transform);
    /// The identity for none.
    static Engine::Matrix4x4 LocalToWorld(const Engine::Transform* transform);
    static Engine::Matrix4x4 GetGlobalTransformMatrix(const Engine::Transform& transform);
    static Engine::Matrix4x4 GetGlobalTransformMatrix(const Engine::Transform& transform, Engine::Vector3 position);
    static Engine::Matrix4x4 GetGlobalTransformMatrix2(const Engine::Transform& transform) {
        return LocalToWorld(&transform);
    }
};

/// Helpers over a kind of component.
class Utils {
public:
    /// Destroys the object's `T` at once, when it has one.
    template <std::derived_from<Engine::Component> T>
    static void SafeDestroyComponent(const Engine::Ref<Engine::GameObject>& object) {
        if (!object) return;
        if (const Engine::Ref<T> found = object->GetComponent<T>()) Engine::DestroyImmediate(found);
    }
    /// The objects of every active `T` in the scenes.
    template <std::derived_from<Engine::Component> T>
    static std::vector<Engine::Ref<Engine::GameObject>> FindComponents() {
        std::vector<Engine::Ref<Engine::GameObject>> objects;
        for (const auto& component : Engine::FindObjectsOfType(Engine::TypeOf<T>()))
            if (component) objects.push_back(component->gameObject());
        return objects;
    }
};

}  // namespace RavoVisualizer
