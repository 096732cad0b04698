/*
 * Fills a scrolling list from a small set of item objects that are reused as rows come and go.
 * Init obtains the template, and until it has set mIsInit refills do nothing. Rows that leave the
 * view are parked as children of the content at either end, and are taken back before the prefab
 * source is asked for a new one. Item listeners run in the middle of this work and may call the
 * list again or destroy it, so list operations are queued while another runs and the state is
 * checked again after callbacks.
 */
#include "ui/recycling_list.h"

#include "engine/core/application.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/lifetime.h"
#include "foundation/framework_proxy.h"
#include "ui/component_bases.h"

using namespace Engine;
using Engine::UI::PointerEventData;
using Zentho::Base::FrameworkProxy;

namespace Zentho::UI {
namespace {

/// Keeps the depth of nested list operations, and runs what waited for the outermost one to end.
class Nesting {
public:
    // Both are references to the list's own members, so nested guards count on the same depth.
    Nesting(int& depth, std::vector<std::function<void()>>& pending) : mDepth(depth), mPending(pending) { ++mDepth; }
    ~Nesting() {
        // Inner guards leave the queue alone; the outermost one empties it in the order of
        // arrival.
        if (--mDepth > 0) return;
        while (!mPending.empty()) {
            // Taken out of the queue before it runs, because running it may add to the queue and
            // move its elements.
            const auto next = std::move(mPending.front());
            mPending.erase(mPending.begin());
            // Nothing may leave a destructor: a script's failure in what waited is logged.
            Guarded(next);
        }
    }
    // A copy would lower the depth a second time.
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    int& mDepth;
    std::vector<std::function<void()>>& mPending;
};

// An object from a pool may still carry the component from earlier use, so it is looked for before
// one is added.
template <class Callback>
Ref<ScrollItemIndexCallback> CallbackOfKind(const Ref<GameObject>& item) {
    const Ref<Callback> existing = item->GetComponent<Callback>();
    return existing ? existing : item->AddComponent<Callback>();
}

}  // namespace

void Describe(TypeBuilder<RecyclingList::ItemType>& type) {
    using enum RecyclingList::ItemType;
    type.Value("Refresh", Refresh).Value("Drag", Drag).Value("LongPress", LongPress);
}

void RecyclingListPrefabSource::Describe(TypeBuilder<RecyclingListPrefabSource>& type) {
    using T = RecyclingListPrefabSource;
    type.Field("itemPrefab", &T::itemPrefab, Stored)
        .Field("assetPath", &T::assetPath, Stored)
        .Field("prefabPoolSize", &T::prefabPoolSize, Stored);
}

// An empty prefab keeps the earlier one, and the pool size can only grow: 5 followed by 3 stays 5,
// and the default of -1 changes nothing.
void RecyclingListPrefabSource::Init(Held<GameObject> prefab, int poolSize) {
    if (prefab) itemPrefab = std::move(prefab);
    if (poolSize >= 0 && poolSize > prefabPoolSize) prefabPoolSize = poolSize;
}

// The index is not used, as every row comes from the same template. Without a template the result
// is null, which the callers have to expect.
Ref<GameObject> RecyclingListPrefabSource::GetObject(int) {
    if (!itemPrefab) return nullptr;
    if (const auto adapter = FrameworkProxy::Adapter())
        return adapter->Spawn(itemPrefab, prefabPoolSize).As<GameObject>();
    return Instantiate(itemPrefab);
}

void RecyclingListPrefabSource::ReturnObject(Ref<GameObject> go) {
    if (!go) return;
    // The item is told first, while it is still whole.
    if (const Ref<ScrollItemIndexCallback> callback = go->GetComponent<ScrollItemIndexCallback>()) callback->Recycle();
    // Recycle may run a script's listener, which can destroy the object.
    if (!go) return;
    if (const auto adapter = FrameworkProxy::Adapter()) {
        adapter->Recycle(go);
    } else {
        // Destroyed at once, so the content's child count is right for the code that follows.
        DestroyImmediate(go);
    }
}

void RecyclingListPrefabSource::Destroy() {
    if (!itemPrefab) return;
    if (const auto adapter = FrameworkProxy::Adapter()) adapter->DestroyPool(itemPrefab);
}

void RecyclingList::Describe(TypeBuilder<RecyclingList>& type) {
    using T = RecyclingList;
    type.Base<RecyclingListBase>()
        .Field("OnScrollRectInited", &T::OnScrollRectInited)
        .Field("OnItemRefresh", &T::OnItemRefresh)
        .Field("OnItemClick", &T::OnItemClick)
        .Field("OnItemToggle", &T::OnItemToggle)
        .Field("OnItemBeginDrag", &T::OnItemBeginDrag)
        .Field("OnItemDrag", &T::OnItemDrag)
        .Field("OnItemEndDrag", &T::OnItemEndDrag)
        .Field("OnScrollRectBeginDrag", &T::OnScrollRectBeginDrag)
        .Field("OnScrollRectDrag", &T::OnScrollRectDrag)
        .Field("OnScrollRectEndDrag", &T::OnScrollRectEndDrag)
        .Field("OnItemLongPress", &T::OnItemLongPress)
        .Field("OnItemLongPressOver", &T::OnItemLongPressOver)
        .Field("OnItemRecycle", &T::OnItemRecycle)
        .Field("OnScrollRectDestroy", &T::OnScrollRectDestroy)
        .Field("mItemType", &T::mItemType)
        .Property("spriteMask", &T::spriteMask, &T::SetSpriteMask, Stored)
        .Method("Init", Overload<const std::string&, int>(&T::Init), Defaults(std::string(), -1))
        .Method("Init", Overload<const std::string&, Held<GameObject>, int>(&T::Init), Defaults(-1))
        .Method("GetItemType", &T::GetItemType)
        .Method("IsValid", &T::IsValid)
        .Property("getItemStartIndex", &T::getItemStartIndex)
        .Property("getItemTypeEndIndex", &T::getItemTypeEndIndex)
        .Method("RefillCells", &T::RefillCells, Defaults(0, false, 0.0f))
        .Method("RefillCellsFromEnd", &T::RefillCellsFromEnd, Defaults(0, false))
        .Method("RefreshItem", &T::RefreshItem)
        .Method("RefreshCells", &T::RefreshCells)
        .Method("ClearCells", &T::ClearCells)
        .Method("ReleaseLSVData", &T::ReleaseLSVData, Defaults(false))
        .Method("UpdateMask", &T::UpdateMask);
}

// Initialising

void RecyclingList::Init(const std::string& assetPath, int poolSize) {
    // Off until a template is there, since loading may take longer than this call.
    SetEnabled(false);
    mIsInit = false;
    const auto adapter = FrameworkProxy::Adapter();
    // A template loaded by path holds a reference, which a new one replaces.
    if (!_assetPath.empty() && adapter) adapter->UnLoadAsset(_assetPath, true, false);
    _assetPath = assetPath;
    // Without a path or an adapter there is nothing to load. The other overload then goes on with
    // an earlier template if the source has one, and logs an error if not.
    if (assetPath.empty() || !adapter) {
        Init(assetPath, Held<GameObject>(), poolSize);
        return;
    }
    adapter->LoadAsset(assetPath, "", [self = Ref(this), assetPath, poolSize](const std::string&, Held<Object> loaded) {
        // Guards against loads that overtake each other: after Init with "a" and then "b", the
        // delivery for "a" finds "b" stored here and is thrown away.
        if (!self || self->_assetPath != assetPath) {
            DestroyDelivered(loaded);
            return;
        }
        // The copy that the load delivered serves as the template, out of sight, and goes with the list.
        const Held<GameObject> copy = loaded.As<GameObject>();
        if (copy && !copy->OwningAsset()) {
            copy->SetActive(false);
            copy->transform()->SetParent(self->transform(), false);
            // The same copy may be delivered again, so it is compared before the earlier one is
            // destroyed.
            const Ref<GameObject> earlier = std::exchange(self->mDelivered, copy);
            if (earlier && earlier != copy) DestroyImmediate(earlier);
        }
        self->Init(assetPath, copy, poolSize);
    });
}

void RecyclingList::Init(const std::string& assetPath, Held<GameObject> itemPrefab, int poolSize) {
    // Fixes the kind of item from the listeners present now, so drag and long-press listeners must
    // be attached before Init.
    mItemType = GetItemType();
    if (content) m_GridLayout = content->GetComponent<Engine::UI::GridLayoutGroup>();
    // Must come before the template is moved into the source below.
    KeepTemplate(itemPrefab);
    // The copy of an earlier load is of no more use once another template takes its place.
    if (itemPrefab && mDelivered && mDelivered != itemPrefab) DestroyImmediate(std::exchange(mDelivered, nullptr));
    prefabSource.Init(std::move(itemPrefab), poolSize);
    SetEnabled(true);
    // Asks the source, not the parameter, which has been moved from; the source may also still
    // hold an earlier template.
    if (!prefabSource.itemPrefab) {
        Log::Error("{0} has no item template{1}{2}, so it stays empty", gameObject()->name(),
                   assetPath.empty() ? "" : " at ", assetPath);
        return;
    }
    // Set before the event, so that a listener can fill the list straight away.
    mIsInit = true;
    OnScrollRectInited();
}

void RecyclingList::KeepTemplate(const Held<GameObject>& prefab) {
    // A live object that a script gives as the template serves as one out of sight.
    if (!prefab || !prefab->activeInHierarchy()) return;
    prefab->SetActive(false);
    prefab->transform()->SetParent(transform(), false);
}

// Long press needs both of its listeners, drag any one of six. Long press is tested first and
// loses nothing by it, because such items get the drag handlers as well.
RecyclingList::ItemType RecyclingList::GetItemType() const {
    if (OnItemLongPress && OnItemLongPressOver) return ItemType::LongPress;
    if (OnItemBeginDrag || OnItemDrag || OnItemEndDrag || OnScrollRectBeginDrag || OnScrollRectDrag ||
        OnScrollRectEndDrag)
        return ItemType::Drag;
    return ItemType::Refresh;
}

// Filling

void RecyclingList::Serialise(std::function<void()> operation) {
    // A listener that calls the list during a fill would change the children being worked on, so
    // its operation waits. The call then returns before the work is done.
    if (mDepth > 0) {
        mPending.push_back(std::move(operation));
        return;
    }
    const Nesting nesting(mDepth, mPending);
    operation();
}

void RecyclingList::RefillCells(int startItem, bool fillViewRect, float contentOffset) {
    // The arguments are captured by value because the operation may run later; totalCount is read
    // when it runs.
    Serialise([=, this] {
        // A start beyond the data would show items that do not exist.
        const int start = totalCount > 0 ? std::clamp(startItem, 0, totalCount - 1) : totalCount == 0 ? 0 : startItem;
        // Until the number of items per line is known the refill is skipped; LateUpdate makes one
        // when it learns the number.
        if (IsUsable() && mIsInit && contentConstraintCount() >= 1)
            RecyclingListBase::RefillCells(start, fillViewRect, contentOffset);
    });
}

void RecyclingList::RefillCellsFromEnd(int endItem, bool alignStart) {
    Serialise([=, this] {
        if (IsUsable() && mIsInit && contentConstraintCount() >= 1)
            RecyclingListBase::RefillCellsFromEnd(endItem, alignStart);
    });
}

void RecyclingList::RefreshItem(int index) {
    if (index < 0 || index >= totalCount || !content || content->childCount() == 0) return;
    const Ref<Transform> first = content->GetChild(0);
    const Ref<ScrollItemIndexCallback> firstCallback = first->GetComponent<ScrollItemIndexCallback>();
    if (!firstCallback) return;
    // Rows follow one another, so the place comes from the first child: if that shows 20, item 23
    // is child 3.
    const int child = index - firstCallback->ItemIndex;
    if (child < 0 || child >= content->childCount()) return;
    const Ref<ScrollItemIndexCallback> callback = content->GetChild(child)->GetComponent<ScrollItemIndexCallback>();
    // The index is compared once more, so a child that does not show this item is left alone.
    if (callback && callback->ItemIndex == index)
        Serialise([callback, index] {
            // The item may have gone while the operation waited.
            if (callback) callback->SetIndex(index);
        });
}

void RecyclingList::RefreshCells() {
    Serialise([this] {
        if (!IsUsable() || !isActiveAndEnabled()) return;
        // Counts the end afresh from the start, as the loop hands out the indices again.
        itemTypeEnd = itemTypeStart;
        for (const Ref<Transform> child : content->GetChildren()) {
            if (!child) continue;
            // With a start of 4, five children and a total of 7, three children take 4, 5 and 6
            // and the other two are returned.
            if (itemTypeEnd < totalCount || totalCount < 0) {
                ProvideData(child.As<RectTransform>(), itemTypeEnd++);
            } else {
                prefabSource.ReturnObject(child->gameObject());
            }
            // Both branches can run a script's listener, which may have destroyed the list.
            if (!IsUsable()) return;
        }
        // A count that fell below the live items leaves nothing to stream from: show the end of the data.
        if (totalCount >= 0 && itemTypeStart >= totalCount)
            RecyclingListBase::RefillCells(reverseDirection ? 0 : std::max(totalCount - 1, 0), true, 0);
        if (!IsUsable()) return;
        // Clearing the flag forces a new layout, which must be done before the bounds are measured
        // because the items may have changed size.
        m_HasRebuiltLayout = false;
        EnsureLayoutHasRebuilt();
        UpdateBounds(true);
        if (IsUsable()) UpdateScrollbars({});
    });
}

void RecyclingList::ClearCells() {
    if (!Application::isPlaying) return;
    Serialise([this] {
        // Zeroed before the items go, so a recycle listener already finds an empty list.
        itemTypeStart = itemTypeEnd = totalCount = 0;
        if (!IsUsable()) return;
        const auto children = content->GetChildren();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (*child) prefabSource.ReturnObject((*child)->gameObject());
        }
    });
}

