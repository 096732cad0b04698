/*
 * Builds a lookup table from the authored rows on first use and routes key lookups, the adding of
 * button and toggle listeners and their removal through it. The registering methods walk the
 * table, pick out the controls of one kind and add a listener that reports the control's key.
 * `OnDestroy` removes the listeners and then empties the table. `ForEachComponent` goes to the
 * rows instead, so it also passes on those whose key was already taken.
 */
#include "ui/ref_collection.h"

#include "engine/core/log.h"

using namespace Engine;

namespace Zentho::UI {

void CollectionItem::Describe(TypeBuilder<CollectionItem>& type) {
    using T = CollectionItem;
    type.Field("NodeObject", &T::NodeObject, Stored)
        .Field("Component", &T::Component, Stored)
        .Field("Key", &T::Key, Stored);
}

void RefCollection::Describe(TypeBuilder<RefCollection>& type) {
    using T = RefCollection;
    // Scripts get `ComponentByScriptKey` under the name `GetComponentByName`, so a missing key
    // meets the check there before the lookup.
    type.Field("Disposed", &T::Disposed)
        .Field("CollectionData", &T::CollectionData, Stored)
        .Field("PrefabPath", &T::PrefabPath, Stored)
        .Field("NeedSmart", &T::NeedSmart, Stored)
        .Property("CollectionDic", &T::CollectionDic)
        .Method("GetComponentByName", &T::ComponentByScriptKey)
        .Method("ForEachComponent", &T::ForEachComponent)
        .Method("RegisterBtnEvent", Overload<ClickListener>(&T::RegisterBtnEvent))
        .Method("RegisterBtnEvent", Overload<ClickWithObject, Ref<Engine::Object>>(&T::RegisterBtnEvent))
        .Method("RegisterToggleChangeEvent", Overload<ToggleListener>(&T::RegisterToggleChangeEvent))
        .Method("RegisterToggleChangeEvent",
                Overload<ToggleWithObject, Ref<Engine::Object>>(&T::RegisterToggleChangeEvent))
        .Method("UnRegisterAllEvent", &T::UnRegisterAllEvent);
}

const RefCollection::Table& RefCollection::CollectionDic() {
    if (mCollectionDic) return *mCollectionDic;
    Table& table = mCollectionDic.emplace();
    for (const CollectionItem& row : CollectionData) {
        // With rows ("ok", A) and ("ok", B), the second `try_emplace` inserts nothing and returns
        // false: A stays and the key is logged.
        if (!table.try_emplace(row.Key, row.Component).second)
            Log::Error("Duplication of collection key ： {0}", row.Key);
    }
    return table;
}

Ref<Object> RefCollection::GetComponentByName(const std::string& key) {
    const Table& table = CollectionDic();
    const auto found = table.find(key);
    return found == table.end() ? nullptr : found->second;
}

Ref<Object> RefCollection::ComponentByScriptKey(const std::optional<std::string>& key) {
    if (!key) throw Exception("Value cannot be null. Parameter name: key");
    return GetComponentByName(*key);
}

void RefCollection::ForEachComponent(const std::function<void(const std::string&, Ref<Object>)>& callback) {
    // Calling an empty `std::function` throws, so without a callback there is no walk.
    if (!callback) return;
    // A copy: the callback may change the rows.
    for (const CollectionItem& row : std::vector(CollectionData)) callback(row.Key, row.Component);
}

void RefCollection::ForEachButton(const std::function<void(const std::string&, Engine::UI::Button&)>& visit) {
    for (const auto& [key, component] : CollectionDic()) {
        // The cast gives none for a component of another kind, which is skipped.
        if (const Ref<Engine::UI::Button> button = component.As<Engine::UI::Button>()) visit(key, *button);
    }
}

void RefCollection::ForEachToggle(const std::function<void(const std::string&, Engine::UI::Toggle&)>& visit) {
    for (const auto& [key, component] : CollectionDic()) {
        if (const Ref<Engine::UI::Toggle> toggle = component.As<Engine::UI::Toggle>()) visit(key, *toggle);
    }
}

void RefCollection::RegisterBtnEvent(ClickListener callback) {
    ForEachButton([&](const std::string& key, Engine::UI::Button& button) {
        // The listener outlives this call, so it copies the callback and the key; the outer lambda
        // runs only during the walk and can capture by reference. A button listed under two keys
        // gets two listeners, and one click reports both keys.
        button.onClick.Add([callback, key] {
            if (callback) callback(key);
        });
    });
}

void RefCollection::RegisterBtnEvent(ClickWithObject callback, Ref<Engine::Object> obj) {
    ForEachButton([&](const std::string& key, Engine::UI::Button& button) {
        button.onClick.Add([callback, key, obj] {
            if (callback) callback(obj, key);
        });
    });
}

void RefCollection::RegisterToggleChangeEvent(ToggleListener callback) {
    ForEachToggle([&](const std::string& key, Engine::UI::Toggle& toggle) {
        toggle.onValueChanged.Add([callback, key](bool on) {
            if (callback) callback(key, on);
        });
    });
}

void RefCollection::RegisterToggleChangeEvent(ToggleWithObject callback, Ref<Engine::Object> obj) {
    ForEachToggle([&](const std::string& key, Engine::UI::Toggle& toggle) {
        toggle.onValueChanged.Add([callback, key, obj](bool on) {
            if (callback) callback(obj, key, on);
        });
    });
}

void RefCollection::UnRegisterAllEvent() {
    ForEachButton([](const std::string&, Engine::UI::Button& button) { button.onClick.Clear(); });
    ForEachToggle([](const std::string&, Engine::UI::Toggle& toggle) { toggle.onValueChanged.Clear(); });
}

void RefCollection::OnDestroy() {
    AlwaysDestroyBehaviour::OnDestroy();
    UnRegisterAllEvent();
    // Must come after `UnRegisterAllEvent`, which finds the controls through the table and builds
    // it if need be. The table is emptied but kept, so later lookups find nothing instead of
    // rebuilding it from the rows.
    if (mCollectionDic) mCollectionDic->clear();
}

}  // namespace Zentho::UI
