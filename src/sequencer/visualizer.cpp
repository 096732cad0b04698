/*
 * Turns local 2D outlines into world points and draws them as gizmo lines at one fixed height. A
 * drawing pass first refreshes the bounds when they are dynamic, then fills MultipliedPoints
 * through the transform, then draws from that result. Colliders take another path: a table keyed
 * by exact type finds the function that writes the outline, and circles and capsules share one
 * cache of sines and cosines. The matrix helpers at the end compose placements from offset,
 * rotation and scale.
 */
#include "sequencer/visualizer.h"

#include <numbers>

#include "engine/animation/collider.h"
#include "engine/core/application.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/debug_lines.h"
#include "engine/scene/transform.h"

namespace RavoVisualizer {

using namespace Engine;

void DrawPoints(const std::vector<Vector2>& points, bool isClosed, Color color) {
    Gizmos::color = color;
    const auto at = [](Vector2 point) { return Vector3(point.x, BaseVisualizer::Y_OFFSET, point.y); };
    // Needed before `front` and `back`, which are undefined on an empty vector; the gizmo colour
    // has already changed by then.
    if (points.size() < 2) return;
    for (size_t i = 0; i + 1 < points.size(); ++i) Gizmos::DrawLine(at(points[i]), at(points[i + 1]));
    if (isClosed) Gizmos::DrawLine(at(points.front()), at(points.back()));
}

// Base

void BaseVisualizer::Describe(TypeBuilder<BaseVisualizer>& type) {
    using T = BaseVisualizer;
    type.Field("IsVisible", &T::IsVisible, Stored)
        .Field("DrawEdgesId", &T::DrawEdgesId, Stored)
        .Field("DynamicBounds", &T::DynamicBounds, Stored)
        .Field("Color", &T::Color, Stored)
        .Field("MultipliedPoints", &T::MultipliedPoints, Stored)
        .Field("PointsLenght", &T::PointsLenght, Stored)
        .Field("IsInited", &T::IsInited, Stored);
}

void BaseVisualizer::Init() {
    IsInited = true;
    UpdateBounds();
}

void BaseVisualizer::OnGizmos() {
    if (!Application::isPlaying && !IsInited) Init();
    // With DynamicBounds off, a box keeps its old corners after a change of Size, but a change of
    // Center still shows, as MultiplyMatrix copies it each time.
    if (DynamicBounds) UpdateBounds();
    MultiplyMatrix();
    Draw();
}

void BaseVisualizer::Draw() {
    Gizmos::color = Color;
    // PointsLenght can disagree with the vector, so the smaller wins: 5 with three stored points
    // draws two lines, and a negative value draws none.
    const int count = std::min(PointsLenght, static_cast<int>(MultipliedPoints.size()));
    for (int i = 0; i + 1 < count; ++i)
        Gizmos::DrawLine({MultipliedPoints[i].x, Y_OFFSET, MultipliedPoints[i].y},
                         {MultipliedPoints[i + 1].x, Y_OFFSET, MultipliedPoints[i + 1].y});
}

// Shapes

void ShapeVisualizer::Describe(TypeBuilder<ShapeVisualizer>& type) {
    type.Base<BaseVisualizer>()
        .Field("IsClosed", &ShapeVisualizer::IsClosed, Stored)
        .Field("Points", &ShapeVisualizer::Points, Stored)
        .Field("Offset", &ShapeVisualizer::Offset, Stored);
}

void ShapeVisualizer::MultiplyMatrix() {
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    MultipliedPoints.resize(Points.size());
    for (size_t i = 0; i < Points.size(); ++i) {
        // The outline lies in the object's x and y here, and world z is dropped. Box and circle
        // use local x and z instead.
        const Vector3 world = MultiplyPoint(toWorld, {Points[i].x + Offset.x, Points[i].y + Offset.y, 0});
        MultipliedPoints[i] = {world.x, world.y};
    }
    PointsLenght = static_cast<int>(MultipliedPoints.size());
}

std::unique_ptr<IDrawData> ShapeVisualizer::CreateDrawData() const {
    auto data = std::make_unique<Shape2DDrawData>();
    // A negative PointsLenght becomes 0 before the cast, since -1 as size_t would be huge and
    // every point would be taken.
    const size_t count = std::min(static_cast<size_t>(std::max(PointsLenght, 0)), MultipliedPoints.size());
    data->MultipliedPoints.assign(MultipliedPoints.begin(), MultipliedPoints.begin() + static_cast<long>(count));
    data->IsClosed = IsClosed;
    data->Color = Color;
    return data;
}

void Box2dVisualizer::Describe(TypeBuilder<Box2dVisualizer>& type) {
    type.Base<ShapeVisualizer>()
        .Field("Center", &Box2dVisualizer::Center, Stored)
        .Field("Size", &Box2dVisualizer::Size, Stored);
}

void Box2dVisualizer::SetData(Vector2 offset, Vector2 size) {
    Center = offset;
    Size = size;
}

void Box2dVisualizer::Init() {
    Points.assign(4, Vector2(0));
    MultipliedPoints.assign(4, Vector2(0));
    IsInited = true;
    IsClosed = true;
    UpdateBounds();
}

void Box2dVisualizer::UpdateBounds() {
    // Size reaches from the centre to a side, so {1, 2} makes a box 2 wide and 4 deep. The corners
    // go round the edge in turn; another order would draw diagonals.
    Points = {{-Size.x, -Size.y}, {-Size.x, Size.y}, {Size.x, Size.y}, {Size.x, -Size.y}};
    Offset = Center;
}

void Box2dVisualizer::MultiplyMatrix() {
    Offset = Center;
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    MultipliedPoints.resize(Points.size());
    for (size_t i = 0; i < Points.size(); ++i) {
        const Vector2 local = Points[i] + Offset;
        const Vector3 world = MultiplyPoint(toWorld, {local.x, 0, local.y});
        MultipliedPoints[i] = {world.x, world.z};
    }
    PointsLenght = static_cast<int>(MultipliedPoints.size());
}

void Circle2dVisualizer::Describe(TypeBuilder<Circle2dVisualizer>& type) {
    using T = Circle2dVisualizer;
    type.Base<ShapeVisualizer>()
        .Field("CustomProximity", &T::CustomProximity, Stored)
        .Field("Center", &T::Center, Stored)
        .Field("MultipliedCenter", &T::MultipliedCenter, Stored)
        .Field("Radius", &T::Radius, Stored)
        .Field("MultipliedRadius", &T::MultipliedRadius, Stored);
}

void Circle2dVisualizer::SetData(Vector2 center, float radius) {
    Center = center;
    Radius = radius;
}

void Circle2dVisualizer::Init() {
    IsInited = true;
    IsClosed = true;
    UpdateBounds();
}

void Circle2dVisualizer::MultiplyMatrix() {
    // The transform moves only the centre. Radius is passed on as it is, so the outline keeps its
    // size under a scaled object.
    MultipliedCenter = MultiplyPoint(transform()->localToWorldMatrix(), {Center.x, 0, Center.y});
    MultipliedRadius = Radius;
    Collider2dPointsGetter::GetCirclePoints({MultipliedCenter.x, MultipliedCenter.z}, Radius, MultipliedPoints,
                                            CustomProximity);
    PointsLenght = static_cast<int>(MultipliedPoints.size());
}

// Outlines

const TrigonometryBaker::Table& TrigonometryBaker::Get(unsigned count) {
    // `made` is true only for a new count, so each table is filled once. Map nodes do not move, so
    // a returned reference stays valid while other tables are added.
    auto [found, made] = mBakingArray.try_emplace(count);
    if (made) {
        // The last angle is one step short of the full turn: a count of 4 gives 0, 90, 180 and 270
        // degrees.
        const double step = 2 * std::numbers::pi / static_cast<double>(count);
        double angle = 0;
        for (unsigned i = 0; i < count; ++i, angle += step) {
            found->second.sines.push_back(std::sin(angle));
            found->second.cosines.push_back(std::cos(angle));
        }
    }
    return found->second;
}

TrigonometryBaker& Collider2dPointsGetter::TrigonometryManager() {
    static TrigonometryBaker baker;
    return baker;
}

void Collider2dPointsGetter::GetCirclePoints(Vector2 center, float radius, std::vector<Vector2>& points,
                                             unsigned count) {
    const unsigned n = count == 0 ? CircleProximity : count;
    if (points.size() != n) points.assign(n, Vector2(0));
    const auto& table = TrigonometryManager().Get(n);
    // Starts on the right and goes towards positive y: centre (1, 0), radius 2 and n = 4 give (3,
    // 0), (1, 2), (-1, 0) and (1, -2), apart from rounding.
    for (unsigned i = 0; i < n; ++i)
        points[i] = {center.x + static_cast<float>(table.cosines[i]) * radius,
                     center.y + static_cast<float>(table.sines[i]) * radius};
}

// The arc centres sit one radius in from each tip: half (1, 3) gives start (0, 2), end (0, -2) and
// radius 1.
void Collider2dPointsGetter::CalculateCapsuleBoundsVertical(Vector2 half, Vector2& start, Vector2& end, float& radius) {
    start = end = Vector2(0);
    start.y = half.y - half.x;
    end.y = -(half.y - half.x);
    radius = half.x;
}

void Collider2dPointsGetter::CalculateCapsuleBoundsHorizontal(Vector2 half, Vector2& start, Vector2& end,
                                                              float& radius) {
    start = end = Vector2(0);
    start.x = half.x - half.y;
    end.x = -(half.x - half.y);
    radius = half.y;
}

void Collider2dPointsGetter::GetCapsulePoints(Vector2 size, Vector2 offset, std::vector<Vector2>& points,
                                              unsigned count, const Vector2* lossyScale) {
    unsigned n = count == 0 ? CircleProximity : count;
    Vector2 half = size / 2.0f;
    if (lossyScale) half *= *lossyScale;
    // A negative scale would otherwise make the radius negative. The shift below keeps the sign,
    // so the centre still moves to the mirrored side.
    half = glm::abs(half);
    Vector2 start(0), end(0);
    float radius = 0;
    const bool horizontal = half.x > half.y;
    // A capsule as wide as it is tall is a circle: the upright outline with both centres in the middle.
    if (horizontal)
        CalculateCapsuleBoundsHorizontal(half, start, end, radius);
    else
        CalculateCapsuleBoundsVertical(half, start, end, radius);
    const Vector2 shift = lossyScale ? offset * *lossyScale : offset;
    start += shift;
    end += shift;
    n += n % 4;
    // Four more than the arcs need, for the ends of the two straight sides: the default count of
    // 20 makes 24 points.
    points.assign(n + 4, Vector2(0));
    const auto& table = TrigonometryManager().Get(n);
    const auto round = [&](Vector2 around, unsigned angle) {
        return Vector2(around.x + static_cast<float>(table.cosines[angle]) * radius,
                       around.y + static_cast<float>(table.sines[angle]) * radius);
    };
    if (!horizontal) {
        const unsigned v = n / 2;
        points[0] = {start.x + radius, end.y};
        points[1] = {start.x + radius, start.y};
        // The upper arc stops one step short of the half turn, and the next point completes it.
        // For n = 20, v is 10: this fills points 2 to 11, the left side 12 and 13, the lower arc
        // 14 to 23. The step back to point 0 is left to a closed drawing.
        for (unsigned i = 0; i < v; ++i) points[2 + i] = round(start, i);
        points[v + 2] = {start.x - radius, start.y};
        points[v + 3] = {start.x - radius, end.y};
        for (unsigned i = 0; i < v; ++i) points[v + 4 + i] = round(end, v + i);
    } else {
        const unsigned v = n / 4;
        points[0] = {end.x, end.y - radius};
        points[1] = {start.x, start.y - radius};
        // The right-hand arc passes angle 0, where the table wraps, so it takes two loops: for n =
        // 20, entries 15 to 19, then 0 to 4. The left-hand arc below runs through 5 to 14.
        for (unsigned i = 0; i < v; ++i) points[2 + i] = round(start, 3 * v + i);
        for (unsigned i = 0; i < v; ++i) points[v + 2 + i] = round(start, i);
        points[2 * v + 2] = {start.x, start.y + radius};
        points[2 * v + 3] = {end.x, end.y + radius};
        for (unsigned i = 0; i < v; ++i) points[2 * v + 4 + i] = round(end, v + i);
        for (unsigned i = 0; i < v; ++i) points[3 * v + 4 + i] = round(end, 2 * v + i);
    }
}

namespace {

template <typename Kind>
std::pair<const std::type_index, Collider2dPointsGetter::GetCoordinatesMethod> Outline(
    void (*method)(const Kind&, std::vector<Vector2>&)) {
    // The cast needs no check: the key beside it is the type of Kind, and GetPoints looks up the
    // collider's exact type.
    return {typeid(Kind), [method](const Collider2D& collider, std::vector<Vector2>& points) {
                method(static_cast<const Kind&>(collider), points);
            }};
}

template <typename Kind>
void PointsPlusOffset(const Kind& collider, std::vector<Vector2>& points) {
    points.assign(collider.points.begin(), collider.points.end());
    for (auto& point : points) point += collider.offset;
}

}  // namespace

const std::unordered_map<std::type_index, Collider2dPointsGetter::GetCoordinatesMethod>&
Collider2dPointsGetter::GetTypeMethodDictionary() {
    static const std::unordered_map<std::type_index, GetCoordinatesMethod> TypeMethodDict{
        Outline<BoxCollider2D>(+[](const BoxCollider2D& box, std::vector<Vector2>& points) {
            const Vector2 o = box.offset;
            // Here the size is the full extent, unlike in Box2dVisualizer: offset (1, 0) and size
            // (2, 4) give corners from (0, -2) to (2, 2).
            const Vector2 h = box.size / 2.0f;
            points = {{o.x - h.x, o.y - h.y}, {o.x - h.x, o.y + h.y}, {o.x + h.x, o.y + h.y}, {o.x + h.x, o.y - h.y}};
        }),
        Outline<PolygonCollider2D>(PointsPlusOffset<PolygonCollider2D>),
        Outline<EdgeCollider2D>(PointsPlusOffset<EdgeCollider2D>),
        Outline<CircleCollider2D>(+[](const CircleCollider2D& circle, std::vector<Vector2>& points) {
            GetCirclePoints(circle.offset, circle.radius, points);
        }),
        Outline<CapsuleCollider2D>(+[](const CapsuleCollider2D& capsule, std::vector<Vector2>& points) {
            GetCapsulePoints(capsule.size, capsule.offset, points);
        }),
    };
    return TypeMethodDict;
}

bool Collider2dPointsGetter::GetPoints(const Collider2D& collider, std::vector<Vector2>& points) {
    const auto& methods = GetTypeMethodDictionary();
    // A class derived from a listed kind has a type id of its own, so it is not found, and
    // `points` stays as it was.
    const auto found = methods.find(typeid(collider));
    if (found == methods.end()) return false;
    found->second(collider, points);
    return true;
}

// Matrices

Matrix4x4 TransformUtils::Translate(Vector3 offset) {
    return glm::translate(Matrix4x4(1), offset);
}

Matrix4x4 TransformUtils::Scale(Vector3 scale) {
    return glm::scale(Matrix4x4(1), scale);
}

Matrix4x4 TransformUtils::RotateX(float degrees) {
    return glm::mat4_cast(AngleAxis(degrees, kRight));
}

Matrix4x4 TransformUtils::RotateY(float degrees) {
    return glm::mat4_cast(AngleAxis(degrees, kUp));
}

Matrix4x4 TransformUtils::RotateZ(float degrees) {
    return glm::mat4_cast(AngleAxis(degrees, kForward));
}

Matrix4x4 TransformUtils::Rotate(Vector3 euler) {
    // glm applies the rightmost matrix first, so about fixed axes a point turns round z, then x,
    // then y.
    return RotateY(euler.y) * RotateX(euler.x) * RotateZ(euler.z);
}

Matrix4x4 TransformUtils::TRS(Vector3 offset, Vector3 euler, Vector3 scale) {
    return Translate(offset) * Rotate(euler) * Scale(scale);
}

Matrix4x4 TransformUtils::LocalToParent(const Transform& transform) {
    return TRS(transform.localPosition(), transform.localEulerAngles(), transform.localScale());
}

Matrix4x4 TransformUtils::LocalToWorld(const Transform* transform) {
    if (!transform) return Matrix4x4(1);
    // Climbs to the root with each ancestor's matrix on the left, so the object's own placement
    // acts first. The full chain keeps the shear of a turned child under an unevenly scaled
    // parent.
    return LocalToWorld(transform->parent().get()) * LocalToParent(*transform);
}

Matrix4x4 TransformUtils::GetGlobalTransformMatrix(const Transform& transform) {
    return GetGlobalTransformMatrix(transform, transform.position());
}

Matrix4x4 TransformUtils::GetGlobalTransformMatrix(const Transform& transform, Vector3 position) {
    // The qualified name picks the engine's function, as the member TRS wants Euler angles. A
    // single offset, rotation and scale cannot hold shear, so the result can differ from
    // LocalToWorld.
    return Engine::TRS(position, transform.rotation(), transform.lossyScale());
}

}  // namespace RavoVisualizer