void RecyclingList::ReleaseLSVData(bool) {
    // Lets go of the data, the listeners and the loaded template; the item objects stay where they
    // are.
    totalCount = 0;
    for (ItemEvent* event : {&OnItemRefresh, &OnItemLongPress, &OnItemLongPressOver, &OnItemRecycle}) event->Clear();
    OnItemClick.Clear();
    OnItemToggle.Clear();
    OnItemBeginDrag.Clear();
    OnItemDrag.Clear();
    OnItemEndDrag.Clear();
    OnScrollRectDestroy.Clear();
    const auto adapter = FrameworkProxy::Adapter();
    if (!_assetPath.empty() && adapter) adapter->UnLoadAsset(_assetPath, true, false);
    // Emptied so that a second call, such as the one from OnDestroy, does not unload the same
    // asset twice.
    _assetPath.clear();
    prefabSource.Destroy();
}

// Items

void RecyclingList::ProvideData(Ref<RectTransform> item, int index) {
    if (!item) return;
    // ReturnToTempPool passes -1 here for an item that is being parked.
    if (const Ref<ScrollItemIndexCallback> callback = item->GetComponent<ScrollItemIndexCallback>())
        callback->SetIndex(index);
    // The listener behind SetIndex may have destroyed the item.
    if (!item) return;
    const auto groups = item->GetComponentsInChildren<Engine::UI::LayoutGroup>(true);
    // Children come after their parents in this list, so going backwards lays out the inner groups
    // first and the outer ones can use their sizes.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        if (*group) Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate((*group)->rectTransform());
    }
}

