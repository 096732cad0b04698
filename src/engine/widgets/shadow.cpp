/*
 * Puts tinted, shifted copies of a graphic's mesh behind the graphic itself. ModifyMesh takes a
 * copy of the incoming geometry, empties the helper, lets AddCopy append the shifted copies and
 * appends the untouched geometry last. Shadow makes one copy and Outline four, all from the same
 * colour, distance and alpha setting.
 */
#include "engine/widgets/shadow.h"

namespace Engine::UI {
namespace {

/// Farther than any canvas reaches, so that a copy cannot carry vertices beyond what a float holds.
constexpr float kMaxDistance = 600;

}  // namespace

void Shadow::Describe(TypeBuilder<Shadow>& type) {
    type.Property("effectColor", &Shadow::effectColor, &Shadow::SetEffectColor, Stored)
        .Property("effectDistance", &Shadow::effectDistance, &Shadow::SetEffectDistance, Stored)
        .Property("useGraphicAlpha", &Shadow::useGraphicAlpha, &Shadow::SetUseGraphicAlpha, Stored);
}

void Shadow::SetEffectDistance(Vector2 distance) {
    // Each axis is limited by itself, with NaN turned into 0: (NaN, 1000) becomes (0, 600).
    for (int axis : {0, 1})
        distance[axis] = std::isnan(distance[axis]) ? 0 : Clamp(distance[axis], -kMaxDistance, kMaxDistance);
    Change(mDistance, distance);
}

void Shadow::ModifyMesh(VertexHelper& vertices) {
    if (!IsActive()) return;
    const Geometry original = vertices;
    // What is appended later is drawn on top, so the helper is emptied to let the copies go in
    // before the original.
    vertices.Clear();
    AddCopy(vertices, original, mDistance);
    vertices.Append(original);
}

void Shadow::AddCopy(VertexHelper& vertices, const Geometry& original, Vector2 by) const {
    const Color32 color = Color32::From(mColor);
    Geometry copy = original;
    for (Vertex& vertex : copy.vertices) {
        vertex.position += Vector3(by, 0);
        // The product is taken as an int before the division, so 128 on 128 gives 64 rather than
        // overflowing a byte.
        const std::uint8_t alpha =
            mUseGraphicAlpha ? static_cast<std::uint8_t>(color.a * vertex.color.a / 255) : color.a;
        vertex.color = {color.r, color.g, color.b, alpha};
    }
    vertices.Append(copy);
}

void Outline::Describe(TypeBuilder<Outline>& type) {
    type.Base<Shadow>();
}

void Outline::ModifyMesh(VertexHelper& vertices) {
    if (!IsActive()) return;
    const Geometry original = vertices;
    vertices.Clear();
    const Vector2 distance = effectDistance();
    // Multiplying by the signs mirrors the distance, so (1, -1) and (1, 1) ring the graphic at the
    // same four places.
    for (const Vector2& corner : {Vector2(1, 1), Vector2(1, -1), Vector2(-1, 1), Vector2(-1, -1)})
        AddCopy(vertices, original, distance * corner);
    vertices.Append(original);
}

}  // namespace Engine::UI
