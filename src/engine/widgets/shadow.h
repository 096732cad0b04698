#pragma once

#include "engine/widgets/graphic.h"

namespace Engine::UI {

/// Draws the graphic on its object once more behind it, moved by `effectDistance` and in `effectColor`.
class Shadow : public BaseMeshEffect {
public:
    static void Describe(TypeBuilder<Shadow>& type);

    Color effectColor() const { return mColor; }
    void SetEffectColor(Color color) { Change(mColor, color); }
    /// In units of the canvas; positive y is up.
    Vector2 effectDistance() const { return mDistance; }
    void SetEffectDistance(Vector2 distance);
    /// Whether each copy also takes the alpha of the vertex it copies.
    bool useGraphicAlpha() const { return mUseGraphicAlpha; }
    void SetUseGraphicAlpha(bool use) { Change(mUseGraphicAlpha, use); }

    void ModifyMesh(VertexHelper& vertices) override;

protected:
    /// Puts one copy of `original` behind what `vertices` already holds, moved by `by`.
    void AddCopy(VertexHelper& vertices, const Geometry& original, Vector2 by) const;

private:
    template <class T>
    void Change(T& member, T value) {
        if (Assign(member, value)) SetVerticesDirty();
    }

    Color mColor{0, 0, 0, 0.5f};
    Vector2 mDistance{1, -1};
    bool mUseGraphicAlpha = true;
};

/// A shadow on all four diagonals, which rings the graphic.
class Outline final : public Shadow {
public:
    static void Describe(TypeBuilder<Outline>& type);

    void ModifyMesh(VertexHelper& vertices) override;
};

}  // namespace Engine::UI
