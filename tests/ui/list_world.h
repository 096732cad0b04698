/*
 * Builds the world that the list tests run in: a framework adapter that pools, loads and counts,
 * and a canvas that makes recycling lists of a chosen shape and checks them. `ListWorld` hands its
 * adapter to `FrameworkProxy` on construction, and a list from `MakeList` reports refreshes into
 * `shown` and clicks into `heard`. `IsWhole` compares `shown` with the live children, and
 * `CoversView` measures those children against the view. `itemSize` and `noTemplate` are read
 * inside `MakeList`, so a test sets them before it asks for a list.
 */
#pragma once

#include <map>

#include "engine/scene/instantiate.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout_element.h"
#include "engine/widgets/ui_world.h"
#include "foundation/framework_proxy.h"
#include "ui/recycling_list.h"
#include "ui/ui_types.h"

/// Pools and loads for the interface components, counting what it makes. A load answers with a copy of the template
/// of its path in `templates`, at once or, with `answerLater`, when `AnswerLoads` is called.
class CountingAdapter final : public Zentho::Base::IFrameworkAdapter {
public:
    std::map<std::string, Engine::Held<Engine::GameObject>> templates;
    // `made` counts the new copies that `Spawn` had to make and leaves out reuse from the pool, so
    // a test can tell whether items were recycled.
    int made = 0, loads = 0, unloads = 0;
    bool answerLater = false;
    /// The copies that the loads answered with.
    std::vector<Engine::Ref<Engine::GameObject>> delivered;

    Object InstantiateObject(Object asset) override { return Engine::InstantiateObject(asset); }
    Object LoadAsset(const std::string& path, const std::string&, LoadCallback callback) override {
        ++loads;
        // The path and the callback are held by value because the answer may run long after this
        // call has returned.
        auto answer = [this, path, callback = std::move(callback)] {
            const auto found = templates.find(path);
            Engine::Ref<Engine::GameObject> copy;
            // A path without a template answers with a null object and adds nothing to
            // `delivered`, so the indices there count successful loads.
            if (found != templates.end()) delivered.push_back(copy = Engine::Instantiate(Engine::Ref(found->second)));
            callback(path, copy);
        };
        answerLater ? mWaiting.push_back(std::move(answer)) : answer();
        return {};
    }
    void AnswerLoads() {
        // The queue is emptied before the answers run. A load that a callback starts therefore
        // waits for the next call instead of growing the vector that is being walked.
        for (const auto& answer : std::exchange(mWaiting, {})) answer();
    }
    void UnLoadAsset(const std::string&, bool, bool) override { ++unloads; }
    Object Spawn(Object asset, int) override {
        // Copies are pooled by the template they came from and reused oldest first.
        auto& parked = mParked[asset.get()];
        while (!parked.empty()) {
            const Engine::Ref<Engine::GameObject> reused = parked.front();
            parked.erase(parked.begin());
            // A parked copy may have been destroyed in the meantime. Its entry is dropped and the
            // search goes on to the next one.
            if (!reused) continue;
            reused->transform()->SetParent(nullptr);
            reused->SetActive(true);
            return reused;
        }
        ++made;
        const Engine::Ref<Engine::GameObject> made = Engine::Instantiate(asset.As<Engine::GameObject>());
        // Remembers the template, since `Recycle` is given just the copy and must find the right
        // pool for it.
        mOwner[made.get()] = asset.get();
        return made;
    }
    Object Spawn(const std::string&, std::function<void(Object)>, int) override { return {}; }
    void Recycle(Object obj) override {
        const auto go = obj.As<Engine::GameObject>();
        // An item that a callback has already destroyed cannot be parked, so nothing happens here
        // and a later `Spawn` makes a new copy if the pool runs empty.
        if (!go) return;
        go->SetActive(false);
        go->transform()->SetParent(nullptr);
        mParked[mOwner[go.get()]].push_back(go);
    }
    void DestroyPool(Object) override {}
    void DestroyPool(const std::string&) override {}
    // Runs the action at once, on whichever thread calls.
    void RunOnMainThread(std::function<void()> action) override { action(); }

private:
    std::vector<std::function<void()>> mWaiting;
    std::map<const Engine::Object*, std::vector<Engine::Ref<Engine::GameObject>>> mParked;
    std::map<const Engine::Object*, const Engine::Object*> mOwner;
};

/// A canvas with a recycling list on it, 200 by 500 units at the bottom left of the screen, whose items are 200 by
/// 100 and hold a button keyed "btn". Each refresh is written down.
class ListWorld : public UiWorld {
public:
    enum class Shape { Vertical, Horizontal, Grid, Reversed };