Ref<RectTransform> RecyclingList::InstantiateNextItem(int index) {
    const Ref<GameObject> go = prefabSource.GetObject(index);
    if (!go) return nullptr;
    go->transform()->SetParent(content, false);
    // A pooled object brings the scale and position of its last use.
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalPosition({});
    // The template may be kept inactive, and so would its copy be.
    go->SetActive(true);
    Ref<ScrollItemIndexCallback> callback;
    switch (mItemType) {
        case ItemType::Refresh: callback = CallbackOfKind<ScrollItemIndexCallback>(go); break;
        case ItemType::Drag: callback = CallbackOfKind<ScrollItemDragIndexCallback>(go); break;
        case ItemType::LongPress: callback = CallbackOfKind<ScrollItemDragPressIndexCallback>(go); break;
    }
    // The handlers hold this reference instead of a bare pointer, so they do nothing once the list
    // is gone.
    const Ref<RecyclingList> self = this;
    callback->InitItem(
        index,
        [self](int i, Ref<RefCollection> refs) {
            if (self) self->OnItemRefresh(i, refs);
        },
        [self](int i, Ref<RefCollection> refs, std::string key) {
            if (self) self->OnItemClick(i, refs, key);
        },
        [self](int i, Ref<RefCollection> refs, std::string key, bool on) {
            if (self) self->OnItemToggle(i, refs, key, on);
        },
        [self](int i, Ref<RefCollection> refs) {
            if (self) self->OnItemRecycle(i, refs);
        });
    if (mItemType != ItemType::Refresh) {
        // Takes the event as a pointer to a member and reads it at the time of the call, so
        // listeners attached later are heard too.
        const auto forward = [self](ItemDragEvent RecyclingList::*event) {
            return [self, event](int i, std::shared_ptr<PointerEventData> data) {
                if (self) ((*self).*event)(i, data);
            };
        };
        callback.As<ScrollItemDragIndexCallback>()->InitDrag(self, forward(&RecyclingList::OnItemBeginDrag),
                                                             forward(&RecyclingList::OnItemDrag),
                                                             forward(&RecyclingList::OnItemEndDrag));
    }
    // These items have passed through the drag set-up above as well.
    if (mItemType == ItemType::LongPress) {
        callback.As<ScrollItemDragPressIndexCallback>()->InitPressData(
            1.0f,
            [self](int i, Ref<RefCollection> refs) {
                if (self) self->OnItemLongPress(i, refs);
            },
            [self](int i, Ref<RefCollection> refs) {
                if (self) self->OnItemLongPressOver(i, refs);
            });
    }
    return go->transform().As<RectTransform>();
}

