/*
 * Arranges the children of a rectangle in a row, a column or a grid, and works out the room they
 * need. LayoutWish and SetLayout both start from Members, so what a group asks for and what it
 * places concern the same children. Linear groups collect a wish per child, combine them and share
 * out the room; grids derive columns and rows from the child count. Both then write one axis of
 * each child through Put. Nothing is cached between calls, so each pass sees the sizes that the
 * previous one left.
 */
#include "engine/widgets/layout_group.h"

namespace Engine::UI {
namespace {

// Lines needed for `count` items: 7 items at 3 each give 6 / 3 + 1 = 3. Zero needs its own case,
// as -1 / 3 truncates to 0 and would give one line. `each` must be at least 1.
int DivideRoundingUp(int count, int each) {
    return count == 0 ? 0 : (count - 1) / each + 1;
}

}  // namespace

void RectOffset::Describe(TypeBuilder<RectOffset>& type) {
    type.Name("Engine.RectOffset")
        .Static(
            "New",
            [](int left, int right, int top, int bottom) {
                return RectOffset{left, right, top, bottom};
            },
            Defaults(0, 0, 0, 0))
        .Field("left", &RectOffset::left, Stored)
        .Field("right", &RectOffset::right, Stored)
        .Field("top", &RectOffset::top, Stored)
        .Field("bottom", &RectOffset::bottom, Stored);
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& type) {
    type.Property("padding", &LayoutGroup::padding, &LayoutGroup::SetPadding, Stored)
        .Property("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::SetChildAlignment, Stored);
}

// Keeps the order of the children, which is the order of placement. Callers pair the result with
// other lists by index.
std::vector<Ref<RectTransform>> LayoutGroup::Members() const {
    std::vector<Ref<RectTransform>> members;
    for (Transform* child : transform()->children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (!rect || !rect->gameObject()->activeInHierarchy()) continue;
        const Ref<LayoutElement> element = rect->GetComponent<LayoutElement>();
        // A disabled LayoutElement has no say, so its ignoreLayout does not take the child out.
        if (!element || !element->enabled() || !element->ignoreLayout()) members.push_back(rect);
    }
    return members;
}

// Negative when the padding is larger than the rectangle.
float LayoutGroup::Room(int axis) const {
    return rectTransform()->rect().size()[axis] - mPadding.Total(axis);
}

// With a room of 100 and a size of 60, centred content starts 20 after the leading padding.
// Content larger than the room makes the spare part negative, so centred content sticks out
// equally on both sides.
float LayoutGroup::StartOf(int axis, float size) const {
    return mPadding.Leading(axis) + (Room(axis) - size) * AlignmentOf(mChildAlignment)[axis];
}

// Sets the child's size and place on one axis, with `start` measured from the parent's left or top
// edge.
void LayoutGroup::Put(Ref<RectTransform> child, int axis, float start, float size) {
    if (!child) return;
    RectTransform& rect = *child;
    // Read before the anchors change, because the size of a stretched child depends on them. The
    // other axis keeps this size.
    Vector2 sizes = rect.rect().size();
    sizes[axis] = size;
    Vector2 position = rect.anchoredPosition();
    // The anchored position is that of the pivot, and y points up while layout counts down. A
    // start of 10 and a size of 20 with a centred pivot give x = 20 or y = -20.
    position[axis] = axis == 0 ? start + size * rect.pivot().x : -start - size * (1 - rect.pivot().y);

    // With both anchors in the parent's top left corner, the size delta is the size itself.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetSizeDelta(sizes);
    rect.SetAnchoredPosition(position);
}

void HorizontalOrVerticalLayoutGroup::Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& type) {
    using T = HorizontalOrVerticalLayoutGroup;
    type.Base<LayoutGroup>()
        .Property("spacing", &T::spacing, &T::SetSpacing, Stored)
        .Property("childControlWidth", &T::childControlWidth, &T::SetChildControlWidth, Stored)
        .Property("childControlHeight", &T::childControlHeight, &T::SetChildControlHeight, Stored)
        .Property("childForceExpandWidth", &T::childForceExpandWidth, &T::SetChildForceExpandWidth, Stored)
        .Property("childForceExpandHeight", &T::childForceExpandHeight, &T::SetChildForceExpandHeight, Stored);
}

void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>& type) {
    type.Base<HorizontalOrVerticalLayoutGroup>();
}

