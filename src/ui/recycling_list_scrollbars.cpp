// The scrollbars of the recycling list: their size and value, their visibility, and the room that they take from the
// viewport.

#include "ui/recycling_list_base.h"

using namespace Engine;

namespace Zentho::UI {

// The listener sits on a scrollbar only while the list is active and enabled. It comes off the old
// scrollbar before the slot is overwritten, since afterwards that scrollbar could not be reached
// from here and would go on moving the content. Passing the same scrollbar again still leaves it
// one listener; passing none empties the slot.
void RecyclingListBase::SetScrollbar(int axis, Ref<Engine::UI::Scrollbar> scrollbar) {
    Ref<Engine::UI::Scrollbar>& slot = axis == 0 ? mHorizontalScrollbar : mVerticalScrollbar;
    const auto listener = axis == 0 ? &RecyclingListBase::SetHorizontalNormalizedPosition
                                    : &RecyclingListBase::SetVerticalNormalizedPosition;
    if (slot && isActiveAndEnabled()) slot->onValueChanged.Remove(this, listener);
    slot = scrollbar;
    if (slot && isActiveAndEnabled()) slot->onValueChanged.Add(this, listener);
    SetDirty();
}

void RecyclingListBase::UpdateScrollbars(Vector2 offset) {
    for (const int axis : {0, 1}) {
        Engine::UI::Scrollbar* bar = (axis == 0 ? mHorizontalScrollbar : mVerticalScrollbar).get();
        if (!bar) continue;
        const Extent extent = ExtentOf(axis);
        const float view = m_ViewBounds.size()[axis];
        // An endless list, an empty one, or one whose content has no length yet gets a full-length
        // handle.
        const bool sized = m_ContentBounds.size()[axis] > 0 && totalCount >= 1 && extent.totalSize > 0;
        // The handle shows the visible share of the list: a view of 400 over an estimated 2000
        // gives 0.2, and an offset of 100 lowers that to 0.15.
        bar->SetSize(sized ? Clamp01((view - std::abs(offset[axis])) / extent.totalSize) : 1);
        // Notifying would run the listener that `SetScrollbar` attached, and so move the content
        // in answer to its own movement.
        bar->SetValueWithoutNotify(axis == 0 ? horizontalNormalizedPosition() : verticalNormalizedPosition());
    }
}

void RecyclingListBase::UpdateScrollbarVisibility() {
    for (const int axis : {0, 1}) {
        const Ref<Engine::UI::Scrollbar>& bar = axis == 0 ? mHorizontalScrollbar : mVerticalScrollbar;
        if (!bar) continue;
        const bool enabled = axis == 0 ? horizontal : vertical;
        const ScrollbarVisibility visibility =
            axis == 0 ? m_HorizontalScrollbarVisibility : m_VerticalScrollbarVisibility;
        const bool needed = m_ContentBounds.size()[axis] > m_ViewBounds.size()[axis] + 0.01f;
        // A permanent scrollbar follows the flag of its scroll axis. Both auto-hide modes look
        // only at whether the content overflows the view, with a margin of 0.01 so that rounding
        // does not count as overflow.
        const bool shown = visibility == ScrollbarVisibility::Permanent ? enabled : needed;
        if (bar->gameObject()->activeSelf() != shown) bar->gameObject()->SetActive(shown);
    }
}

// The viewport makes room for a scrollbar only if it and both scrollbars are direct children of
// this object. A missing scrollbar does not stand in the way of the other, but one with another
// parent turns expansion off for both axes.
void RecyclingListBase::UpdateCachedData() {
    const Ref<Transform> self = transform();
    const auto isChild = [&](const Ref<Engine::UI::Scrollbar>& bar) {
        return !bar || bar->transform()->parent() == self;
    };
    const bool viewportIsChild = viewport && viewport->parent() == self;
    const bool laidOut = viewportIsChild && isChild(mHorizontalScrollbar) && isChild(mVerticalScrollbar);
    m_HSliderExpand = laidOut && mHorizontalScrollbar &&
                      m_HorizontalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
    m_VSliderExpand = laidOut && mVerticalScrollbar &&
                      m_VerticalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
    const auto rectOf = [](const Ref<Engine::UI::Scrollbar>& bar) { return bar ? bar->rectTransform() : nullptr; };
    const Ref<RectTransform> hRect = rectOf(mHorizontalScrollbar), vRect = rectOf(mVerticalScrollbar);
    m_HSliderHeight = hRect ? hRect->rect().height : 0;
    m_VSliderWidth = vRect ? vRect->rect().width : 0;
}

void RecyclingListBase::Rebuild(Engine::UI::CanvasUpdate phase) {
    if (phase == Engine::UI::CanvasUpdate::Prelayout) {
        UpdateCachedData();
        return;
    }
    // Bounds come first, because the scrollbars are computed from them. Passing false means that
    // this pass only measures and streams no items.
    UpdateBounds(false);
    UpdateScrollbars({});
    UpdatePrevData();
    m_HasRebuiltLayout = true;
}

void RecyclingListBase::SetLayout(int axis) {
    if (!viewport || !content) return;
    const auto scrollingNeeded = [&](int along) {
        return m_ContentBounds.size()[along] > m_ViewBounds.size()[along] + 0.01f;
    };
    if (axis == 0) {
        UpdateCachedData();
        if (!m_HSliderExpand && !m_VSliderExpand) return;
        // The viewport is first stretched over its whole parent. From then on a negative size
        // delta is the room given to a scrollbar: a width of 20 with a spacing of 4 makes it -24.
        viewport->SetAnchorMin({0, 0});
        viewport->SetAnchorMax({1, 1});
        viewport->SetSizeDelta({});
        viewport->SetAnchoredPosition({});
        // A new viewport size can change the size of the content, so the content is laid out again
        // before the next `scrollingNeeded` reads the bounds.
        const auto remeasure = [this] {
            Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
            UpdateBounds(false);
        };
        remeasure();
        // The vertical scrollbar's room comes first: a narrower view may be what makes the list scroll sideways.
        const float barWidth = m_VSliderWidth + m_VerticalScrollbarSpacing;
        if (m_VSliderExpand && scrollingNeeded(1)) {
            viewport->SetSizeDelta({-barWidth, viewport->sizeDelta().y});
            remeasure();
        }
        if (m_HSliderExpand && scrollingNeeded(0)) {
            viewport->SetSizeDelta({viewport->sizeDelta().x, -(m_HSliderHeight + m_HorizontalScrollbarSpacing)});
            remeasure();
        }
        // A lower view may in turn make the list scroll up and down.
        if (m_VSliderExpand && scrollingNeeded(1) && viewport->sizeDelta().x == 0 && viewport->sizeDelta().y != 0)
            viewport->SetSizeDelta({-barWidth, viewport->sizeDelta().y});
        return;
    }
    const bool bothShown = mHorizontalScrollbar && mVerticalScrollbar &&
                           mHorizontalScrollbar->gameObject()->activeSelf() &&
                           mVerticalScrollbar->gameObject()->activeSelf();
    if (m_HSliderExpand) {
        const Ref<RectTransform> bar = mHorizontalScrollbar->rectTransform();
        // With both scrollbars shown, each is shortened by the other's thickness and spacing, so
        // that they do not overlap in the corner.
        const float room = bothShown ? m_VSliderWidth + m_VerticalScrollbarSpacing : 0;
        bar->SetSizeDelta({-room, bar->sizeDelta().y});
    }
    if (m_VSliderExpand) {
        const Ref<RectTransform> bar = mVerticalScrollbar->rectTransform();
        const float room = bothShown ? m_HSliderHeight + m_HorizontalScrollbarSpacing : 0;
        bar->SetSizeDelta({bar->sizeDelta().x, -room});
    }
    UpdateBounds(false);
}

}  // namespace Zentho::UI
