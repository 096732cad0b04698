#pragma once

#include "ui/recycling_list_base.h"
#include "ui/scroll_item_callbacks.h"

namespace Zentho::UI {

/// The recycling list as scripts use it: one item template, its pool, and the callbacks through which scripts fill
/// and hear the items. Assign the callbacks before `Init`: they decide which kind of item callback the items get.
///
/// Any callback may change `totalCount`, refill, clear, release or destroy the list, and destroy an item or take it
/// away once it hears index -1; a refill or clear asked for while the list is busy runs as soon as the operation in
/// progress has ended, and what fails in it is logged.
class RecyclingList : public RecyclingListBase {
public:
    enum class ItemType { Refresh, Drag, LongPress };
    using PointerEvent = Engine::Event<std::shared_ptr<Engine::UI::PointerEventData>>;

    using DescribedBase = RecyclingList;
    static void Describe(Engine::TypeBuilder<RecyclingList>& type);

    Engine::Event<> OnScrollRectInited;
    /// Fills the item for a data index; index -1 tells that the item has left the list.
    ItemEvent OnItemRefresh;
    ItemClickEvent OnItemClick;
    ItemToggleEvent OnItemToggle;
    ItemDragEvent OnItemBeginDrag;
    ItemDragEvent OnItemDrag;
    ItemDragEvent OnItemEndDrag;
    PointerEvent OnScrollRectBeginDrag;
    PointerEvent OnScrollRectDrag;
    PointerEvent OnScrollRectEndDrag;
    ItemEvent OnItemLongPress;
    ItemEvent OnItemLongPressOver;
    ItemEvent OnItemRecycle;
    Engine::Event<> OnScrollRectDestroy;

    ItemType mItemType = ItemType::Refresh;

    /// Scaled to the viewport's size.
    Engine::Ref<Engine::Transform> spriteMask() const { return m_spriteMask; }
    void SetSpriteMask(Engine::Ref<Engine::Transform> mask) { m_spriteMask = mask; }

    /// Loads the template at `assetPath`; a later `Init` or a release makes a load still on its way count for nothing.
    void Init(const std::string& assetPath = {}, int poolSize = -1);
    void Init(const std::string& assetPath, Engine::Held<Engine::GameObject> itemPrefab, int poolSize = -1);
    ItemType GetItemType() const;
    bool IsValid() { return mIsInit && contentConstraintCount() > 0; }
    int getItemStartIndex() const { return itemTypeStart; }
    int getItemTypeEndIndex() const { return itemTypeEnd <= 0 ? 0 : itemTypeEnd - 1; }

    void RefillCells(int startItem = 0, bool fillViewRect = false, float contentOffset = 0) override;
    void RefillCellsFromEnd(int endItem = 0, bool alignStart = false) override;
    /// Refreshes the live item that shows `index`, if there is one.
    void RefreshItem(int index);
    /// Gives every live item its data again, and lets go of those beyond `totalCount`.
    void RefreshCells();
    /// Empties the list and sets `totalCount` to 0.
    void ClearCells();
    /// Forgets the item callbacks, gives back the template and destroys its pool.
    void ReleaseLSVData(bool isOnDestroy = false);
    void UpdateMask();

    void OnBeginDrag(Engine::UI::PointerEventData& event) override;
    void OnDrag(Engine::UI::PointerEventData& event) override;
    void OnEndDrag(Engine::UI::PointerEventData& event) override;

protected:
    explicit RecyclingList(RecyclingListDirection direction) : RecyclingListBase(direction) {}

    void ProvideData(Engine::Ref<Engine::RectTransform> item, int index) override;
    Engine::Ref<Engine::RectTransform> GetFromTempPool(int index) override;
    void ReturnToTempPool(bool fromStart, int count = 1) override;
    void ClearTempPool() override;
    bool UpdateItems(const Engine::Rect& viewBounds, const Engine::Rect& contentBounds) override;

    void OnEnable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    /// Runs `operation` now, or after the one in progress when called from one of its callbacks.
    void Serialise(std::function<void()> operation);
    Engine::Ref<Engine::RectTransform> InstantiateNextItem(int index);
    /// Takes whatever shape the item template has: the object itself, or a template that the pool makes copies of.
    void KeepTemplate(const Engine::Held<Engine::GameObject>& prefab);

    /// Forgets parked items that a callback destroyed, condemned or took away, so that the parked counts match the
    /// children; a condemned one leaves the content at once, inactive.
    void PruneParked();

    Engine::Ref<Engine::Transform> m_spriteMask;
    /// The parked items in child order: those at the start of the content, and those at its end.
    std::vector<Engine::Ref<Engine::Transform>> mParkedAtStart, mParkedAtEnd;
    std::string _assetPath;
    /// The copy that a load by path delivered and that waits under the list as its template.
    Engine::Ref<Engine::GameObject> mDelivered;
    int mDepth = 0;
    std::vector<std::function<void()>> mPending;
};

class VerticalRecyclingList final : public RecyclingList {
public:
    static void Describe(Engine::TypeBuilder<VerticalRecyclingList>&) {}
    VerticalRecyclingList() : RecyclingList(RecyclingListDirection::Vertical) {}
};

class HorizontalRecyclingList final : public RecyclingList {
public:
    static void Describe(Engine::TypeBuilder<HorizontalRecyclingList>&) {}
    HorizontalRecyclingList() : RecyclingList(RecyclingListDirection::Horizontal) {}
};

void Describe(Engine::TypeBuilder<RecyclingList::ItemType>& type);

}  // namespace Zentho::UI
