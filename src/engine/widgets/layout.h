#pragma once

#include "engine/scene/rect_transform.h"

// Layout runs once for the widths and then once for the heights, so that a height may depend on a width.
// An axis is 0 for x and 1 for y.

namespace Engine::UI {

/// Nine places in a rectangle, row by row from the top.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
void Describe(TypeBuilder<TextAnchor>& type);

/// The share of the spare room that goes before the content: from the left, and from the top.
inline Vector2 AlignmentOf(TextAnchor anchor) {
    return Vector2(static_cast<int>(anchor) % 3, static_cast<int>(anchor) / 3) * 0.5f;
}

/// What something wants along one axis. A negative value is no opinion.
struct SizeWish {
    float min = -1;
    float preferred = -1;
    /// Its weight when room is left over.
    float flexible = -1;
};

/// A component with a say in how large its rectangle should be.
class ILayoutElement {
public:
    virtual SizeWish LayoutWish(int axis) = 0;
    /// Among the elements of one object the highest priority that has an opinion wins, and then the largest value.
    virtual int layoutPriority() const { return 0; }

protected:
    ~ILayoutElement() = default;
};

/// A component that sets its own rectangle.
class ILayoutController {
public:
    virtual void SetLayout(int axis) = 0;

protected:
    ~ILayoutController() = default;
};

/// A component that sets the rectangles of its children.
class ILayoutGroup : public ILayoutController {
protected:
    ~ILayoutGroup() = default;
};

class LayoutUtility {
public:
    static void Describe(TypeBuilder<LayoutUtility>& type);

    /// What the enabled elements of an object want together. Nothing is negative, and `preferred` is at least `min`.
    static SizeWish GetWish(const RectTransform& rect, int axis);
    static float GetPreferredWidth(const RectTransform& rect) { return GetWish(rect, 0).preferred; }
    static float GetPreferredHeight(const RectTransform& rect) { return GetWish(rect, 1).preferred; }
};

class LayoutRebuilder {
public:
    static void Describe(TypeBuilder<LayoutRebuilder>& type);

    /// Has everything that depends on this rectangle's size laid out again before the next picture.
    static void MarkLayoutForRebuild(Ref<RectTransform> rect);
    /// Lays out the rectangle and the groups in it now.
    static void ForceRebuildLayoutImmediate(Ref<RectTransform> rect);
};

}  // namespace Engine::UI
