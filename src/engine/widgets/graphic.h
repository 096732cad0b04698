#pragma once

#include "engine/render/batcher.h"
#include "engine/widgets/ui_behaviour.h"
#include "engine/widgets/vertex_helper.h"

namespace Engine {
class Canvas;
}

namespace Engine::UI {

/// Something that a canvas draws and that a pointer can hit. Its mesh is made again only after `SetVerticesDirty`.
class Graphic : public UIBehaviour {
public:
    static void Describe(TypeBuilder<Graphic>& type);

    bool raycastTarget = true;
    /// The default one when none.
    std::shared_ptr<Material> material;
    /// Multiplies all of its colours without touching the mesh. A control's states work through this.
    Color tint = kWhite;

    Color color() const { return mColor; }
    void SetColor(Color color) { SetLook(mColor, color); }
    /// The nearest one at or above it.
    Ref<Canvas> canvas() const;

    void SetVerticesDirty();
    void SetAllDirty();
    /// As of the last rebuild.
    const Geometry& mesh() const { return mMesh; }

    /// For the canvas.
    void RebuildMesh();
    virtual void Draw(Batcher& batcher, float alpha) const;
    /// Whether a point of its own plane, given in world space, is on it.
    virtual bool Covers(Vector3 worldPoint) const;
    /// Hears how many screen pixels a unit of its canvas has.
    virtual void SetPixelScale(float) {}

protected:
    /// Fills its rectangle unless overridden.
    virtual void OnPopulateMesh(VertexHelper& vertices);
    virtual const Texture* mainTexture() const { return nullptr; }
    DrawItem ToDrawItem(float alpha) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetAllDirty(); }

    /// For a member that the mesh depends on, and for one that its wished size depends on as well.
    template <class T>
    void SetLook(T& member, std::type_identity_t<T> value) {
        if (Assign(member, std::move(value))) SetVerticesDirty();
    }
    template <class T>
    void SetContent(T& member, std::type_identity_t<T> value) {
        if (Assign(member, std::move(value))) SetAllDirty();
    }

private:
    Color mColor = kWhite;
    VertexHelper mMesh;
    bool mIsQueued = false;
};

/// A graphic that masks apply to.
class MaskableGraphic : public Graphic {
public:
    using DescribedBase = MaskableGraphic;
    static void Describe(TypeBuilder<MaskableGraphic>& type);

    /// Whether it heeds the rectangle masks above it.
    bool maskable = true;
    /// How it heeds the sprite masks in its picture.
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    /// A rectangle mask calls both in each frame, with a rectangle in world space; once more, with `valid` false, when
    /// it no longer applies. `Cull` decides whether anything is left to draw.
    virtual void SetClipRect(Rect rect, bool valid);
    virtual void Cull(Rect rect, bool valid);
    bool isCulled() const { return mIsCulled; }

    void Draw(Batcher& batcher, float alpha) const override;
    bool Covers(Vector3 worldPoint) const override;

private:
    friend class CanvasTree;

    std::optional<Rect> mClip;
    bool mIsCulled = false;
    bool mIsUnderMask = false;
};

/// Changes the mesh of the graphic on its object, each time that is made. Effects apply in the order of the components.
class BaseMeshEffect : public UIBehaviour {
public:
    using DescribedBase = BaseMeshEffect;
    static void Describe(TypeBuilder<BaseMeshEffect>& type);

    virtual void ModifyMesh(VertexHelper& vertices) = 0;

protected:
    void SetVerticesDirty() const;

    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }
};

/// The upright rectangle around it, on the world's x and y.
Rect WorldRectOf(const RectTransform& rect);

}  // namespace Engine::UI