Ref<RectTransform> RecyclingList::GetFromTempPool(int index) {
    PruneParked();
    Ref<RectTransform> item;
    // Both parked lists follow the order of the children, so the front of one and the back of the
    // other are the outermost objects.
    if (!mParkedAtStart.empty()) {
        item = mParkedAtStart.front().As<RectTransform>();
        mParkedAtStart.erase(mParkedAtStart.begin());
    } else if (!mParkedAtEnd.empty()) {
        item = mParkedAtEnd.back().As<RectTransform>();
        mParkedAtEnd.pop_back();
    }
    // Brings deletedItemTypeStart up to date after the removal, because the place below depends on
    // it.
    PruneParked();
    if (item) {
        // Parked children at the start come before the live rows: with 2 of them and a first row
        // of 10, item 12 becomes child 4.
        item->SetSiblingIndex(index - itemTypeStart + deletedItemTypeStart);
    } else {
        item = InstantiateNextItem(index);
        if (!item) return nullptr;
    }
    ProvideData(item, index);
    // The item's listener may have removed parked objects.
    if (IsUsable()) PruneParked();
    return item;
}

void RecyclingList::ReturnToTempPool(bool fromStart, int count) {
    PruneParked();
    const int live = LiveCount();
    // No more can be parked than there are live rows.
    count = std::clamp(count, 0, std::max(live, 0));
    std::vector<Ref<Transform>> parked;
    if (fromStart) {
        // Collected from the inside outwards and turned round again on insertion: with 2 parked
        // already and a count of 3, children 4, 3 and 2 join the list as 2, 3, 4.
        for (int child = deletedItemTypeStart + count - 1; child >= deletedItemTypeStart; --child)
            parked.push_back(content->GetChild(child));
        mParkedAtStart.insert(mParkedAtStart.end(), parked.rbegin(), parked.rend());
    } else {
        // With 10 children, one of them parked at the end, and a count of 2, this starts at child
        // 7; children 7 and 8 go before the parked child 9.
        const int first = content->childCount() - deletedItemTypeEnd - count;
        for (int child = first; child < first + count; ++child) parked.push_back(content->GetChild(child));
        mParkedAtEnd.insert(mParkedAtEnd.begin(), parked.begin(), parked.end());
    }
    PruneParked();
    // Listeners run only now that lists and counts agree, and the loop uses its own list because
    // PruneParked may change the members.
    for (const Ref<Transform> item : parked) {
        ProvideData(item.As<RectTransform>(), -1);
        if (!IsUsable()) return;
    }
    PruneParked();
}

