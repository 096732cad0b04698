#pragma once

#include <array>

#include "engine/scene/transform.h"

namespace Engine {

/// A transform with a rectangle, anchored in its parent's. Anchors and the pivot are fractions: (0, 0) is the bottom
/// left. The rectangle is the span between the anchors plus `sizeDelta`; its pivot sits at the transform's position.
///
/// Adding one to a scene object replaces its plain transform, and handles to the old one lead to the new.
class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    static void Describe(TypeBuilder<RectTransform>& type);

    /// In its own space, so the pivot is at (0, 0).
    const Rect& rect() const { return mRect; }

    Vector2 anchorMin() const { return mAnchorMin; }
    Vector2 anchorMax() const { return mAnchorMax; }
    Vector2 pivot() const { return mPivot; }
    Vector2 sizeDelta() const { return mSizeDelta; }
    /// The pivot's offset from its place between the anchors.
    Vector2 anchoredPosition() const { return mAnchoredPosition; }
    Vector3 anchoredPosition3D() const { return {mAnchoredPosition, localPosition().z}; }
    /// The corners' offsets from their anchors.
    Vector2 offsetMin() const { return mAnchoredPosition - mSizeDelta * mPivot; }
    Vector2 offsetMax() const { return mAnchoredPosition + mSizeDelta * (1.0f - mPivot); }

    void SetAnchorMin(Vector2 anchor) { Change(mAnchorMin, anchor); }
    void SetAnchorMax(Vector2 anchor) { Change(mAnchorMax, anchor); }
    void SetPivot(Vector2 pivot) { Change(mPivot, pivot); }
    void SetSizeDelta(Vector2 size) { Change(mSizeDelta, size); }
    void SetAnchoredPosition(Vector2 position) { Change(mAnchoredPosition, position); }
    void SetAnchoredPosition3D(Vector3 position);
    void SetOffsetMin(Vector2 offset) { SetOffsets(offset, offsetMax()); }
    void SetOffsetMax(Vector2 offset) { SetOffsets(offsetMin(), offset); }
    void SetLocalPosition(Vector3 position) override;
    /// Sets `sizeDelta` so that the rectangle gets this size.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// Bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;

private:
    void Refit() override;

    void Change(Vector2& member, Vector2 value);
    void SetOffsets(Vector2 min, Vector2 max);
    /// The span between the anchors, in the parent's space.
    Rect AnchorSpan() const;

    Vector2 mAnchorMin{0.5f};
    Vector2 mAnchorMax{0.5f};
    Vector2 mPivot{0.5f};
    Vector2 mSizeDelta{100};
    Vector2 mAnchoredPosition;
    Rect mRect{-50, -50, 100, 100};
};

void Describe(TypeBuilder<RectTransform::Axis>& type);

}  // namespace Engine