void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& type) {
    type.Base<HorizontalOrVerticalLayoutGroup>();
}

std::vector<SizeWish> HorizontalOrVerticalLayoutGroup::WishesOf(const std::vector<Ref<RectTransform>>& members,
                                                                int axis) const {
    std::vector<SizeWish> wishes;
    for (const Ref<RectTransform> member : members) {
        // A child that the group does not control wants exactly its present size, so it neither
        // shrinks nor grows.
        const float own = member->rect().size()[axis];
        SizeWish& wish =
            wishes.emplace_back(mControls[axis] ? LayoutUtility::GetWish(*member, axis) : SizeWish{own, own, 0});
        // Raises the weight to at least 1. An uncontrolled child then gets a larger slot, but
        // SetLayout keeps its size.
        if (mExpands[axis]) wish.flexible = std::max(wish.flexible, 1.0f);
    }
    return wishes;
}

SizeWish HorizontalOrVerticalLayoutGroup::Combine(const std::vector<SizeWish>& wishes, int axis) const {
    const bool inLine = axis == mMainAxis;
    // Along the line wishes add up; across it the largest one counts.
    const auto join = [inLine](float a, float b) { return inLine ? a + b : std::max(a, b); };
    // Three children with a spacing of 5 have gaps of 10. The check for empty keeps the unsigned
    // size() - 1 from wrapping round.
    const float gaps = inLine && !wishes.empty() ? mSpacing * static_cast<float>(wishes.size() - 1) : 0;
    SizeWish all{gaps, gaps, 0};
    for (const SizeWish& wish : wishes)
        all = {join(all.min, wish.min), join(all.preferred, wish.preferred), join(all.flexible, wish.flexible)};
    return all;
}

SizeWish HorizontalOrVerticalLayoutGroup::LayoutWish(int axis) {
    const SizeWish inner = Combine(WishesOf(Members(), axis), axis);
    // Padding adds to the lengths, but not to the flexible value, which is a weight.
    return {inner.min + padding().Total(axis), inner.preferred + padding().Total(axis), inner.flexible};
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const auto members = Members();
    const auto wishes = WishesOf(members, axis);
    const SizeWish all = Combine(wishes, axis);
    const float room = Room(axis);

    // Everybody gets their minimum; then room goes towards the preferred sizes, and what is left to the flexible.
    const float granted = InverseLerp(all.min, all.preferred, room);
    // With 300 of room and 200 preferred, 100 is spare; weights of 1 and 3 then receive 25 and 75.
    const float spare = std::max(room - all.preferred, 0.0f);
    const float perWeight = all.flexible > 0 ? spare / all.flexible : 0;
    // Alignment moves the line only if there is spare room and nobody flexible to take it. A line
    // that is too long starts at the leading padding whatever the alignment.
    float next = all.flexible > 0 || spare == 0 ? padding().Leading(axis) : StartOf(axis, all.preferred);

    for (size_t index = 0; index < members.size(); ++index) {
        const SizeWish& wish = wishes[index];
        // If the room is halfway between the combined min and preferred, a child that wants 20 to
        // 60 gets 40. Across the line each child is fitted alone: in a room of 80, a wish of 20 to
        // 50 gives 50, or 80 if flexible.
        const float slot = axis == mMainAxis ? Lerp(wish.min, wish.preferred, granted) + wish.flexible * perWeight
                                             : Clamp(room, wish.min, wish.flexible > 0 ? kInfinity : wish.preferred);
        const float size = mControls[axis] ? slot : wish.preferred;
        const float start = axis == mMainAxis ? next : StartOf(axis, slot);
        // Aligns an uncontrolled child inside its slot: a size of 40 centred in 100 moves by 30.
        // For a controlled child, slot and size are equal and nothing is added.
        Put(members[index], axis, start + (slot - size) * AlignmentOf(childAlignment())[axis], size);
        // Advances by the slot, not the size, so that room given to an uncontrolled child stays
        // around it.
        next += slot + mSpacing;
    }
}