void RecyclingList::ClearTempPool() {
    PruneParked();
    // Moved to a local list, with members and counts cleared, before any item is returned, as
    // returning one can run a listener that calls back.
    std::vector<Ref<Transform>> going(mParkedAtStart.rbegin(), mParkedAtStart.rend());
    going.insert(going.end(), mParkedAtEnd.rbegin(), mParkedAtEnd.rend());
    mParkedAtStart.clear();
    mParkedAtEnd.clear();
    deletedItemTypeStart = deletedItemTypeEnd = 0;
    for (const Ref<Transform> item : going) {
        if (item) prefabSource.ReturnObject(item->gameObject());
    }
}

void RecyclingList::PruneParked() {
    // An entry no longer counts as parked when it is gone, has left the content or is about to be
    // destroyed.
    const auto gone = [this](const Ref<Transform>& item) {
        if (!item || !content || item->parent() != content) return true;
        if (!Engine::IsDestroyPending(item->gameObject())) return false;
        // Condemned to go at the end of the frame: reused now, it would leave its row empty.
        item->SetParent(transform(), false);
        item->gameObject()->SetActive(false);
        return true;
    };
    std::erase_if(mParkedAtStart, gone);
    std::erase_if(mParkedAtEnd, gone);
    // The counts are taken from the lists every time, never adjusted by hand, so the two cannot
    // drift apart.
    deletedItemTypeStart = static_cast<int>(mParkedAtStart.size());
    deletedItemTypeEnd = static_cast<int>(mParkedAtEnd.size());
}

