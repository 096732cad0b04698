// The scrolling side of the recycling list: drags, the wheel, coasting and springing back, the extent of the whole
// list, the normalised position and scrolling to an item.

#include "ui/recycling_list_base.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rebuild_queue.h"

using namespace Engine;
using Engine::UI::PointerEventData;

namespace Zentho::UI {
namespace {

// Returns the smallest rectangle that holds both `rect` and `point`; a point already inside
// changes nothing. CalculateOffset uses it to stretch the live content to the ends of the whole
// list.
Rect Encapsulate(const Rect& rect, Vector2 point) {
    return Rect::MinMax(glm::min(rect.min(), point), glm::max(rect.max(), point));
}

bool IsLeft(const PointerEventData& event) {
    return event.button == PointerEventData::InputButton::Left;
}

}  // namespace

void Describe(TypeBuilder<RecyclingListBase::RecyclingListDirection>& type) {
    using enum RecyclingListBase::RecyclingListDirection;
    type.Value("Vertical", Vertical).Value("Horizontal", Horizontal);
}

void Describe(TypeBuilder<RecyclingListBase::ScrollbarVisibility>& type) {
    using enum RecyclingListBase::ScrollbarVisibility;
    type.Value("Permanent", Permanent)
        .Value("AutoHide", AutoHide)
        .Value("AutoHideAndExpandViewport", AutoHideAndExpandViewport);
}

// The two scrolling methods are each registered under two spellings bound to the same function, so
// dropping either name breaks callers that use it. `normalizedPosition` has to pick the `Vector2`
// overload explicitly, because SetNormalizedPosition also exists with a value and an axis.
void RecyclingListBase::Describe(TypeBuilder<RecyclingListBase>& type) {
    using T = RecyclingListBase;
    type.Base<Engine::UI::UIBehaviour>()
        .Field("prefabSource", &T::prefabSource, Stored)
        .Field("totalCount", &T::totalCount, Stored)
        .Field("threshold", &T::threshold, Stored)
        .Field("reverseDirection", &T::reverseDirection, Stored)
        .Field("itemTypeStart", &T::itemTypeStart)
        .Field("itemTypeEnd", &T::itemTypeEnd)
        .Property("direction", &T::direction)
        .Field("content", &T::content, Stored)
        .Field("horizontal", &T::horizontal, Stored)
        .Field("vertical", &T::vertical, Stored)
        .Field("movementType", &T::movementType, Stored)
        .Field("elasticity", &T::elasticity, Stored)
        .Field("inertia", &T::inertia, Stored)
        .Field("decelerationRate", &T::decelerationRate, Stored)
        .Field("scrollSensitivity", &T::scrollSensitivity, Stored)
        .Field("viewport", &T::viewport, Stored)
        .Property("horizontalScrollbar", &T::horizontalScrollbar, &T::SetHorizontalScrollbar, Stored)
        .Property("verticalScrollbar", &T::verticalScrollbar, &T::SetVerticalScrollbar, Stored)
        .Property("horizontalScrollbarVisibility", &T::horizontalScrollbarVisibility,
                  &T::SetHorizontalScrollbarVisibility, Stored)
        .Property("verticalScrollbarVisibility", &T::verticalScrollbarVisibility, &T::SetVerticalScrollbarVisibility,
                  Stored)
        .Property("horizontalScrollbarSpacing", &T::horizontalScrollbarSpacing, &T::SetHorizontalScrollbarSpacing,
                  Stored)
        .Property("verticalScrollbarSpacing", &T::verticalScrollbarSpacing, &T::SetVerticalScrollbarSpacing, Stored)
        .Field("onValueChanged", &T::onValueChanged)
        .Field("velocity", &T::velocity)
        .Property("normalizedPosition", &T::normalizedPosition, Overload<Vector2>(&T::SetNormalizedPosition))
        .Property("horizontalNormalizedPosition", &T::horizontalNormalizedPosition,
                  &RecyclingListBase::SetHorizontalNormalizedPosition)
        .Property("verticalNormalizedPosition", &T::verticalNormalizedPosition,
                  &RecyclingListBase::SetVerticalNormalizedPosition)
        .Property("contentConstraintCount", &T::contentConstraintCount)
        .Property("contentSpacing", &T::contentSpacing)
        .Property("CurrentLines", &T::CurrentLines)
        .Property("StartLine", &T::StartLine)
        .Property("TotalLines", &T::TotalLines)
        .Method("StopMovement", &T::StopMovement)
        .Method("ScrollToCell", &T::ScrollToCell)
        .Method("SrollToCell", &T::ScrollToCell)
        .Method("ScrollToCellWithinTime", &T::ScrollToCellWithinTime)
        .Method("SrollToCellWithinTime", &T::ScrollToCellWithinTime)
        .Method("GetFirstItem", &T::GetFirstItem)
        .Method("GetLastItem", &T::GetLastItem)
        .Method("GetHorizonalOffsetAndSize", &T::GetHorizonalOffsetAndSize)
        .Method("GetVerticalOffsetAndSize", &T::GetVerticalOffsetAndSize)
        .Method("RefillCells", &T::RefillCells, Defaults(0, false, 0.0f))
        .Method("RefillCellsFromEnd", &T::RefillCellsFromEnd, Defaults(0, false));
}

// Bounds

Rect RecyclingListBase::GetBounds() const {
    // The result is in the viewport's own space, so it can be compared directly with
    // `m_ViewBounds`. Without content it is an empty rectangle.
    if (!content) return {};
    return Engine::UI::RectIn(*content, ViewRect());
}

// Maps a data index to a child by its distance from `itemTypeStart`: with a start of 20, index 23
// is child 3. This holds only while the children stand in data order with the start item first. An
// index that has no live child gives an empty rectangle, which callers can't tell from a real one
// at the origin, so they check the live range first.
Rect RecyclingListBase::GetBounds4Item(int index) const {
    const int child = index - itemTypeStart;
    if (!content || child < 0 || child >= content->childCount()) return {};
    const auto* item = dynamic_cast<const RectTransform*>(content->children()[static_cast<size_t>(child)]);
    return item ? Engine::UI::RectIn(*item, ViewRect()) : Rect{};
}

// Measures viewport and content again. With `updateItems` it also lets UpdateItems add or recycle
// items, which can run callbacks, so a caller that passes true must check IsUsable before touching
// the list again. With false no items are exchanged, which suits code that only needs fresh
// numbers.
void RecyclingListBase::UpdateBounds(bool updateItems) {
    m_ViewBounds = ViewRect().rect();
    m_ContentBounds = GetBounds();
    if (!content) return;
    if (updateItems && isActiveAndEnabled()) {
        const bool changed = UpdateItems(m_ViewBounds, m_ContentBounds);
        // An item callback may have released or destroyed the list, so nothing below may run until
        // this is known.
        if (!IsUsable()) return;
        if (changed) {
            EnsureLayoutHasRebuilt();
            m_ContentBounds = GetBounds();
        }
    }
    // The stored content bounds are the ones adjusted to the view, not the raw result of
    // GetBounds; the extent and offset calculations work on these.
    m_ContentBounds = Engine::UI::FillingView(m_ContentBounds, content->pivot(), m_ViewBounds);
}

// Forces a canvas update at most once while `m_HasRebuiltLayout` stays set; OnDisable clears it.
// Inside a layout rebuild the call does nothing and leaves the flag alone, so that the rebuild
// isn't entered again and a later call can still do the work.
void RecyclingListBase::EnsureLayoutHasRebuilt() {
    if (m_HasRebuiltLayout || Engine::UI::RebuildQueue::IsRebuildingLayout()) return;
    Canvas::ForceUpdateCanvases();
    m_HasRebuiltLayout = true;
}

// Takes the snapshot that ScrollStep compares with to decide whether anything changed, and from
// which it measures drag speed. It must therefore be taken after both uses in a frame.
void RecyclingListBase::UpdatePrevData() {
    m_PrevPosition = content ? content->anchoredPosition() : Vector2();
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

void RecyclingListBase::SetContentAnchoredPosition(Vector2 position) {
    if (!content) return;
    const Vector2 current = content->anchoredPosition();
    position = OnFreeAxes(position, current);
    // A NaN would pass the distance test below, since every comparison with it is false, and would
    // then be written into the transform.
    if (!IsFinite(position)) return;
    const Vector2 move = position - current;
    // The limit applies to the squared distance, so moves shorter than about 0.032 units are
    // dropped: 0.03 gives 0.0009 and is ignored, 0.04 gives 0.0016 and is applied. A dropped move
    // doesn't update the items either.
    if (glm::dot(move, move) <= 0.001f) return;
    content->SetAnchoredPosition(position);
    UpdateBounds(true);
}

// Moves the content together with the previous position and the drag's starting position. The move
// then adds nothing to the tracked drag speed, and a drag measured from its start doesn't jump
// back. The caller must make sure that `content` exists.
void RecyclingListBase::ShiftContent(Vector2 move) {
    content->SetAnchoredPosition(content->anchoredPosition() + move);
    m_PrevPosition += move;
    m_ContentStartPosition += move;
}

// The whole list's extent

float RecyclingListBase::ElementSize(const Rect& contentBounds) const {
    const int lines = CurrentLines();
    if (lines <= 0) return 0;
    const float spacing = const_cast<RecyclingListBase*>(this)->contentSpacing();
    return (contentBounds.size()[AxisIndex()] - spacing * static_cast<float>(lines - 1)) / static_cast<float>(lines);
}

RecyclingListBase::Extent RecyclingListBase::ExtentOf(int axis) const {
    const float spacing = const_cast<RecyclingListBase*>(this)->contentSpacing();
    const auto total = static_cast<float>(TotalLines()), start = static_cast<float>(StartLine());
    const float element = ElementSize(m_ContentBounds);
    const float before = sizeHelper ? sizeHelper->GetItemsSize(StartLine())[axis] : element * start;
    const float all = sizeHelper ? sizeHelper->GetItemsSize(TotalLines())[axis] : element * total;
    const Extent extent{all + spacing * (total - 1), axis == 1 ? m_ContentBounds.yMax() + before + spacing * start
                                                               : m_ContentBounds.x - before - spacing * start};
    // Sizes that aren't finite become a zero extent, so they can't spread into positions.
    return IsFinite(Vector2(extent.totalSize, extent.offset)) ? extent : Extent{};
}

void RecyclingListBase::GetHorizonalOffsetAndSize(float& totalSize, float& offset) const {
    const Extent extent = ExtentOf(0);
    totalSize = extent.totalSize, offset = extent.offset;
}

void RecyclingListBase::GetVerticalOffsetAndSize(float& totalSize, float& offset) const {
    const Extent extent = ExtentOf(1);
    totalSize = extent.totalSize, offset = extent.offset;
}

// Tells how far the list would be out of place in the view if it moved by `delta`. The content is
// first stretched to both ends of the whole list, because the edge of the live items isn't the end
// of the list while more data follows. A negative `totalCount` has no ends, so there is nothing to
// correct.
Vector2 RecyclingListBase::CalculateOffset(Vector2 delta) const {
    if (totalCount < 0 || movementType == MovementType::Unrestricted) return {};
    Rect whole = m_ContentBounds;
    if (horizontal) {
        const Extent extent = ExtentOf(0);
        whole = Encapsulate(Encapsulate(whole, {extent.offset, whole.y}), {extent.offset + extent.totalSize, whole.y});
    }
    if (vertical) {
        const Extent extent = ExtentOf(1);
        // The vertical extent runs downwards from its offset: a top of 330 and a size of 2190
        // reach down to -1860.
        whole = Encapsulate(Encapsulate(whole, {whole.x, extent.offset}), {whole.x, extent.offset - extent.totalSize});
    }
    return OffsetOf(Rect::MinMax(whole.min() + delta, whole.max() + delta), m_ViewBounds);
}

// Dragging and the wheel

void RecyclingListBase::OnInitializePotentialDrag(PointerEventData& event) {
    // Stops any coasting, so that the list doesn't keep sliding under the pointer.
    if (IsLeft(event)) velocity = {};
}

// Records where pointer and content stand; OnDrag derives each position from this pair. Setting
// `m_Dragging` also makes ScrollStep stop coasting and ScrollToCellRoutine wait.
void RecyclingListBase::OnBeginDrag(PointerEventData& event) {
    if (!IsLeft(event) || !IsActive()) return;
    UpdateBounds(false);
    m_PointerStartLocalCursor = event.PositionIn(ViewRect()).value_or(Vector2());
    m_ContentStartPosition = content->anchoredPosition();
    m_Dragging = true;
}

void RecyclingListBase::OnDrag(PointerEventData& event) {
    if (!IsLeft(event) || !m_Dragging || !IsActive()) return;
    const auto pointer = event.PositionIn(ViewRect());
    // Without a pointer position in the viewport's space this event is skipped and the content
    // stays where it is.
    if (!pointer) return;
    UpdateBounds(false);
    // The target comes from the total travel since the drag began, not from the last event, so
    // rounding and skipped events don't add up. A content start of 40 and a pointer going from 100
    // to 130 give 70.
    const Vector2 wanted = m_ContentStartPosition + (*pointer - m_PointerStartLocalCursor);
    const Vector2 offset = CalculateOffset(wanted - content->anchoredPosition());
    SetContentAnchoredPosition(Dragged(wanted, offset, m_ViewBounds.size()));
}

void RecyclingListBase::OnEndDrag(PointerEventData& event) {
    if (IsLeft(event)) m_Dragging = false;
}

void RecyclingListBase::OnScroll(PointerEventData& event) {
    if (!IsActive()) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds(false);
    // ScrollStep hands this flag to Coast and clears it at the end of the frame.
    if (event.IsScrolling()) m_Scrolling = true;
    const Vector2 current = content->anchoredPosition();
    Vector2 position = current + WheelStep(event.scrollDelta) * scrollSensitivity;
    // Only the clamped type is corrected here; with other types the wheel may carry the list past
    // its end.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - current);
    SetContentAnchoredPosition(position);
    // The move above can run item callbacks, so the bounds are measured again only if the list
    // survived them.
    if (IsUsable()) UpdateBounds(false);
}

// The frame

void RecyclingListBase::ScrollStep() {
    if (!content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds(false);
    const float deltaTime = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    // Coasting and springing back wait while the pointer holds the list, which would otherwise be
    // pulled in two directions.
    if (!m_Dragging && (offset != Vector2() || velocity != Vector2())) {
        const Vector2 current = content->anchoredPosition();
        Vector2 position = Coast(current, offset, deltaTime, m_Scrolling);
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - current);
        SetContentAnchoredPosition(position);
        if (!IsUsable()) return;
    }
    // Must run before UpdatePrevData, which would reduce the measured movement to zero.
    if (m_Dragging && inertia) Track(content->anchoredPosition() - m_PrevPosition, deltaTime);
    if (m_ViewBounds != m_PrevViewBounds || m_ContentBounds != m_PrevContentBounds ||
        content->anchoredPosition() != m_PrevPosition) {
        UpdateScrollbars(offset);
        onValueChanged(normalizedPosition());
        if (!IsUsable()) return;
        // Taken after the event, so a move that a listener makes counts as already reported and
        // doesn't raise the event again by itself in the next frame.
        UpdatePrevData();
    }
    UpdateScrollbarVisibility();
    m_Scrolling = false;
}

// The normalised position

float RecyclingListBase::horizontalNormalizedPosition() {
    UpdateBounds(false);
    // An empty list and one with a negative `totalCount` have no meaningful position, so the
    // middle is reported.
    if (totalCount < 1 || itemTypeEnd <= itemTypeStart) return 0.5f;
    const Extent extent = ExtentOf(0);
    // The hidden part before the view divided by all that can be hidden. A list start at -300, a
    // view from 0 with width 500 and a size of 1500 give 300 / 1000 = 0.3. A list that fits the
    // view has no such range and reports just 0 or 1.
    if (extent.totalSize > m_ViewBounds.width)
        return (m_ViewBounds.x - extent.offset) / (extent.totalSize - m_ViewBounds.width);
    return m_ViewBounds.x > extent.offset ? 1 : 0;
}

float RecyclingListBase::verticalNormalizedPosition() {
    UpdateBounds(false);
    if (totalCount < 1 || itemTypeEnd <= itemTypeStart) return 0.5f;
    const Extent extent = ExtentOf(1);
    // Zero is the top of the list and the value grows towards its end. A list top at 330, a view
    // top at 0 with height 690 and a size of 2190 give 330 / 1500 = 0.22.
    if (extent.totalSize > m_ViewBounds.height)
        return (extent.offset - m_ViewBounds.yMax()) / (extent.totalSize - m_ViewBounds.height);
    return extent.offset > m_ViewBounds.yMax() ? 1 : 0;
}

// Each axis is set by its own call, which measures again, because moving the first can exchange
// items.
void RecyclingListBase::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

// The inverse of the two getters: it finds the shift that puts the list at `value`. The value
// isn't clamped, but NaN and infinity are refused, as are lists without items or with a negative
// `totalCount`.
void RecyclingListBase::SetNormalizedPosition(float value, int axis) {
    if (totalCount < 1 || itemTypeEnd <= itemTypeStart || !content || !std::isfinite(value)) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds(false);
    const Extent extent = ExtentOf(axis);
    Vector2 position = content->anchoredPosition();
    const float view = m_ViewBounds.size()[axis];
    if (extent.totalSize >= view) {
        if (axis == 1) {
            // With the list top at 330, a view top at 0 and 1500 units of hidden length, a value
            // of 0.5 subtracts 330 - 750 = -420. The content rises by 420 and the list top lands
            // at 750, half of 1500.
            position.y -= extent.offset - (extent.totalSize - view) * value - m_ViewBounds.yMax();
        } else {
            position.x += m_ViewBounds.x - (extent.totalSize - view) * value - extent.offset;
        }
    }
    // A list shorter than the view leaves the position as it was and so ends here too.
    if (std::abs(position[axis] - content->anchoredPosition()[axis]) <= 0.01f) return;
    content->SetAnchoredPosition(position);
    // Leftover speed would carry the list away from the position just set.
    velocity[axis] = 0;
    UpdateBounds(true);
}

// Scrolling to an item

void RecyclingListBase::ScrollToCell(int index, float speed) {
    if (!gameObject()->activeInHierarchy()) return;
    if (totalCount >= 0 && (index < 0 || index >= totalCount)) {
        Log::Error("invalid index {0}", index);
        return;
    }
    // Ends a scroll still under way, as two routines would both move the content. It stops every
    // coroutine of this component.
    StopAllCoroutines();
    // Written as a negation so that NaN takes the jump as well.
    if (!(speed > 0)) {
        RefillCells(index);
        return;
    }
    StartCoroutine(ScrollToCellRoutine(index, speed));
}

// Turns a duration into a speed: it estimates the distance to the item and leaves the travel to
// ScrollToCellRoutine. The estimate sets only the speed, while the routine finds the real stopping
// point, so the duration is approximate.
void RecyclingListBase::ScrollToCellWithinTime(int index, float time) {
    const int perLine = contentConstraintCount();
    // A line must hold at least one item, because the count is a divisor below.
    if (perLine < 1 || !gameObject()->activeInHierarchy()) return;
    if (totalCount >= 0 && (index < 0 || index >= totalCount)) {
        Log::Error("invalid index {0}", index);
        return;
    }
    StopAllCoroutines();
    if (!(time > 0)) {
        RefillCells(index);
        return;
    }
    float offset = 0;
    const int first = reverseDirection ? GetLastItem(offset) : GetFirstItem(offset);
    // Whole lines between the item at the edge and the target, negative when the target lies
    // further on. With two items per line, items 4 and 10 give 2 - 5 = -3. Zero means that only
    // the partly hidden line at the edge is left to travel.
    const int lines = first / perLine - index / perLine;
    const float spacing = contentSpacing();
    float distance = offset;
    if (lines != 0 && !sizeHelper) {
        distance =
            ElementSize(m_ContentBounds) * static_cast<float>(lines) + spacing * static_cast<float>(lines - 1) - offset;
    } else if (lines != 0) {
        distance = GetDimension(sizeHelper->GetItemsSize(first) - sizeHelper->GetItemsSize(index)) +
                   spacing * static_cast<float>(lines - 1) + offset;
    }
    // Nothing to travel: the item is where it should be already.
    if (!(std::abs(distance) > 0)) return;
    // The sign is dropped because the routine chooses the direction itself; 600 units in 0.5
    // seconds give a speed of 1200.
    StartCoroutine(ScrollToCellRoutine(index, std::abs(distance) / time));
}

// Moves towards the item frame by frame. While the target isn't live its position is unknown, so
// the list takes full steps towards it, and the item exchange after each step brings it closer.
// Once it is live, the distance to the view's edge is measured exactly.
Routine RecyclingListBase::ScrollToCellRoutine(int index, float speed) {
    for (bool moving = true; moving;) {
        co_yield NextFrame;
        // The user's drag wins; the scroll goes on once the drag has ended.
        if (m_Dragging) continue;
        const float step = Time::deltaTime() * speed;
        float move = 0;
        if (index < itemTypeStart) {
            move = -step;
        } else if (index >= itemTypeEnd) {
            move = step;
        } else {
            m_ViewBounds = ViewRect().rect();
            const Rect item = GetBounds4Item(index);
            const bool vertical = AxisIndex() == 1;
            // Distance from the item's leading edge to the matching edge of the view, positive
            // when the list must move on towards higher indices. A reversed list aligns to the
            // opposite edge.
            const float offset = vertical
                                     ? (reverseDirection ? m_ViewBounds.y - item.y : m_ViewBounds.yMax() - item.yMax())
                                     : (reverseDirection ? item.xMax() - m_ViewBounds.xMax() : item.x - m_ViewBounds.x);
            if (totalCount >= 0) {
                // Index 0 is live only when the range starts at 0, so `first` is used below only
                // together with that test.
                const Rect last = GetBounds4Item(itemTypeEnd - 1), first = GetBounds4Item(0);
                const bool lastInView = vertical ? last.y > m_ViewBounds.y : last.xMax() < m_ViewBounds.xMax();
                const bool firstInView = vertical ? first.yMax() < m_ViewBounds.yMax() : first.x > m_ViewBounds.x;
                // The end of the list is already in view, so the target can't come any nearer to
                // the edge without leaving a gap behind the last item.
                if (offset > 0 && itemTypeEnd == totalCount && !reverseDirection && lastInView) break;
                if (offset < 0 && itemTypeStart == 0 && reverseDirection && firstInView) break;
            }
            // The last step is shortened to land exactly. With a distance of 250 and steps of 20,
            // twelve steps leave 10, which the thirteenth covers before the loop ends.
            if (std::abs(offset) < step) {
                move = offset;
                moving = false;
            } else {
                move = step * Sign(offset);
            }
        }
        if (move != 0) {
            ShiftContent(GetVector(move));
            UpdateBounds(true);
            // The exchange of items can run callbacks that end the list, so the routine leaves
            // without touching it again.
            if (!IsUsable()) co_return;
        }
    }
    StopMovement();
    UpdatePrevData();
}

// Finds the first item of the line at the view's start by walking from the content's start past
// fully hidden lines. `offset` returns zero or less when part of that line is hidden. With a
// content top 250 above the view, lines of 100, two items per line and a start of 20, the offset
// goes from -250 to -50 in two steps and the result is 24. It relies on the bounds last measured.
int RecyclingListBase::GetFirstItem(float& offset) {
    const bool vertical = AxisIndex() == 1;
    offset = vertical ? m_ViewBounds.yMax() - m_ContentBounds.yMax() : m_ContentBounds.x - m_ViewBounds.x;
    const int perLine = std::max(contentConstraintCount(), 1);
    const int children = content ? content->childCount() : 0;
    int steps = 0;
    for (int child = 0; child < children; child += perLine) {
        const float size = LineSizeAt(child);
        // The last line is never stepped over, so the result stays within the live items.
        if (size + offset > 0 || child + perLine >= children) break;
        offset += size;
        ++steps;
    }
    return itemTypeStart + steps * perLine;
}

// Mirrors GetFirstItem from the content's end, but returns `offset` with the opposite sign: 50
// hidden units come back as 50, not -50.
int RecyclingListBase::GetLastItem(float& offset) {
    const bool vertical = AxisIndex() == 1;
    offset = vertical ? m_ContentBounds.y - m_ViewBounds.y : m_ViewBounds.xMax() - m_ContentBounds.xMax();
    const int perLine = std::max(contentConstraintCount(), 1);
    const int children = content ? content->childCount() : 0;
    int steps = 0;
    for (int child = children - 1; child >= 0; child -= perLine) {
        const float size = LineSizeAt(child);
        if (size + offset > 0 || child - perLine < 0) break;
        offset += size;
        ++steps;
    }
    offset = -offset;
    // `itemTypeEnd` is exclusive, hence the 1: an end of 30 and two steps of two items give 25.
    // The wider type keeps the subtraction from overflowing before the clamp.
    const std::int64_t first = std::int64_t{itemTypeEnd} - 1 - std::int64_t{steps} * perLine;
    return static_cast<int>(std::clamp<std::int64_t>(first, INT_MIN, INT_MAX));
}

// One child stands for its whole line; `childIndex` must be valid, since it isn't checked here.
float RecyclingListBase::LineSizeAt(int childIndex) {
    return GetSize(content->GetChild(childIndex).As<RectTransform>());
}

// Switching on and off

void RecyclingListBase::OnEnable() {
    if (mHorizontalScrollbar)
        mHorizontalScrollbar->onValueChanged.Add(this, &RecyclingListBase::SetHorizontalNormalizedPosition);
    if (mVerticalScrollbar)
        mVerticalScrollbar->onValueChanged.Add(this, &RecyclingListBase::SetVerticalNormalizedPosition);
    Engine::UI::RebuildQueue::AddListener(this);
    SetDirty();
}

// Takes back the scrollbar listeners that OnEnable adds, so that switching on again doesn't
// register them twice, and drops drag, wheel and speed so that no movement resumes later.
void RecyclingListBase::OnDisable() {
    if (mHorizontalScrollbar)
        mHorizontalScrollbar->onValueChanged.Remove(this, &RecyclingListBase::SetHorizontalNormalizedPosition);
    if (mVerticalScrollbar)
        mVerticalScrollbar->onValueChanged.Remove(this, &RecyclingListBase::SetVerticalNormalizedPosition);
    m_Dragging = m_Scrolling = m_HasRebuiltLayout = false;
    velocity = {};
    // Marks the layout directly, because SetDirty does nothing for an inactive list.
    if (const Ref<RectTransform> rect = rectTransform()) Engine::UI::LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void RecyclingListBase::SetDirty() {
    if (!IsActive()) return;
    Engine::UI::LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    Engine::UI::RebuildQueue::AddListener(this);
}

}  // namespace Zentho::UI
