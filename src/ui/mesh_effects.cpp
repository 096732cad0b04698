/*
 * Changes the finished vertices of a graphic in place: one effect spreads the letters of a text,
 * the other colours a mesh along an axis. Both leave an inactive component's mesh untouched. The
 * gradient effect measures the whole mesh, turns each vertex's position into a time, samples its
 * colour and alpha keys there and blends the result with the vertex's own colour.
 */
#include "ui/mesh_effects.h"

using namespace Engine;

void TextSpacingEffect::Describe(TypeBuilder<TextSpacingEffect>& type) {
    type.Field("spacing", &TextSpacingEffect::spacing, Stored);
}

void TextSpacingEffect::ModifyMesh(Engine::UI::VertexHelper& vertices) {
    if (!IsActive()) return;
    // Each quad is two triangles of its corners 0, 1, 2 and 2, 3, 0; moving the corners moves both.
    const size_t quads = vertices.vertices.size() / 4;
    // The first quad stays in place and the shift grows with the index: a spacing of 2 moves the
    // second quad by 2 and the third by 4. Vertices left over after the last full quad are not
    // moved.
    for (size_t quad = 1; quad < quads; ++quad) {
        for (size_t corner = 0; corner < 4; ++corner)
            vertices.vertices[quad * 4 + corner].position.x += spacing * static_cast<float>(quad);
    }
}

namespace Zentho::UI {

void ColorGradient::ColorKey::Describe(TypeBuilder<ColorKey>& type) {
    type.Field("color", &ColorKey::color, Stored).Field("time", &ColorKey::time, Stored);
}

void ColorGradient::AlphaKey::Describe(TypeBuilder<AlphaKey>& type) {
    type.Field("alpha", &AlphaKey::alpha, Stored).Field("time", &AlphaKey::time, Stored);
}

void ColorGradient::Describe(TypeBuilder<ColorGradient>& type) {
    type.Field("colorKeys", &ColorGradient::colorKeys, Stored)
        .Field("alphaKeys", &ColorGradient::alphaKeys, Stored)
        .Method("Evaluate", &ColorGradient::Evaluate);
}

namespace {

/// Between the two keys around `time`, which are sorted by time.
template <class Key, class Value>
Value Between(const std::vector<Key>& keys, float time, Value Key::*value, Value otherwise) {
    if (keys.empty()) return otherwise;
    // Written as a negation so that a time that is not a number also takes the first key instead
    // of running through the loop.
    if (!(time > keys.front().time)) return keys.front().*value;
    for (size_t next = 1; next < keys.size(); ++next) {
        const Key &low = keys[next - 1], &high = keys[next];
        // With keys at 0.2 and 0.6, a time of 0.3 lies 0.25 of the way between them. Two keys at
        // the same time make a hard step: that exact time gives the first one's value, and
        // anything later starts from the second.
        if (time <= high.time) {
            const float span = high.time - low.time;
            return span > 0 ? Lerp(low.*value, high.*value, (time - low.time) / span) : high.*value;
        }
    }
    return keys.back().*value;
}

}  // namespace

Color ColorGradient::Evaluate(float time) const {
    const Color color = Between(colorKeys, time, &ColorKey::color, kWhite);
    // Alpha comes from its own keys and replaces that of the colour key. Without any keys the
    // result is opaque white.
    return color.WithAlpha(Between(alphaKeys, time, &AlphaKey::alpha, 1.0f));
}

void Describe(TypeBuilder<Gradient::GradientType>& type) {
    type.Value("Horizontal", Gradient::GradientType::Horizontal).Value("Vertical", Gradient::GradientType::Vertical);
}

void Describe(TypeBuilder<Gradient::GradientBlend>& type) {
    using enum Gradient::GradientBlend;
    type.Value("Override", Override).Value("Add", Add).Value("Multiply", Multiply);
}

void Gradient::Describe(TypeBuilder<Gradient>& type) {
    using T = Gradient;
    type.Field("GradientGradientType", &T::_gradientGradientType, Stored)
        .Field("GradientBlendMode", &T::_gradientBlendMode, Stored)
        .Field("Offset", &T::_offset, Stored)
        .Field("EffectGradient", &T::_effectGradient, Stored);
}

Color Gradient::GradientBlendColor(Color colorA, Color colorB) const {
    switch (_gradientBlendMode) {
        case GradientBlend::Add: return colorA + colorB;
        case GradientBlend::Multiply: return colorA * colorB;
        case GradientBlend::Override: break;
    }
    return colorB;
}

void Gradient::ModifyMesh(Engine::UI::VertexHelper& vertices) {
    if (!IsActive() || vertices.vertices.empty()) return;
    if (_gradientGradientType != GradientType::Horizontal && _gradientGradientType != GradientType::Vertical) return;
    const int axis = _gradientGradientType == GradientType::Horizontal ? 0 : 1;
    // The extent is taken over all vertices, so one gradient runs across the whole graphic and
    // does not restart at each quad.
    float min = vertices.vertices.front().position[axis], max = min;
    for (const Vertex& vertex : vertices.vertices) {
        min = std::min(min, vertex.position[axis]);
        max = std::max(max, vertex.position[axis]);
    }
    // Over no extent every vertex takes the colour at the start.
    const float scale = max > min ? 1 / (max - min) : 0;
    for (Vertex& vertex : vertices.vertices) {
        // For positions from 10 to 30, a vertex at 20 gives 0.5, and an offset of 0.2 makes it
        // 0.3. Times outside the keys take the colour of the nearest end.
        const float t = (vertex.position[axis] - min) * scale - _offset;
        vertex.color = Color32::From(GradientBlendColor(vertex.color.ToColor(), _effectGradient.Evaluate(t)));
    }
}

}  // namespace Zentho::UI
