#pragma once

#include "engine/widgets/layout_element.h"
#include "engine/widgets/pointer_events.h"
#include "ui/ref_collection.h"

namespace Zentho::UI {

class RecyclingList;

/// What a list item's events are told with.
using ItemEvent = Engine::Event<int, Engine::Ref<RefCollection>>;
using ItemClickEvent = Engine::Event<int, Engine::Ref<RefCollection>, std::string>;
using ItemToggleEvent = Engine::Event<int, Engine::Ref<RefCollection>, std::string, bool>;
using ItemDragEvent = Engine::Event<int, std::shared_ptr<Engine::UI::PointerEventData>>;
using ItemCallback = std::function<void(int, Engine::Ref<RefCollection>)>;
using ItemClickCallback = std::function<void(int, Engine::Ref<RefCollection>, std::string)>;
using ItemToggleCallback = std::function<void(int, Engine::Ref<RefCollection>, std::string, bool)>;
using ItemDragCallback = std::function<void(int, std::shared_ptr<Engine::UI::PointerEventData>)>;

/// Sits on the root of a list item. Remembers the data index that the item shows and turns the item's refresh,
/// clicks, toggles and recycling into events that carry that index and the item's `RefCollection`.
class ScrollItemIndexCallback : public Engine::Behaviour {
public:
    using DescribedBase = ScrollItemIndexCallback;
    static void Describe(Engine::TypeBuilder<ScrollItemIndexCallback>& type);

    ItemClickEvent mItemBtnClickCallback;
    ItemEvent mRefreshCallback;
    ItemToggleEvent mItemToggleChangeCallbakc;
    ItemCallback mOnRecycle;
    /// -1 once recycled.
    int ItemIndex = 0;
    Engine::Ref<RefCollection> RefC;
    Engine::Ref<Engine::UI::LayoutElement> element;

    bool IsInit() const { return isInit; }

    /// Does nothing until the item has been recycled again.
    void InitItem(int index, ItemCallback refresh = {}, ItemClickCallback btnEvent = {},
                  ItemToggleCallback toggleChange = {}, ItemCallback recycle = {});
    /// Tells the refresh listeners, then sizes the item to its content.
    void SetIndex(int index);

    /// The extent of `rect`'s active descendants, in the units of the item's root. The root itself starts at zero.
    Engine::Vector2 GetMaxSize(Engine::Ref<Engine::RectTransform> rect, Engine::Vector2 scale = {1, 1}) const;
    float GetMaxHeight(Engine::Ref<Engine::RectTransform> rect, float scale = 1) const;
    float GetMaxWidth(Engine::Ref<Engine::RectTransform> rect, float scale = 1) const;

    /// Calls the recycle callback, then forgets every listener.
    virtual void Recycle();
    virtual void OnBtnClick(const std::string& key);
    virtual void OnToggleChangeEvent(const std::string& key, bool value);

protected:
    void OnDestroy() override { Recycle(); }

    bool isInit = false;
};

/// An item that can be dragged across the list's direction; a drag along it scrolls the list.
class ScrollItemDragIndexCallback : public ScrollItemIndexCallback,
                                    public Engine::UI::IBeginDragHandler,
                                    public Engine::UI::IDragHandler,
                                    public Engine::UI::IEndDragHandler {
public:
    using DescribedBase = ScrollItemDragIndexCallback;
    static void Describe(Engine::TypeBuilder<ScrollItemDragIndexCallback>& type);

    ItemDragEvent mOnBeginDrag;
    ItemDragEvent mOnDrag;
    ItemDragEvent mOnEndDrag;
    Engine::Ref<RecyclingList> mScrollRect;
    /// The present drag belongs to the item, not to the list.
    bool mIsSelf = false;
    bool mIsDraging = false;

    void InitDrag(Engine::Ref<RecyclingList> scrollRect, ItemDragCallback beginDrag = {}, ItemDragCallback drag = {},
                  ItemDragCallback endDrag = {});

    void Recycle() override;
    /// Dropped during a drag.
    void OnBtnClick(const std::string& key) override;
    void OnToggleChangeEvent(const std::string& key, bool value) override;

    void OnBeginDrag(Engine::UI::PointerEventData& event) override;
    void OnDrag(Engine::UI::PointerEventData& event) override;
    void OnEndDrag(Engine::UI::PointerEventData& event) override;
};

/// An item that also reports a long press, measured in whole frames of unscaled time while the pointer stands still.
class ScrollItemDragPressIndexCallback final : public ScrollItemDragIndexCallback,
                                               public Engine::UI::IPointerDownHandler,
                                               public Engine::UI::IPointerUpHandler {
public:
    static void Describe(Engine::TypeBuilder<ScrollItemDragPressIndexCallback>& type);

    ItemEvent mLongPressCallback;
    ItemEvent mLongPressOverCallback;
    float mTimer = 0;
    bool mIsPress = false;
    Engine::Vector2 mPressPos;
    float mTriggerTime = 0;
    bool mIsLongPressTrigger = false;
    bool mIsLongPressOverTrigger = false;

    void InitPressData(float triggerTime, ItemCallback callback = {}, ItemCallback overCallback = {});
    void OnLongPressTrigger();
    void OnLongPressOverTrigger();

    void Recycle() override;
    /// The click that ends a long press is not a click.
    void OnBtnClick(const std::string& key) override;
    void OnToggleChangeEvent(const std::string& key, bool value) override;
    void OnBeginDrag(Engine::UI::PointerEventData& event) override;
    void OnDrag(Engine::UI::PointerEventData& event) override;
    void OnEndDrag(Engine::UI::PointerEventData& event) override;
    void OnPointerDown(Engine::UI::PointerEventData& event) override;
    void OnPointerUp(Engine::UI::PointerEventData& event) override;

private:
    void Update() override;
};

}  // namespace Zentho::UI