bool RecyclingList::UpdateItems(const Rect& viewBounds, const Rect& contentBounds) {
    // The base class's streaming calls item listeners too, so refills they ask for wait until the
    // pass has ended.
    const Nesting nesting(mDepth, mPending);
    return RecyclingListBase::UpdateItems(viewBounds, contentBounds);
}

// The component's life

void RecyclingList::UpdateMask() {
    if (!m_spriteMask) return;
    const Rect view = ViewRect().rect();
    // For a mask one unit in size, a view of 300 by 500 needs a scale of 300 by 500.
    m_spriteMask->SetLocalScale({view.width, view.height, 1});
}

void RecyclingList::OnEnable() {
    RecyclingListBase::OnEnable();
    UpdateMask();
}

void RecyclingList::LateUpdate() {
    if (contentConstraintCount() > 0) {
        ScrollStep();
        // Scrolling can run listeners that destroy the list.
        if (IsUsable()) UpdateMask();
        return;
    }
    RefreshContentConstraint();
    // Makes up for refills skipped while the number per line was unknown, starting from the first
    // item.
    if (contentConstraintCount() >= 1) RefillCells(0, false, 0);
}

void RecyclingList::OnDestroy() {
    try {
        // Raised before the release below, which clears this event's listeners.
        OnScrollRectDestroy();
    } catch (const std::exception&) {
        // The list goes whatever its script says.
    }
    ReleaseLSVData(false);
}

void RecyclingList::OnBeginDrag(PointerEventData& event) {
    RecyclingListBase::OnBeginDrag(event);
    // Listeners get a copy of their own, which they may keep after the engine's event object has
    // gone.
    OnScrollRectBeginDrag(std::make_shared<PointerEventData>(event));
}

void RecyclingList::OnDrag(PointerEventData& event) {
    RecyclingListBase::OnDrag(event);
    OnScrollRectDrag(std::make_shared<PointerEventData>(event));
}

void RecyclingList::OnEndDrag(PointerEventData& event) {
    RecyclingListBase::OnEndDrag(event);
    OnScrollRectEndDrag(std::make_shared<PointerEventData>(event));
}

}  // namespace Zentho::UI
