#pragma once

#include <functional>

#include "engine/widgets/layout_group.h"
#include "engine/widgets/scroll_motion.h"
#include "engine/widgets/slider.h"

namespace Zentho::UI {

/// Where the items of a recycling list come from: instances of one template, from the object pool of that template.
struct RecyclingListPrefabSource {
    static void Describe(Engine::TypeBuilder<RecyclingListPrefabSource>& type);

    Engine::Held<Engine::GameObject> itemPrefab;
    /// Authoring information.
    std::string assetPath;
    int prefabPoolSize = 0;

    /// A template replaces the one it has; the pool size only grows.
    void Init(Engine::Held<Engine::GameObject> prefab = nullptr, int poolSize = -1);
    /// None without a template.
    virtual Engine::Ref<Engine::GameObject> GetObject(int index);
    /// Recycles the item's callbacks, then parks the object in its pool.
    void ReturnObject(Engine::Ref<Engine::GameObject> go);
    /// Destroys the pool of the template.
    virtual void Destroy();
    virtual ~RecyclingListPrefabSource() = default;
};

/// Gives the exact size of the first entries of a list, where estimating them from the live items will not do.
class RecyclingListSizeHelper {
public:
    virtual ~RecyclingListSizeHelper() = default;
    virtual Engine::Vector2 GetItemsSize(int itemsCount) = 0;
};

/// A scroll view over `totalCount` items of which only those that cover the viewport, plus a margin, exist. Items are
/// arranged in lines of `contentConstraintCount` (a grid) or of one, and run along one axis. This class scrolls; the
/// items are made, filled and recycled by `RecyclingList`.
///
/// A negative `totalCount` makes the list endless. Every move of the content goes through `SetContentAnchoredPosition`,
/// which streams items in and out.
class RecyclingListBase : public Engine::UI::UIBehaviour,
                          public Engine::UI::ScrollMotion,
                          public Engine::UI::ILayoutElement,
                          public Engine::UI::ILayoutGroup,
                          public Engine::UI::IInitializePotentialDragHandler,
                          public Engine::UI::IBeginDragHandler,
                          public Engine::UI::IDragHandler,
                          public Engine::UI::IEndDragHandler,
                          public Engine::UI::IScrollHandler {
public:
    enum class RecyclingListDirection { Vertical, Horizontal };
    using MovementType = Engine::UI::MovementType;
    enum class ScrollbarVisibility { Permanent, AutoHide, AutoHideAndExpandViewport };

    using DescribedBase = RecyclingListBase;
    static void Describe(Engine::TypeBuilder<RecyclingListBase>& type);

    RecyclingListPrefabSource prefabSource;
    int totalCount = 0;
    std::shared_ptr<RecyclingListSizeHelper> sizeHelper;
    /// How far beyond the view a line must be before it is removed; only grows.
    float threshold = 0;
    /// Items run from the far end.
    bool reverseDirection = false;
    /// The data indices of the first live item and one past the last.
    int itemTypeStart = 0;
    int itemTypeEnd = 0;
    RecyclingListDirection direction() const { return mDirection; }

    Engine::Ref<Engine::RectTransform> content;
    /// Units to a notch of the wheel.
    float scrollSensitivity = 1;
    /// Its own rectangle when none.
    Engine::Ref<Engine::RectTransform> viewport;
    /// With the normalised position.
    Engine::Event<Engine::Vector2> onValueChanged;

    Engine::Ref<Engine::UI::Scrollbar> horizontalScrollbar() const { return mHorizontalScrollbar; }
    Engine::Ref<Engine::UI::Scrollbar> verticalScrollbar() const { return mVerticalScrollbar; }
    void SetHorizontalScrollbar(Engine::Ref<Engine::UI::Scrollbar> scrollbar) { SetScrollbar(0, scrollbar); }
    void SetVerticalScrollbar(Engine::Ref<Engine::UI::Scrollbar> scrollbar) { SetScrollbar(1, scrollbar); }
    /// Setting one of these lays the list out again.
    ScrollbarVisibility horizontalScrollbarVisibility() const { return m_HorizontalScrollbarVisibility; }
    ScrollbarVisibility verticalScrollbarVisibility() const { return m_VerticalScrollbarVisibility; }
    void SetHorizontalScrollbarVisibility(ScrollbarVisibility visibility) {
        Relayout(m_HorizontalScrollbarVisibility, visibility);
    }
    void SetVerticalScrollbarVisibility(ScrollbarVisibility visibility) {
        Relayout(m_VerticalScrollbarVisibility, visibility);
    }
    /// The gap between the viewport and the scrollbar.
    float horizontalScrollbarSpacing() const { return m_HorizontalScrollbarSpacing; }
    float verticalScrollbarSpacing() const { return m_VerticalScrollbarSpacing; }
    void SetHorizontalScrollbarSpacing(float spacing) { Relayout(m_HorizontalScrollbarSpacing, spacing); }
    void SetVerticalScrollbarSpacing(float spacing) { Relayout(m_VerticalScrollbarSpacing, spacing); }

    /// 0 at the start of the whole list, 1 at its end; 0.5 while nothing is shown.
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    Engine::Vector2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Engine::Vector2 value);

