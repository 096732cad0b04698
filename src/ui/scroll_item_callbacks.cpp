/*
 * Connects a pooled list item to its callbacks in three layers: clicks, toggles and refresh;
 * dragging; and long presses. `InitItem` installs the handlers, `SetIndex` binds the item to a row
 * and resizes it, and `Recycle` drops the handlers so that `InitItem` can run again. Clicks and
 * toggles arrive by key from the item's `RefCollection`, and the drag and press layers can swallow
 * them. The press layer also holds back drag events once a long press has triggered.
 */
#include "ui/scroll_item_callbacks.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "ui/recycling_list.h"

using namespace Engine;
using Engine::UI::PointerEventData;

namespace Zentho::UI {
namespace {

// Handlers get their own copy, which they may keep after the event call returns; what they change
// in it does not reach the caller's event.
std::shared_ptr<PointerEventData> Shared(const PointerEventData& event) {
    return std::make_shared<PointerEventData>(event);
}

/// Where the mouse, or else the first finger, is.
Vector2 PointerPosition() {
    // A touch takes precedence; the mouse is read only when no finger is down.
    return Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
}

}  // namespace

void ScrollItemIndexCallback::Describe(TypeBuilder<ScrollItemIndexCallback>& type) {
    using T = ScrollItemIndexCallback;
    type.Base<Behaviour>()
        .Field("mItemBtnClickCallback", &T::mItemBtnClickCallback)
        .Field("mRefreshCallback", &T::mRefreshCallback)
        .Field("mItemToggleChangeCallbakc", &T::mItemToggleChangeCallbakc)
        .Field("mOnRecycle", &T::mOnRecycle)
        .Field("ItemIndex", &T::ItemIndex)
        .Field("RefC", &T::RefC)
        .Field("element", &T::element)
        .Property("IsInit", &T::IsInit)
        .Method("SetIndex", &T::SetIndex)
        .Method("Recycle", &T::Recycle)
        .Method("OnBtnClick", &T::OnBtnClick)
        .Method("OnToggleChangeEvent", &T::OnToggleChangeEvent)
        .Method("GetMaxSize", &T::GetMaxSize, Defaults(Vector2(1, 1)))
        .Method("GetMaxHeight", &T::GetMaxHeight, Defaults(1.0f))
        .Method("GetMaxWidth", &T::GetMaxWidth, Defaults(1.0f));
}

void ScrollItemIndexCallback::InitItem(int index, ItemCallback refresh, ItemClickCallback btnEvent,
                                       ItemToggleCallback toggleChange, ItemCallback recycle) {
    // Until `Recycle` resets the flag, a second call changes nothing, not even the index. Without
    // this the controls would report each click twice.
    if (isInit) return;
    RefC = GetComponent<RefCollection>();
    element = GetComponent<Engine::UI::LayoutElement>();
    ItemIndex = index;
    if (refresh) mRefreshCallback.Add(std::move(refresh));
    if (btnEvent) mItemBtnClickCallback.Add(std::move(btnEvent));
    if (toggleChange) mItemToggleChangeCallbakc.Add(std::move(toggleChange));
    if (recycle) mOnRecycle = std::move(recycle);
    if (RefC) {
        // The listener sits in the control's event and can outlast the item, hence the check of
        // `self`. It does not capture the index: after `InitItem` with 3 and `SetIndex(12)`, a
        // click reports 12.
        RefC->RegisterBtnEvent([self = Ref(this)](const std::string& key) {
            if (self) self->OnBtnClick(key);
        });
        RefC->RegisterToggleChangeEvent([self = Ref(this)](const std::string& key, bool on) {
            if (self) self->OnToggleChangeEvent(key, on);
        });
    } else {
        Log::Error("SVItem's RC is null");
    }
    isInit = true;
}

void ScrollItemIndexCallback::SetIndex(int index) {
    ItemIndex = index;
    // The refresh comes before measuring because its handlers may change the content that sets the
    // size. They may also destroy this item, hence the check that follows.
    mRefreshCallback(index, RefC);
    if (IsDestroyed()) return;
    const Ref<RectTransform> root = GetComponent<RectTransform>();
    if (!root) return;
    const Vector2 size = GetMaxSize(root);
    if (element) {
        element->SetPreferredHeight(size.y);
        element->SetPreferredWidth(size.x);
    }
    root->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    root->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

// Takes the largest width and the largest height separately over the active descendants, ignoring
// positions. `scale` is that of the ancestors, and each level multiplies in its own. Under a root
// of scale 1, a 100 by 30 child of scale 2 counts as 200 by 60, and its own 150 by 20 child of
// scale 1 as 300 by 40, which gives 300 by 60.
Vector2 ScrollItemIndexCallback::GetMaxSize(Ref<RectTransform> rect, Vector2 scale) const {
    const Ref<RectTransform> root = GetComponent<RectTransform>();
    if (!rect) rect = root;
    if (!rect) return {};
    const Vector2 accumulated = scale * Vector2(rect->localScale());
    // The item's own rectangle counts as zero: `SetIndex` writes the result back to it, so
    // counting it would keep the item from shrinking. Without active children the item measures 0
    // by 0.
    Vector2 size = rect == root ? Vector2() : rect->rect().size() * accumulated;
    for (Transform* child : rect->children()) {
        auto* childRect = dynamic_cast<RectTransform*>(child);
        if (childRect && childRect->gameObject()->activeSelf())
            size = glm::max(size, GetMaxSize(childRect, accumulated));
    }
    return size;
}

float ScrollItemIndexCallback::GetMaxHeight(Ref<RectTransform> rect, float scale) const {
    return GetMaxSize(rect, Vector2(scale)).y;
}

float ScrollItemIndexCallback::GetMaxWidth(Ref<RectTransform> rect, float scale) const {
    return GetMaxSize(rect, Vector2(scale)).x;
}

void ScrollItemIndexCallback::OnBtnClick(const std::string& key) {
    mItemBtnClickCallback(ItemIndex, RefC, key);
}

void ScrollItemIndexCallback::OnToggleChangeEvent(const std::string& key, bool value) {
    mItemToggleChangeCallbakc(ItemIndex, RefC, key, value);
}

void ScrollItemIndexCallback::Recycle() {
    // Taking the handler out first means that a nested `Recycle` cannot run it twice. It is called
    // before the reset below, so it still gets the item's index.
    if (const ItemCallback recycle = std::exchange(mOnRecycle, nullptr)) {
        try {
            recycle(ItemIndex, RefC);
        } catch (const std::exception&) {
            // A script's recycle handler is not allowed to stop the item from going back to its pool.
        }
    }
    ItemIndex = -1;
    mRefreshCallback.Clear();
    mItemBtnClickCallback.Clear();
    mItemToggleChangeCallbakc.Clear();
    // The controls stay with the item; listeners left on them would add up with those of the next
    // `InitItem`.
    if (RefC) RefC->UnRegisterAllEvent();
    isInit = false;
}

void ScrollItemDragIndexCallback::Describe(TypeBuilder<ScrollItemDragIndexCallback>& type) {
    using T = ScrollItemDragIndexCallback;
    type.Base<ScrollItemIndexCallback>()
        .Field("mOnBeginDrag", &T::mOnBeginDrag)
        .Field("mOnDrag", &T::mOnDrag)
        .Field("mOnEndDrag", &T::mOnEndDrag)
        .Field("mScrollRect", &T::mScrollRect)
        .Field("mIsSelf", &T::mIsSelf)
        .Field("mIsDraging", &T::mIsDraging);
}

void ScrollItemDragIndexCallback::InitDrag(Ref<RecyclingList> scrollRect, ItemDragCallback beginDrag,
                                           ItemDragCallback drag, ItemDragCallback endDrag) {
    mScrollRect = scrollRect;
    if (beginDrag) mOnBeginDrag.Add(std::move(beginDrag));
    if (drag) mOnDrag.Add(std::move(drag));
    if (endDrag) mOnEndDrag.Add(std::move(endDrag));
}

void ScrollItemDragIndexCallback::Recycle() {
    ScrollItemIndexCallback::Recycle();
    mOnBeginDrag.Clear();
    mOnDrag.Clear();
    mOnEndDrag.Clear();
}

void ScrollItemDragIndexCallback::OnBtnClick(const std::string& key) {
    // `mIsDraging` holds from `OnBeginDrag` until the end of `OnEndDrag`, so a click that arrives
    // during a drag is dropped.
    if (!mIsDraging) ScrollItemIndexCallback::OnBtnClick(key);
}

void ScrollItemDragIndexCallback::OnToggleChangeEvent(const std::string& key, bool value) {
    if (!mIsDraging) ScrollItemIndexCallback::OnToggleChangeEvent(key, value);
}

// Decides who gets the drag by comparing the movement along and across the list's scroll axis. In
// a horizontal list, a delta of (3, -8) gives 3 along and 8 across, so the item takes it; (5, 5)
// is a tie and goes to the list. A list that scrolls both ways is treated as horizontal.
void ScrollItemDragIndexCallback::OnBeginDrag(PointerEventData& event) {
    mIsDraging = true;
    if (!mScrollRect) return;
    float along = 0, across = 0;
    if (mScrollRect->horizontal) {
        along = std::abs(event.delta.x), across = std::abs(event.delta.y);
    } else if (mScrollRect->vertical) {
        along = std::abs(event.delta.y), across = std::abs(event.delta.x);
    } else {
        return;
    }
    mIsSelf = across > along;
    if (mIsSelf) {
        mOnBeginDrag(ItemIndex, Shared(event));
    } else {
        mScrollRect->OnBeginDrag(event);
    }
}

void ScrollItemDragIndexCallback::OnDrag(PointerEventData& event) {
    if (mIsSelf) {
        mOnDrag(ItemIndex, Shared(event));
    } else if (mScrollRect) {
        mScrollRect->OnDrag(event);
    }
}

void ScrollItemDragIndexCallback::OnEndDrag(PointerEventData& event) {
    if (mIsSelf) {
        mOnEndDrag(ItemIndex, Shared(event));
    } else if (mScrollRect) {
        mScrollRect->OnEndDrag(event);
    }
    mIsDraging = false;
}

void ScrollItemDragPressIndexCallback::Describe(TypeBuilder<ScrollItemDragPressIndexCallback>& type) {
    using T = ScrollItemDragPressIndexCallback;
    type.Field("mLongPressCallback", &T::mLongPressCallback)
        .Field("mLongPressOverCallback", &T::mLongPressOverCallback)
        .Field("mTimer", &T::mTimer)
        .Field("mIsPress", &T::mIsPress)
        .Field("mPressPos", &T::mPressPos)
        .Field("mTriggerTime", &T::mTriggerTime)
        .Field("mIsLongPressTrigger", &T::mIsLongPressTrigger)
        .Field("mIsLongPressOverTrigger", &T::mIsLongPressOverTrigger)
        .Method("OnLongPressTrigger", &T::OnLongPressTrigger)
        .Method("OnLongPressOverTrigger", &T::OnLongPressOverTrigger);
}

void ScrollItemDragPressIndexCallback::InitPressData(float triggerTime, ItemCallback callback,
                                                     ItemCallback overCallback) {
    if (callback) mLongPressCallback.Add(std::move(callback));
    if (overCallback) mLongPressOverCallback.Add(std::move(overCallback));
    mTriggerTime = triggerTime;
}

void ScrollItemDragPressIndexCallback::OnLongPressTrigger() {
    mLongPressCallback(ItemIndex, RefC);
}

void ScrollItemDragPressIndexCallback::OnLongPressOverTrigger() {
    mLongPressOverCallback(ItemIndex, RefC);
    mIsLongPressOverTrigger = true;
}

void ScrollItemDragPressIndexCallback::Recycle() {
    mLongPressCallback.Clear();
    mLongPressOverCallback.Clear();
    ScrollItemDragIndexCallback::Recycle();
}

void ScrollItemDragPressIndexCallback::OnBtnClick(const std::string& key) {
    // The flag set by `OnLongPressOverTrigger` swallows one click or toggle and is used up by it,
    // so that releasing a long press does not also count as a click. `OnPointerDown` clears it if
    // none came.
    if (std::exchange(mIsLongPressOverTrigger, false)) return;
    ScrollItemDragIndexCallback::OnBtnClick(key);
}

void ScrollItemDragPressIndexCallback::OnToggleChangeEvent(const std::string& key, bool value) {
    if (std::exchange(mIsLongPressOverTrigger, false)) return;
    ScrollItemDragIndexCallback::OnToggleChangeEvent(key, value);
}

void ScrollItemDragPressIndexCallback::OnBeginDrag(PointerEventData& event) {
    if (!mIsLongPressTrigger) ScrollItemDragIndexCallback::OnBeginDrag(event);
}

void ScrollItemDragPressIndexCallback::OnDrag(PointerEventData& event) {
    if (!mIsLongPressTrigger) ScrollItemDragIndexCallback::OnDrag(event);
}

void ScrollItemDragPressIndexCallback::OnEndDrag(PointerEventData& event) {
    if (!mIsLongPressTrigger) ScrollItemDragIndexCallback::OnEndDrag(event);
}

void ScrollItemDragPressIndexCallback::OnPointerDown(PointerEventData& event) {
    mIsPress = true;
    mPressPos = event.position;
    mTimer = 0;
    mIsLongPressTrigger = mIsLongPressOverTrigger = false;
}

void ScrollItemDragPressIndexCallback::Update() {
    if (!mIsPress) return;
    // The distance is squared: a move of one unit already gives 1, far above the limit, and ends
    // the watch.
    const bool stayed = glm::dot(PointerPosition() - mPressPos, PointerPosition() - mPressPos) < 9.99999944e-11f;
    if (stayed) {
        // Unscaled time keeps counting while the time scale is zero. With a trigger time of 0.5
        // and frames of 0.2, the timer reads 0.2, 0.4 and 0.6, and the third frame triggers.
        mTimer += Time::unscaledDeltaTime();
        if (mTimer < mTriggerTime) return;
        OnLongPressTrigger();
        mIsLongPressTrigger = true;
    }
    // Reached after a trigger and after a movement alike, so a press triggers at most once and a
    // moved pointer cannot resume the count.
    mIsPress = false;
    mPressPos = {};
}

void ScrollItemDragPressIndexCallback::OnPointerUp(PointerEventData&) {
    // A press too short to trigger skips the over callback and leaves its click alone.
    if (std::exchange(mIsLongPressTrigger, false)) OnLongPressOverTrigger();
    mIsPress = false;
    mPressPos = {};
}

}  // namespace Zentho::UI