    ListWorld() {
        Zentho::UI::RegisterUiTypes();
        Zentho::Base::FrameworkProxy::Construct(adapter);
    }

    // As a member initialiser this runs before the constructor's body, which passes the adapter
    // on.
    const std::shared_ptr<CountingAdapter> adapter = std::make_shared<CountingAdapter>();
    /// The last index that each item was refreshed with.
    std::map<const Engine::Object*, int> shown;
    std::vector<std::string> heard;
    /// Of the items of the next list, or of the cells of a grid.
    std::optional<Engine::Vector2> itemSize;
    bool noTemplate = false;

    // `Body` starts at the size of the item itself. Tests find it by name to resize it, so the
    // name must stay.
    Engine::Held<Engine::GameObject> ItemTemplate(Engine::Vector2 size = {200, 100}, bool active = true) {
        const std::string w = std::to_string(size.x), h = std::to_string(size.y);
        return ReadTemplate(R"({"name": "Item", "active": )" + std::string(active ? "true" : "false") +
                            R"(, "rect": {"sizeDelta": [)" + w + "," + h + R"(]},
            "components": [{"$type": "Engine.UI.Image"}, {"$type": "Engine.UI.Button"},
                           {"$type": "Zentho.UI.RefCollection", "CollectionData": [{"Key": "btn", "Component": "#Item:2"}]}],
            "children": [{"name": "Body", "rect": {"sizeDelta": [)" +
                            w + "," + h + "]}}]}");
    }

    /// A list of `count` items, filled from the start. The viewport is the list's own rectangle.
    template <class List = Zentho::UI::VerticalRecyclingList>
    Engine::Ref<Zentho::UI::RecyclingList> MakeList(int count, Shape shape = Shape::Vertical,
                                                    std::function<void(Zentho::UI::RecyclingList&)> before = {}) {
        const bool across = shape == Shape::Horizontal;
        const Engine::Ref<Zentho::UI::RecyclingList> list =
            Widget<Engine::UI::Image>({0, 0, across ? 500.0f : 200.0f, across ? 200.0f : 500.0f})
                ->gameObject()
                ->AddComponent<Engine::UI::RectMask2D>()
                ->gameObject()
                ->template AddComponent<List>();
        list->horizontal = across;
        list->vertical = !across;
        list->scrollSensitivity = 40;
        list->reverseDirection = shape == Shape::Reversed;
        const auto content = NewObject("Content", list->gameObject())->AddComponent<Engine::RectTransform>();
        const auto fitter = content->gameObject()->AddComponent<Engine::UI::ContentSizeFitter>();
        if (across) {
            // Pinned to the left edge and stretched over the height, with the pivot on that edge,
            // so the content grows to the right as the fitter widens it.
            content->SetAnchorMin({0, 0}), content->SetAnchorMax({0, 1}), content->SetPivot({0, 0.5f});
            content->gameObject()->AddComponent<Engine::UI::HorizontalLayoutGroup>()->SetSpacing(10);
            fitter->SetHorizontalFit(Engine::UI::ContentSizeFitter::FitMode::PreferredSize);
        } else {
            // The content hangs from the top edge, or stands on the bottom edge for a reversed
            // list. The pivot lies on the same edge, so it grows away from there.
            const float edge = shape == Shape::Reversed ? 0 : 1;
            content->SetAnchorMin({0, edge}), content->SetAnchorMax({1, edge}), content->SetPivot({0.5f, edge});
            fitter->SetVerticalFit(Engine::UI::ContentSizeFitter::FitMode::PreferredSize);
            if (shape == Shape::Grid) {
                const auto grid = content->gameObject()->AddComponent<Engine::UI::GridLayoutGroup>();
                // Three cells and two gaps take 3 * 60 + 2 * 5 = 190 of the 200 units across.
                grid->SetCellSize({60, 100});
                grid->SetSpacing({5, 10});
                grid->SetConstraint(Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount);
                grid->SetConstraintCount(3);
            } else {
                content->gameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>()->SetSpacing(10);
            }
        }
        content->SetSizeDelta({});
        list->content = content;
        list->totalCount = count;
        // An assignment replaces the handlers already there. A test that wants to listen as well
        // uses `Add`; otherwise `shown` is no longer filled and `IsWhole` has nothing true to
        // compare.
        list->OnItemRefresh = [this](int index, Engine::Ref<Zentho::UI::RefCollection> refs) {
            if (refs) shown[refs.get()] = index;
        };
        list->OnItemClick = [this](int index, Engine::Ref<Zentho::UI::RefCollection>, std::string key) {
            heard.push_back(Engine::Format("click {0} {1}", key, index));
        };
        // Runs when content and handlers are in place but before `Init`, so a test can change the
        // layout or the events ahead of the first fill.
        if (before) before(*list);
        list->Init("", noTemplate ? nullptr
                                  : ItemTemplate(itemSize.value_or(shape == Shape::Grid ? Engine::Vector2(60, 100)
                                                                                        : Engine::Vector2(200, 100))));
        list->RefillCells();
        Step();
        return list;
    }

    /// The data indices of the live items, as their item callbacks and their last refreshes say.
    static std::vector<int> Live(const Zentho::UI::RecyclingList& list) {
        std::vector<int> indices;
        for (const auto& child : list.content->GetChildren())
            indices.push_back(child->GetComponent<Zentho::UI::ScrollItemIndexCallback>()->ItemIndex);
        return indices;
    }

    /// The children are exactly the live items, in data order, each refreshed with its own index.
    testing::AssertionResult IsWhole(const Zentho::UI::RecyclingList& list) {
        const auto children = list.content->GetChildren();
        // `itemTypeEnd` is one past the last live index: a start of 3 and an end of 10 mean seven
        // children.
        if (static_cast<int>(children.size()) != list.itemTypeEnd - list.itemTypeStart)
            return testing::AssertionFailure()
                   << children.size() << " children for items " << list.itemTypeStart << " to " << list.itemTypeEnd;
        for (int child = 0; child < static_cast<int>(children.size()); ++child) {
            const auto callback = children[child]->GetComponent<Zentho::UI::ScrollItemIndexCallback>();
            // The order of the children must equal the order of the data: with `itemTypeStart` at
            // 50, child 2 must show 52.
            const int wanted = list.itemTypeStart + child;
            if (callback->ItemIndex != wanted || shown[callback->RefC.get()] != wanted)
                return testing::AssertionFailure()
                       << "child " << child << " shows " << callback->ItemIndex << ", refreshed with "
                       << shown[callback->RefC.get()] << ", wanted " << wanted;
        }
        // A negative count stands for endless data, where indices below 0 are allowed.
        if (list.totalCount >= 0 && (list.itemTypeStart < 0 || list.itemTypeEnd > list.totalCount))
            return testing::AssertionFailure()
                   << "items " << list.itemTypeStart << " to " << list.itemTypeEnd << " of " << list.totalCount;
        return testing::AssertionSuccess();
    }

    /// The live items cover the view, except beyond an end of the data.
    testing::AssertionResult CoversView(Zentho::UI::RecyclingList& list) {
        const int axis = list.direction() == Zentho::UI::RecyclingListBase::RecyclingListDirection::Vertical ? 1 : 0;
        // y grows upwards while a vertical list runs downwards. The sign flips it, so both
        // directions are measured from small to large: a child from y = -100 to 0 becomes 0 to
        // 100.
        const float sign = axis == 1 ? -1 : 1;
        const auto& view = list.rectTransform();
        // Without children these stay infinite, so an empty list passes just where an end of the
        // data excuses the gap on both sides.
        float start = Engine::kInfinity, end = -Engine::kInfinity;
        for (const auto& child : list.content->GetChildren()) {
            const Engine::Rect rect = Engine::UI::RectIn(*child.As<Engine::RectTransform>(), *view);
            const float a = rect.min()[axis] * sign, b = rect.max()[axis] * sign;
            start = std::min({start, a, b}), end = std::max({end, a, b});
        }
        const Engine::Rect viewRect = view->rect();
        const float viewStart = std::min(viewRect.min()[axis] * sign, viewRect.max()[axis] * sign);
        const float viewEnd = std::max(viewRect.min()[axis] * sign, viewRect.max()[axis] * sign);
        // Endless data has no end that could excuse a gap, so for a negative count both flags stay
        // false.
        const bool atStart = list.totalCount >= 0 && list.itemTypeStart == 0;
        const bool atEnd = list.totalCount >= 0 && list.itemTypeEnd == list.totalCount;
        // Gaps of up to half a unit pass. A reversed list has its first item at the bottom, so
        // there the end of the data may excuse a gap at the top.
        if (start > viewStart + 0.5f && !atStart && !(list.reverseDirection && atEnd))
            return testing::AssertionFailure()
                   << "a gap at the start: items from " << start << ", view from " << viewStart;
        if (end < viewEnd - 0.5f && !atEnd && !(list.reverseDirection && atStart))
            return testing::AssertionFailure() << "a gap at the end: items to " << end << ", view to " << viewEnd;
        return testing::AssertionSuccess();
    }
};