    void StopMovement() { velocity = {}; }
    /// Moves the content towards item `index` at `speed` units a second, or jumps there without a speed.
    void ScrollToCell(int index, float speed);
    /// The same, arriving in about `time` seconds.
    void ScrollToCellWithinTime(int index, float time);
    /// The first item that is at least partly in view, and how far the view's start lies beyond its start.
    int GetFirstItem(float& offset);
    int GetLastItem(float& offset);
    /// The estimated length of the whole list and the place of its start edge, in the viewport's space.
    void GetHorizonalOffsetAndSize(float& totalSize, float& offset) const;
    void GetVerticalOffsetAndSize(float& totalSize, float& offset) const;

    /// Items per line; 0 while a flexible grid has not yet measured itself.
    int contentConstraintCount();
    /// Spacing between lines, read once.
    float contentSpacing();
    int CurrentLines() const;
    int StartLine() const;
    int TotalLines() const;

    /// Parks every child and fills the view from `startItem`, `contentOffset` units scrolled past its start. With
    /// `fillViewRect`, a fill that runs out of items moves the start back until the view is full.
    virtual void RefillCells(int startItem = 0, bool fillViewRect = false, float contentOffset = 0);
    /// Fills the view backwards from item `endItem` counted from the end, so that the view ends with it; with
    /// `alignStart` the items made start at the view's start instead.
    virtual void RefillCellsFromEnd(int endItem = 0, bool alignStart = false);

    void OnInitializePotentialDrag(Engine::UI::PointerEventData& event) override;
    void OnBeginDrag(Engine::UI::PointerEventData& event) override;
    void OnDrag(Engine::UI::PointerEventData& event) override;
    void OnEndDrag(Engine::UI::PointerEventData& event) override;
    void OnScroll(Engine::UI::PointerEventData& event) override;

    bool IsActive() const override { return UIBehaviour::IsActive() && content; }
    void Rebuild(Engine::UI::CanvasUpdate phase) override;
    Engine::UI::SizeWish LayoutWish(int) override { return {}; }
    int layoutPriority() const override { return -1; }
    void SetLayout(int axis) override;

protected:
    explicit RecyclingListBase(RecyclingListDirection direction) : mDirection(direction) {}

    /// The axis along which items run: its index, and the direction of growing data indices in viewport space.
    int AxisIndex() const { return mDirection == RecyclingListDirection::Vertical ? 1 : 0; }
    Engine::Vector2 Flow() const {
        return mDirection == RecyclingListDirection::Vertical ? Engine::Vector2(0, -1) : Engine::Vector2(1, 0);
    }
    float GetDimension(Engine::Vector2 vector) const { return -glm::dot(Flow(), vector); }
    float GetAbsDimension(Engine::Vector2 vector) const { return vector[AxisIndex()]; }
    Engine::Vector2 GetVector(float value) const { return -Flow() * value; }
    /// The length of an item along the list, with one spacing.
    float GetSize(Engine::Ref<Engine::RectTransform> item);

    virtual void ProvideData(Engine::Ref<Engine::RectTransform> item, int index) = 0;
    virtual Engine::Ref<Engine::RectTransform> GetFromTempPool(int index) = 0;
    virtual void ReturnToTempPool(bool fromStart, int count = 1) = 0;
    virtual void ClearTempPool() = 0;
    /// For a flexible grid: fixes the items per line to what fits.
    void RefreshContentConstraint();
    /// Adds and removes lines at both ends to cover `viewBounds`; answers whether anything changed.
    virtual bool UpdateItems(const Engine::Rect& viewBounds, const Engine::Rect& contentBounds);
    /// Returns the line's size, or -1 when there is no line to add.
    float NewItemAtStart();
    float NewItemAtEnd();
    float DeleteItemAtStart();
    float DeleteItemAtEnd();

