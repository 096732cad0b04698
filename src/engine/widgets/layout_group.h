#pragma once

#include <vector>

#include "engine/widgets/layout_element.h"

namespace Engine::UI {

struct RectOffset {
    static void Describe(TypeBuilder<RectOffset>& type);

    int left = 0, right = 0, top = 0, bottom = 0;

    /// On the side that layout starts from, which is the left or the top, and on both sides together.
    float Leading(int axis) const { return static_cast<float>(axis == 0 ? left : top); }
    float Total(int axis) const { return Leading(axis) + static_cast<float>(axis == 0 ? right : bottom); }

    bool operator==(const RectOffset&) const = default;
};

/// Places its active children, from the top left, and wants the room that they need.
class LayoutGroup : public LayoutBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    static void Describe(TypeBuilder<LayoutGroup>& type);

    const RectOffset& padding() const { return mPadding; }
    void SetPadding(const RectOffset& padding) { SetSetting(mPadding, padding); }
    TextAnchor childAlignment() const { return mChildAlignment; }
    void SetChildAlignment(TextAnchor alignment) { SetSetting(mChildAlignment, alignment); }

protected:
    void OnTransformChildrenChanged() override { SetLayoutDirty(); }

    std::vector<Ref<RectTransform>> Members() const;
    /// The size inside the padding.
    float Room(int axis) const;
    /// How far from the left or top edge something of this size starts.
    float StartOf(int axis, float size) const;
    static void Put(Ref<RectTransform> child, int axis, float start, float size);

private:
    RectOffset mPadding;
    TextAnchor mChildAlignment = TextAnchor::UpperLeft;
};

/// A row or a column. Children keep their own size along an axis unless the group controls it.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& type);

    float spacing() const { return mSpacing; }
    bool childControlWidth() const { return mControls[0]; }
    bool childControlHeight() const { return mControls[1]; }
    /// Whether every child counts as flexible.
    bool childForceExpandWidth() const { return mExpands[0]; }
    bool childForceExpandHeight() const { return mExpands[1]; }

    void SetSpacing(float spacing) { SetSetting(mSpacing, spacing); }
    void SetChildControlWidth(bool control) { SetSetting(mControls[0], control); }
    void SetChildControlHeight(bool control) { SetSetting(mControls[1], control); }
    void SetChildForceExpandWidth(bool expand) { SetSetting(mExpands[0], expand); }
    void SetChildForceExpandHeight(bool expand) { SetSetting(mExpands[1], expand); }

    SizeWish LayoutWish(int axis) override;
    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mMainAxis(mainAxis) {}

private:
    std::vector<SizeWish> WishesOf(const std::vector<Ref<RectTransform>>& members, int axis) const;
    /// Without the padding.
    SizeWish Combine(const std::vector<SizeWish>& wishes, int axis) const;

    const int mMainAxis;
    float mSpacing = 0;
    bool mControls[2] = {};
    bool mExpands[2] = {};
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(TypeBuilder<HorizontalLayoutGroup>& type);
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(TypeBuilder<VerticalLayoutGroup>& type);
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

/// Cells of one size. Without a constraint a line has as many as fit.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    static void Describe(TypeBuilder<GridLayoutGroup>& type);

    Vector2 cellSize() const { return mCellSize; }
    Vector2 spacing() const { return mSpacing; }
    /// The axis along which a line is filled.
    RectTransform::Axis startAxis() const { return mStartAxis; }
    Constraint constraint() const { return mConstraint; }
    /// At least 1.
    int constraintCount() const { return mConstraintCount; }

    void SetCellSize(Vector2 size) { SetSetting(mCellSize, size); }
    void SetSpacing(Vector2 spacing) { SetSetting(mSpacing, spacing); }
    void SetStartAxis(RectTransform::Axis axis) { SetSetting(mStartAxis, axis); }
    void SetConstraint(Constraint constraint) { SetSetting(mConstraint, constraint); }
    void SetConstraintCount(int count) { SetSetting(mConstraintCount, std::max(count, 1)); }

    SizeWish LayoutWish(int axis) override;
    void SetLayout(int axis) override;

private:
    /// The columns and rows that `count` cells take up.
    glm::ivec2 Extent(int count) const;
    float Length(int axis, int cells) const;

    Vector2 mCellSize{100};
    Vector2 mSpacing;
    RectTransform::Axis mStartAxis = RectTransform::Axis::Horizontal;
    Constraint mConstraint = Constraint::Flexible;
    int mConstraintCount = 2;
};

void Describe(TypeBuilder<GridLayoutGroup::Constraint>& type);

}  // namespace Engine::UI
