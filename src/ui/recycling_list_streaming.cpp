// The item side of the recycling list that both directions share: filling the view from a start or an end, adding
// and removing whole lines at both ends, and jumping over lines when the view is far from the live items. Everything
// is measured along the list, in a coordinate that grows with the data indices.

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/widgets/canvas.h"
#include "ui/recycling_list_base.h"

using namespace Engine;
using Engine::UI::GridLayoutGroup, Engine::UI::HorizontalOrVerticalLayoutGroup;

namespace Zentho::UI {
namespace {

// A line that is only partly filled counts as a whole one: 7 items at 3 to a line make 3 lines.
// The count is 64-bit because the distance between two int indices may not fit an int. While the
// items per line are unknown the answer is 0.
int CeilDivide(std::int64_t count, int perLine) {
    return perLine < 1 ? 0 : CeilToInt(static_cast<double>(count) / perLine);
}

/// An item index moved by `by`. Scripts may place the indices anywhere, so it stops at the ends of an int.
int Moved(int index, std::int64_t by) {
    return static_cast<int>(std::clamp<std::int64_t>(index + by, INT_MIN, INT_MAX));
}

}  // namespace

// Also fills the padding fields and `m_GridLayout`, which `GetSize` and `UpdateItems` rely on
// after calling this. Later changes to the spacing or padding of the layout group are not picked
// up, and a grid's values replace those of a horizontal or vertical group.
float RecyclingListBase::contentSpacing() {
    if (m_ContentSpaceInit) return m_ContentSpacing;
    m_ContentSpaceInit = true;
    m_ContentSpacing = 0;
    if (!content) return 0;
    const auto readPadding = [this](const Engine::UI::RectOffset& padding) {
        m_ContentLeftPadding = static_cast<float>(padding.left);
        m_ContentRightPadding = static_cast<float>(padding.right);
        m_ContentTopPadding = static_cast<float>(padding.top);
        m_ContentBottomPadding = static_cast<float>(padding.bottom);
    };
    if (const Ref<HorizontalOrVerticalLayoutGroup> group = content->GetComponent<HorizontalOrVerticalLayoutGroup>()) {
        m_ContentSpacing = group->spacing();
        readPadding(group->padding());
    }
    m_GridLayout = content->GetComponent<GridLayoutGroup>();
    if (m_GridLayout) {
        m_ContentSpacing = GetAbsDimension(m_GridLayout->spacing());
        readPadding(m_GridLayout->padding());
    }
    return m_ContentSpacing;
}

// A flexible grid is not cached, so it is asked again on each call until
// `RefreshContentConstraint` has given it a fixed count. The line methods read
// `m_ContentConstraintCount` directly and do nothing while it is below 1, so this has to run
// before them.
int RecyclingListBase::contentConstraintCount() {
    if (m_ContentConstraintCountInit) return m_ContentConstraintCount;
    if (!m_GridLayout && content) m_GridLayout = content->GetComponent<GridLayoutGroup>();
    if (!m_GridLayout) {
        m_ContentConstraintCount = 1;
        m_ContentConstraintCountInit = true;
    } else if (m_GridLayout->constraint() != GridLayoutGroup::Constraint::Flexible) {
        m_ContentConstraintCount = m_GridLayout->constraintCount();
        m_ContentConstraintCountInit = true;
    }
    return m_ContentConstraintCount;
}

int RecyclingListBase::CurrentLines() const {
    return CeilDivide(std::int64_t{itemTypeEnd} - itemTypeStart, m_ContentConstraintCount);
}

int RecyclingListBase::StartLine() const {
    return CeilDivide(itemTypeStart, m_ContentConstraintCount);
}

int RecyclingListBase::TotalLines() const {
    return CeilDivide(totalCount, m_ContentConstraintCount);
}

void RecyclingListBase::RefreshContentConstraint() {
    if (!m_GridLayout && content) m_GridLayout = content->GetComponent<GridLayoutGroup>();
    if (!m_GridLayout || m_GridLayout->constraint() != GridLayoutGroup::Constraint::Flexible) return;
    // The axis across the list, along which the items of one line lie.
    const int axis = AxisIndex() == 1 ? 0 : 1;
    const float room = content->rect().size()[axis];
    const float cell = m_GridLayout->cellSize()[axis], spacing = m_GridLayout->spacing()[axis];
    // Cells that take no room at all would fit without end: such a grid gets one to a line.
    int more = 0;
    if (cell + spacing > 0) {
        // Beyond the first cell, each further one needs its own size plus a spacing. With a room
        // of 330, cells of 100 and a spacing of 10, 230 / 110 gives 2 more, so 3 to a line. Room
        // for less than one cell still gives one, and the upper limit keeps `more + 1` within an
        // int.
        more = std::clamp(ToInt((room - cell) / (cell + spacing)), 0, INT_MAX - 1);
    } else {
        Log::Error("{0}: the cells of its grid take no room, so it shows one to a line", gameObject()->name());
    }
    const int used = ToInt(cell + (cell + spacing) * static_cast<float>(more));
    // What the cells leave over is split between both sides to centre them: 330 - 320 leaves a
    // padding of 5 on each.
    const int pad = ToInt((room - static_cast<float>(used)) * 0.5f);
    Engine::UI::RectOffset padding = m_GridLayout->padding();
    (axis == 0 ? padding.left : padding.top) = pad;
    (axis == 0 ? padding.right : padding.bottom) = pad;
    m_GridLayout->SetPadding(padding);
    // From here on the grid is no longer flexible, so another call returns early and
    // `contentConstraintCount` can cache the number.
    m_GridLayout->SetConstraint(axis == 0 ? GridLayoutGroup::Constraint::FixedColumnCount
                                          : GridLayoutGroup::Constraint::FixedRowCount);
    m_GridLayout->SetConstraintCount(more + 1);
}

float RecyclingListBase::GetSize(Ref<RectTransform> item) {
    const int axis = AxisIndex();
    // This call must precede the test of `m_GridLayout`, which it looks up on first use.
    float size = contentSpacing();
    if (m_GridLayout) {
        size += m_GridLayout->cellSize()[axis];
    } else if (item) {
        const float preferred = axis == 1 ? Engine::UI::LayoutUtility::GetPreferredHeight(*item)
                                          : Engine::UI::LayoutUtility::GetPreferredWidth(*item);
        // The larger of the set and the preferred size counts. With a spacing of 10, a set size of
        // 80, a preferred one of 90 and a content scale of 0.5, the result is 50.
        size += std::max(item->sizeDelta()[axis], preferred);
    }
    return size * content->localScale()[axis];
}

// Vertical lists run downwards while y grows upwards, so the top edge is negated: a box from y =
// -300 to y = -100 starts at 100 and ends at 300.
float RecyclingListBase::StartOf(const Rect& box) const {
    return AxisIndex() == 1 ? -box.yMax() : box.x;
}

float RecyclingListBase::EndOf(const Rect& box) const {
    return AxisIndex() == 1 ? -box.y : box.xMax();
}

void RecyclingListBase::ReportZeroSize() {
    // Logs once per run of failures; the next line added with a real size clears the flag. Without
    // it, each attempt to fill the view would log again.
    if (std::exchange(mZeroSizeReported, true)) return;
    Log::Error("{0}: an item of the list has no size, so no more are added", gameObject()->name());
}

// Filling

void RecyclingListBase::RefillCells(int startItem, bool fillViewRect, float contentOffset) {
    if (!isActiveAndEnabled() || !content) return;
    const int perLine = contentConstraintCount();
    if (perLine < 1) return;
    // A reversed list counts the start from its end: with 100 items, a `startItem` of 10 becomes
    // index 90.
    itemTypeStart = reverseDirection ? Moved(totalCount, -std::int64_t{startItem}) : startItem;
    // A finite list has to start on a line boundary, or its grid columns would shift: at 3 to a
    // line, 7 becomes 6.
    if (totalCount >= 0 && itemTypeStart % perLine != 0) itemTypeStart = itemTypeStart / perLine * perLine;
    itemTypeEnd = itemTypeStart;
    ReturnToTempPool(reverseDirection, content->childCount());
    if (!IsUsable()) return;

    const float sizeToFill = GetAbsDimension(ViewRect().rect().size()) + std::abs(contentOffset);
    float sizeFilled = 0, itemSize = 0;
    while (sizeToFill > sizeFilled) {
        const float size = reverseDirection ? NewItemAtStart() : NewItemAtEnd();
        // Making or parking an item may run callbacks that destroy the list or its content, so
        // this is checked after each such step before members are used again.
        if (!IsUsable()) return;
        if (size < 0) break;
        itemSize = size;
        sizeFilled += size;
    }
    bool ranOut = false;
    // The items ran out in the running direction, so the rest of the view is filled from the other
    // side.
    while (sizeToFill > sizeFilled) {
        const float size = reverseDirection ? NewItemAtEnd() : NewItemAtStart();
        if (!IsUsable()) return;
        if (size < 0) {
            ranOut = true;
            break;
        }
        sizeFilled += size;
        // Only the line that overfills the view gets here. If 250 of 400 were filled, two lines of
        // 100 at the start make 450, and the excess of 50 moves the content so that its end, not
        // its start, meets the view.
        if (sizeFilled > sizeToFill && !reverseDirection) contentOffset -= sizeFilled - sizeToFill;
    }
    if (ranOut && itemSize > 0 && fillViewRect) {
        // Steps back by as many items as would fill the gap: from item 5, with 150 missing and
        // lines of 50, to item 2. The inner call passes false for `fillViewRect`, so it goes one
        // level deep at most.
        const int newStart = std::max(startItem - ToInt((sizeToFill - sizeFilled) / itemSize), 0);
        if (newStart != startItem) RecyclingListBase::RefillCells(newStart, false, 0);
        if (!IsUsable()) return;
    }
    FinishFill(GetVector(-contentOffset));
}

void RecyclingListBase::RefillCellsFromEnd(int endItem, bool alignStart) {
    if (!isActiveAndEnabled() || !content) return;
    const int perLine = contentConstraintCount();
    if (perLine < 1) return;
    if (!reverseDirection) endItem = Moved(totalCount, -std::int64_t{endItem});
    itemTypeStart = itemTypeEnd = endItem;
    // The end is rounded down to a line boundary as well: 100 items at 3 to a line give 99, and
    // the line begun by item 99 is added separately below.
    if (totalCount >= 0 && endItem % perLine != 0) itemTypeStart = itemTypeEnd = endItem / perLine * perLine;
    ReturnToTempPool(!reverseDirection, content->childCount());
    if (!IsUsable()) return;

    const float sizeToFill = GetAbsDimension(ViewRect().rect().size());
    float sizeFilled = 0;
    // The line that holds the end item may be only partly filled; it is shown too.
    if (itemTypeEnd < endItem) {
        // A failed line answers -1, which must not count as filled length.
        sizeFilled = std::max(NewItemAtEnd(), 0.0f);
        if (!IsUsable()) return;
    }
    for (const bool nearSide : {true, false}) {
        while (sizeToFill > sizeFilled) {
            // The first pass adds lines away from the end item, the second on its other side if
            // the first ran out. For a list that is not reversed that means `NewItemAtStart`, then
            // `NewItemAtEnd`.
            const float size = nearSide == reverseDirection ? NewItemAtEnd() : NewItemAtStart();
            if (!IsUsable()) return;
            if (size < 0) break;
            sizeFilled += size;
        }
    }
    // Lines are added whole, so they may overshoot: 450 filled in a view of 400 moves the content
    // by 50, which brings the last line to the view's end.
    float pulled = alignStart ? 0 : std::max(0.0f, sizeFilled - sizeToFill);
    if (reverseDirection) pulled = -pulled;
    FinishFill(GetVector(pulled));
}

void RecyclingListBase::FinishFill(Vector2 place) {
    Vector2 position = content->anchoredPosition();
    // Only the coordinate along the list is set; the one across it stays as it was.
    position[AxisIndex()] = place[AxisIndex()];
    content->SetAnchoredPosition(position);
    m_ContentStartPosition = position;
    // Items left parked are cleared before the layout is forced, so that it runs over the live
    // ones.
    ClearTempPool();
    if (!IsUsable()) return;
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    Canvas::ForceUpdateCanvases();
    m_HasRebuiltLayout = true;
    // Each line was counted with a spacing, the last one too, so the fill may fall short of the view by one.
    UpdateBounds(true);
    if (!IsUsable()) return;
    UpdateScrollbars({});
    StopMovement();
    UpdatePrevData();
}

// Lines

void RecyclingListBase::UndoLine(bool atStart, int count) {
    ReturnToTempPool(atStart, count);
    int& index = atStart ? itemTypeStart : itemTypeEnd;
    index = Moved(index, atStart ? count : -count);
    ReportZeroSize();
}

float RecyclingListBase::NewItemAtEnd() {
    const int perLine = m_ContentConstraintCount;
    if (perLine < 1 || (totalCount >= 0 && itemTypeEnd >= totalCount)) return -1;
    // Completes a last line that is partly filled before starting a new one: at 3 to a line, 8
    // live items call for 1 more and 9 for 3. This counts on the first live item standing at the
    // start of a line.
    const int count = perLine - LiveCount() % perLine;
    float size = 0;
    int added = 0;
    for (int i = 0; i < count; ++i) {
        const Ref<RectTransform> item = GetFromTempPool(itemTypeEnd);
        if (!IsUsable() || !item) return -1;
        // Puts the item behind the live ones but ahead of those parked at the end.
        item->SetSiblingIndex(content->childCount() - 1 - deletedItemTypeEnd);
        size = std::max(size, GetSize(item));
        itemTypeEnd = Moved(itemTypeEnd, 1), ++added;
        if (totalCount >= 0 && itemTypeEnd >= totalCount) break;
    }
    if (!(size > 0)) {
        UndoLine(false, added);
        return -1;
    }
    mZeroSizeReported = false;
    // The removal margin is kept at one and a half lines or more. Filling overshoots the view by
    // up to one line, so a smaller margin could remove a line that had just been added.
    threshold = std::max(threshold, size * 1.5f);
    m_HasRebuiltLayout = false;
    // A reversed list grows away from its far end, so a line added there would push the others
    // along. The opposite shift keeps them in place on screen.
    if (reverseDirection) ShiftContent(-GetVector(size));
    return size;
}

float RecyclingListBase::NewItemAtStart() {
    const int perLine = m_ContentConstraintCount;
    // Only whole lines are added at the start, so a finite list never goes below index 0.
    if (perLine < 1 || (totalCount >= 0 && itemTypeStart - perLine < 0)) return -1;
    float size = 0;
    int added = 0;
    for (int i = 0; i < perLine; ++i) {
        itemTypeStart = Moved(itemTypeStart, -1);
        const Ref<RectTransform> item = GetFromTempPool(itemTypeStart);
        if (!IsUsable()) return -1;
        if (!item) {
            itemTypeStart = Moved(itemTypeStart, 1);
            return -1;
        }
        // Each item goes in front of the live ones, and the indices are taken downwards: from a
        // start of 9 at 3 to a line come 8, 7 and 6, which leaves the children in rising order.
        item->SetSiblingIndex(deletedItemTypeStart);
        size = std::max(size, GetSize(item));
        ++added;
    }
    if (!(size > 0)) {
        UndoLine(true, added);
        return -1;
    }
    mZeroSizeReported = false;
    threshold = std::max(threshold, size * 1.5f);
    m_HasRebuiltLayout = false;
    if (!reverseDirection) ShiftContent(GetVector(size));
    return size;
}

float RecyclingListBase::DeleteItemAtStart() {
    const int perLine = m_ContentConstraintCount;
    // While a finite list moves with its last line or so live, nothing is removed at the start.
    // The 0 also ends the removal loop in `UpdateItems`.
    if (IsDraggingOrMoving() && totalCount >= 0 && itemTypeEnd >= totalCount - perLine) return 0;
    if (LiveCount() <= 0 || perLine < 1) return 0;
    float size = 0;
    // A callback may take items away, so the live ones are counted again before each.
    for (int i = 0; i < perLine && LiveCount() > 0; ++i) {
        // Measured before the item is parked, while it is still the first live child.
        size = std::max(size, GetSize(content->GetChild(deletedItemTypeStart).As<RectTransform>()));
        ReturnToTempPool(true, 1);
        if (!IsUsable()) return 0;
        itemTypeStart = Moved(itemTypeStart, 1);
    }
    if (size > 0) {
        m_HasRebuiltLayout = false;
        if (!reverseDirection) ShiftContent(-GetVector(size));
    }
    return size;
}

float RecyclingListBase::DeleteItemAtEnd() {
    const int perLine = m_ContentConstraintCount;
    if (IsDraggingOrMoving() && totalCount >= 0 && itemTypeStart < perLine) return 0;
    if (LiveCount() <= 0 || perLine < 1) return 0;
    float size = 0;
    for (int i = 0; i < perLine && LiveCount() > 0; ++i) {
        const int last = content->childCount() - 1 - deletedItemTypeEnd;
        size = std::max(size, GetSize(content->GetChild(last).As<RectTransform>()));
        ReturnToTempPool(false, 1);
        if (!IsUsable()) return 0;
        itemTypeEnd = Moved(itemTypeEnd, -1);
        // Stops at a line boundary, so a partly filled last line goes alone: at 3 to a line, an
        // end of 11 drops items 10 and 9 and stops at 9.
        if (itemTypeEnd % perLine == 0) break;
    }
    if (size > 0) {
        m_HasRebuiltLayout = false;
        if (reverseDirection) ShiftContent(GetVector(size));
    }
    return size;
}

// Streaming

bool RecyclingListBase::Jump(const Rect& viewBounds, Rect& contentBounds) {
    const int perLine = m_ContentConstraintCount;
    const int live = LiveCount();
    const int lines = CurrentLines();
    if (live <= 0 || lines <= 0) return false;
    const int axis = AxisIndex();
    const float viewLength = viewBounds.size()[axis], contentSize = contentBounds.size()[axis];
    const float spacing = contentSpacing();
    // The average line length plus one spacing: three lines over 290 with a spacing of 10 give
    // (290 - 20) / 3 + 10 = 100.
    const float stride = (contentSize - spacing * static_cast<float>(lines - 1)) / static_cast<float>(lines) + spacing;
    if (!(stride > 0)) return false;
    const float pastEnd = StartOf(viewBounds) - EndOf(contentBounds);
    const float beforeStart = StartOf(contentBounds) - EndOf(viewBounds);

    int skipped = 0;
    float along = 0;
    if (pastEnd > viewLength) {
        // The last start that still leaves as many items as are live now: 100 items with 8 live
        // give 92. An endless list has no such limit, marked by -1.
        int maxStart = totalCount >= 0 ? std::max(0, totalCount - live) : -1;
        if (axis == 0 && maxStart > 0) maxStart = maxStart / perLine * perLine;
        ReturnToTempPool(true, live);
        if (!IsUsable()) return false;
        itemTypeStart = itemTypeEnd;
        skipped = FloorToInt(pastEnd / stride);
        // The product is taken in 64 bits, as a long jump may exceed an int. If the old end
        // already lies past `maxStart`, the new count is negative and the start moves back.
        if (maxStart >= 0 && itemTypeStart + std::int64_t{skipped} * perLine > maxStart)
            skipped = FloorToInt((static_cast<double>(maxStart) - itemTypeStart) / perLine);
        itemTypeStart = Moved(itemTypeStart, std::int64_t{skipped} * perLine);
        along = static_cast<float>(skipped) * stride;
        // The new first item takes its place `along` past the old end. A content that keeps its
        // start edge must also move by its old length; a reversed one already has its fixed edge
        // there.
        content->SetAnchoredPosition(content->anchoredPosition() +
                                     Flow() * (along + (reverseDirection ? 0 : contentSize)));
        // All live items are parked, so the box shrinks to a point where the new first line
        // begins, and `UpdateItems` fills the view from there.
        contentBounds = Rect::MinMax(contentBounds.center() + Flow() * (contentSize / 2 + along),
                                     contentBounds.center() + Flow() * (contentSize / 2 + along));
    } else if (beforeStart > viewLength) {
        ReturnToTempPool(false, live);
        if (!IsUsable()) return false;
        itemTypeEnd = itemTypeStart;
        skipped = FloorToInt(beforeStart / stride);
        // Limits the jump to the lines that exist before the start: at index 12 with 3 to a line,
        // 6 lines become 4.
        if (totalCount >= 0 && itemTypeStart - std::int64_t{skipped} * perLine < 0) skipped = itemTypeStart / perLine;
        itemTypeStart = Moved(itemTypeStart, -std::int64_t{skipped} * perLine);
        along = static_cast<float>(skipped) * stride;
        content->SetAnchoredPosition(content->anchoredPosition() -
                                     Flow() * (along + (reverseDirection ? contentSize : 0)));
        contentBounds = Rect::MinMax(contentBounds.center() - Flow() * (contentSize / 2 + along),
                                     contentBounds.center() - Flow() * (contentSize / 2 + along));
    } else {
        return false;
    }
    if (totalCount >= 0) itemTypeStart = std::max(itemTypeStart, 0);
    // The range is left empty, and the next `NewItemAtEnd` makes the item at `itemTypeStart`.
    itemTypeEnd = itemTypeStart;
    return true;
}

bool RecyclingListBase::UpdateItems(const Rect& viewBounds, const Rect& givenContentBounds) {
    if (!mIsInit || m_ContentConstraintCount < 1 || !content) return false;
    Rect contentBounds = givenContentBounds;
    bool changed = Jump(viewBounds, contentBounds);
    if (!IsUsable()) return false;

    const bool isVertical = AxisIndex() == 1;
    // Called for the padding that it reads, not for its result.
    contentSpacing();
    const float padStart = isVertical ? m_ContentTopPadding : m_ContentLeftPadding;
    const float padEnd = isVertical ? m_ContentBottomPadding : m_ContentRightPadding;
    const float viewStart = StartOf(viewBounds), viewEnd = EndOf(viewBounds);
    const float contentStart = StartOf(contentBounds), contentEnd = EndOf(contentBounds);
    // Repeats one line operation while its rule holds. The content edges stay as first measured
    // and `total` stands for what has changed since. A size of 0 or -1 ends the loop, and without
    // any line `changed` stays as it was.
    const auto run = [&](float (RecyclingListBase::*operation)(), auto holds) {
        if (!IsUsable() || !holds(0.0f)) return;
        float total = 0;
        for (;;) {
            const float size = (this->*operation)();
            total += size;
            if (!IsUsable() || !(size > 0) || !holds(total)) break;
        }
        changed = changed || total > 0;
    };
    // The lines added grow `threshold`, and the removal rules read it as it then is.
    run(&RecyclingListBase::NewItemAtEnd, [&](float total) { return viewEnd > contentEnd - padEnd + total; });
    run(&RecyclingListBase::NewItemAtStart, [&](float total) { return viewStart < contentStart + padStart - total; });
    run(&RecyclingListBase::DeleteItemAtEnd,
        [&](float total) { return viewEnd < contentEnd - threshold - padEnd - total; });
    run(&RecyclingListBase::DeleteItemAtStart,
        [&](float total) { return viewStart > contentStart + threshold + padStart + total; });
    if (!IsUsable()) return false;
    // Parked items may also remain from a step that did not count as a change, so the counters are
    // checked too.
    if (changed || deletedItemTypeStart > 0 || deletedItemTypeEnd > 0) ClearTempPool();
    return changed;
}

}  // namespace Zentho::UI