    void UpdateBounds(bool updateItems = false);
    void UpdateScrollbars(Engine::Vector2 offset);
    void UpdatePrevData();
    void SetContentAnchoredPosition(Engine::Vector2 position);
    Engine::Rect GetBounds() const;
    Engine::Rect GetBounds4Item(int index) const;
    Engine::RectTransform& ViewRect() const { return viewport ? *viewport : *rectTransform(); }
    /// Moves the content, and what remembers where it was, by `move`.
    void ShiftContent(Engine::Vector2 move);
    /// The children of the content that are not parked.
    int LiveCount() const { return content->childCount() - deletedItemTypeStart - deletedItemTypeEnd; }
    /// Whether the object is alive and still has its content, after a callback that might have ended either.
    bool IsUsable() const { return !IsDestroyed() && content && content->gameObject(); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { ScrollStep(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }

    /// Lays out what changed since the last layout.
    void EnsureLayoutHasRebuilt();
    /// The after-frame step of the scrolling side.
    void ScrollStep();

    /// A template is set, so items can be made.
    bool mIsInit = false;
    bool m_ContentSpaceInit = false;
    float m_ContentSpacing = 0;
    float m_ContentLeftPadding = 0, m_ContentRightPadding = 0, m_ContentTopPadding = 0, m_ContentBottomPadding = 0;
    Engine::Ref<Engine::UI::GridLayoutGroup> m_GridLayout;
    bool m_ContentConstraintCountInit = false;
    int m_ContentConstraintCount = 0;
    int deletedItemTypeStart = 0;
    int deletedItemTypeEnd = 0;

    Engine::Vector2 m_PointerStartLocalCursor;
    Engine::Vector2 m_ContentStartPosition;
    Engine::Rect m_ContentBounds;
    Engine::Rect m_ViewBounds;
    bool m_Dragging = false;
    bool m_Scrolling = false;
    Engine::Vector2 m_PrevPosition;
    Engine::Rect m_PrevContentBounds;
    Engine::Rect m_PrevViewBounds;
    bool m_HasRebuiltLayout = false;

private:
    struct Extent {
        float totalSize = 0;
        float offset = 0;
    };
    /// Of the whole list along `axis`, estimated from the live items.
    Extent ExtentOf(int axis) const;
    /// The length of one line, estimated from the live items; 0 without any.
    float ElementSize(const Engine::Rect& contentBounds) const;
    Engine::Vector2 CalculateOffset(Engine::Vector2 delta) const;
    void SetNormalizedPosition(float value, int axis);
    void SetScrollbar(int axis, Engine::Ref<Engine::UI::Scrollbar> scrollbar);
    void UpdateScrollbarVisibility();
    void UpdateCachedData();
    void SetDirty();
    template <class T>
    void Relayout(T& field, T value) {
        field = value;
        SetDirty();
    }
    Engine::Routine ScrollToCellRoutine(int index, float speed);
    bool IsDraggingOrMoving() const { return m_Dragging || velocity != Engine::Vector2(); }
    /// Takes a jump over whole lines when the view is more than a view's length beyond the live items.
    bool Jump(const Engine::Rect& viewBounds, Engine::Rect& contentBounds);
    /// Where a box begins and ends along the list, in a coordinate that grows with the data indices.
    float StartOf(const Engine::Rect& box) const;
    float EndOf(const Engine::Rect& box) const;
    /// Takes back a line that `NewItemAtStart` or `NewItemAtEnd` has just added.
    void UndoLine(bool atStart, int count);
    /// Puts the content at `place` along the list once a refill has made its items, and brings the bounds up to date.
    void FinishFill(Engine::Vector2 place);
    float LineSizeAt(int childIndex);
    void ReportZeroSize();

    const RecyclingListDirection mDirection;
    Engine::Ref<Engine::UI::Scrollbar> mHorizontalScrollbar;
    Engine::Ref<Engine::UI::Scrollbar> mVerticalScrollbar;
    ScrollbarVisibility m_HorizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility m_VerticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    float m_HorizontalScrollbarSpacing = 0;
    float m_VerticalScrollbarSpacing = 0;
    bool m_HSliderExpand = false, m_VSliderExpand = false;
    float m_HSliderHeight = 0, m_VSliderWidth = 0;
    bool mZeroSizeReported = false;
};

void Describe(Engine::TypeBuilder<RecyclingListBase::RecyclingListDirection>& type);
void Describe(Engine::TypeBuilder<RecyclingListBase::ScrollbarVisibility>& type);

}  // namespace Zentho::UI
