/*
 * Lays out rectangles inside their parents. The anchors pick a span of the parent's rectangle, and
 * `Refit` derives the local position and `mRect` from that span and the stored layout values.
 * Setters change those values and refit; a changed rectangle passes the work on to the children.
 */
#include "engine/scene/rect_transform.h"

#include "engine/scene/behaviour.h"

namespace Engine {

void Describe(TypeBuilder<RectTransform::Axis>& type) {
    type.Value("Horizontal", RectTransform::Axis::Horizontal).Value("Vertical", RectTransform::Axis::Vertical);
}

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
    using T = RectTransform;
    const auto worldCorners = [](const T& self) {
        const auto corners = self.GetWorldCorners();
        return std::vector(corners.begin(), corners.end());
    };
    // The properties without `Stored` are computed from others, so storing them would be
    // redundant.
    type.Base<Transform>()
        .Property("anchorMin", &T::anchorMin, &T::SetAnchorMin, Stored)
        .Property("anchorMax", &T::anchorMax, &T::SetAnchorMax, Stored)
        .Property("pivot", &T::pivot, &T::SetPivot, Stored)
        .Property("sizeDelta", &T::sizeDelta, &T::SetSizeDelta, Stored)
        .Property("anchoredPosition", &T::anchoredPosition, &T::SetAnchoredPosition, Stored)
        .Property("anchoredPosition3D", &T::anchoredPosition3D, &T::SetAnchoredPosition3D)
        .Property("offsetMin", &T::offsetMin, &T::SetOffsetMin)
        .Property("offsetMax", &T::offsetMax, &T::SetOffsetMax)
        .Property("rect", &T::rect)
        .Method("SetSizeWithCurrentAnchors", &T::SetSizeWithCurrentAnchors)
        .Method("GetWorldCorners", worldCorners);
}

// In a parent rectangle from (-100, -50) to (100, 50), anchors (0, 0) and (1, 0.5) span (-100,
// -50) to (100, 0). Below a plain transform or none, a default `Rect` takes the parent's place.
Rect RectTransform::AnchorSpan() const {
    const auto* outer = dynamic_cast<const RectTransform*>(parent().get());
    const Rect area = outer ? outer->mRect : Rect();
    return Rect::MinMax(area.min() + area.size() * mAnchorMin, area.min() + area.size() * mAnchorMax);
}

void RectTransform::Refit() {
    const Rect span = AnchorSpan();
    StoreLocalPosition({span.min() + span.size() * mPivot + mAnchoredPosition, localPosition().z});

    const Vector2 size = span.size() + mSizeDelta;
    const Rect fitted{-size.x * mPivot.x, -size.y * mPivot.y, size.x, size.y};
    // Children depend on the rectangle but not on its position, so a mere move ends here.
    if (std::exchange(mRect, fitted) == fitted) return;
    RefitChildren();
    if (GameObject* object = gameObject().get()) object->Notify(Callback::OnRectTransformDimensionsChange);
}

void RectTransform::Change(Vector2& member, Vector2 value) {
    if (IsUsable({value, 0}, "layout value") && std::exchange(member, value) != value) Refit();
}

void RectTransform::SetLocalPosition(Vector3 position) {
    if (!IsUsable(position, "position")) return;
    const Rect span = AnchorSpan();
    // The reverse of the sum in `Refit`, so that a later refit arrives at the same position. The
    // rectangle does not depend on it and needs no refit.
    mAnchoredPosition = Vector2(position) - (span.min() + span.size() * mPivot);
    StoreLocalPosition(position);
}

void RectTransform::SetAnchoredPosition3D(Vector3 position) {
    if (!IsUsable(position, "position")) return;
    // Stores z separately, since `Refit` only carries the present z along and does not run at all
    // if x and y are unchanged.
    StoreLocalPosition({Vector2(localPosition()), position.z});
    SetAnchoredPosition(position);
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    if (!IsUsable({max - min, 0}, "size")) return;
    // Offsets (10, 10) and (-10, -30) give a size delta of (-20, -40) and, with the pivot at 0.5,
    // an anchored position of (0, -10). Both are set before the one refit, so callbacks see them
    // together.
    mSizeDelta = max - min;
    mAnchoredPosition = min + mSizeDelta * mPivot;
    Refit();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int index = axis == Axis::Vertical;
    Vector2 delta = mSizeDelta;
    // With a span of 200, a size of 150 needs a delta of -50; where the anchors coincide, the
    // delta is the size itself.
    delta[index] = size - AnchorSpan().size()[index];
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    return {TransformPoint({mRect.x, mRect.y, 0}), TransformPoint({mRect.x, mRect.yMax(), 0}),
            TransformPoint({mRect.xMax(), mRect.yMax(), 0}), TransformPoint({mRect.xMax(), mRect.y, 0})};
}

}  // namespace Engine