void Describe(TypeBuilder<GridLayoutGroup::Constraint>& type) {
    using enum GridLayoutGroup::Constraint;
    type.Value("Flexible", Flexible).Value("FixedColumnCount", FixedColumnCount).Value("FixedRowCount", FixedRowCount);
}

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& type) {
    using T = GridLayoutGroup;
    type.Base<LayoutGroup>()
        .Property("cellSize", &T::cellSize, &T::SetCellSize, Stored)
        .Property("spacing", &T::spacing, &T::SetSpacing, Stored)
        .Property("startAxis", &T::startAxis, &T::SetStartAxis, Stored)
        .Property("constraint", &T::constraint, &T::SetConstraint, Stored)
        .Property("constraintCount", &T::constraintCount, &T::SetConstraintCount, Stored);
}

glm::ivec2 GridLayoutGroup::Extent(int count) const {
    const bool isFlexible = mConstraint == Constraint::Flexible;
    // The axis whose cell count is decided first; the other follows from the number of children.
    // FixedRowCount gives 1, FixedColumnCount 0.
    const int limited = isFlexible ? static_cast<int>(mStartAxis) : mConstraint == Constraint::FixedRowCount;
    // A line has one gap fewer than cells, so one spacing is added before dividing: a room of 320
    // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from
    // losing a cell that fits exactly.
    const int fitting =
        FloorToInt((Room(limited) + mSpacing[limited] + 1e-3f) / (mCellSize[limited] + mSpacing[limited]));
    const int limit = isFlexible ? std::max(fitting, 1) : mConstraintCount;

    glm::ivec2 extent;
    // A flexible line shrinks to the children there are, while a fixed count is kept even if cells
    // stay empty.
    extent[limited] = isFlexible ? std::min(limit, count) : limit;
    extent[1 - limited] = DivideRoundingUp(count, limit);
    return extent;
}

float GridLayoutGroup::Length(int axis, int cells) const {
    // Three cells of 100 with gaps of 10 take 320. Without the case for zero, an empty grid would
    // come out as minus one gap.
    return cells == 0 ? 0 : (mCellSize[axis] + mSpacing[axis]) * static_cast<float>(cells) - mSpacing[axis];
}

SizeWish GridLayoutGroup::LayoutWish(int axis) {
    const float size = Length(axis, Extent(static_cast<int>(Members().size()))[axis]) + padding().Total(axis);
    // Min and preferred are equal, and flexible stays at no opinion. For a Flexible grid the cell
    // count depends on the rectangle's current size along the start axis.
    return {size, size};
}

void GridLayoutGroup::SetLayout(int axis) {
    const auto members = Members();
    const int count = static_cast<int>(members.size());
    const glm::ivec2 extent = Extent(count);
    const int along = static_cast<int>(mStartAxis);
    // The block of cells is aligned as a whole, so a last line that is not full is not centred by
    // itself.
    const float first = StartOf(axis, Length(axis, extent[axis]));
    for (int index = 0; index < count; ++index) {
        // With lines of 3 along x, index 4 lands in column 4 % 3 = 1 and row 4 / 3 = 1.
        const int cell = axis == along ? index % extent[along] : index / extent[along];
        Put(members[index], axis, first + (mCellSize[axis] + mSpacing[axis]) * static_cast<float>(cell),
            mCellSize[axis]);
    }
}

}  // namespace Engine::UI
