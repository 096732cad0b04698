#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/widgets/toggle.h"
#include "foundation/always_destroy_behaviour.h"

namespace Zentho::UI {

/// One authored row of a `RefCollection`.
struct CollectionItem {
    static void Describe(Engine::TypeBuilder<CollectionItem>& type);

    /// Authoring information.
    Engine::Ref<Engine::GameObject> NodeObject;
    Engine::Ref<Engine::Object> Component;
    std::string Key;
};

/// The table by which scripts reach the controls of an interface template, key by key, and through which they hear
/// its buttons and toggles.
class RefCollection final : public Base::AlwaysDestroyBehaviour {
public:
    using Table = std::map<std::string, Engine::Ref<Engine::Object>, std::less<>>;
    using ClickListener = std::function<void(const std::string& key)>;
    using ClickWithObject = std::function<void(Engine::Ref<Engine::Object> obj, const std::string& key)>;
    using ToggleListener = std::function<void(const std::string& key, bool on)>;
    using ToggleWithObject = std::function<void(Engine::Ref<Engine::Object> obj, const std::string& key, bool on)>;

    static void Describe(Engine::TypeBuilder<RefCollection>& type);

    RefCollection() { HasDetroyed = true; }

    /// For scripts; the component never reads it.
    bool Disposed = false;
    /// In authored order.
    std::vector<CollectionItem> CollectionData;
    /// Authoring information.
    std::string PrefabPath;
    bool NeedSmart = false;

    /// Built from `CollectionData` on first use; rows added later are not seen. The first row of a key wins.
    const Table& CollectionDic();
    /// None for a key that it lacks.
    Engine::Ref<Engine::Object> GetComponentByName(const std::string& key);
    /// None also when the component is not a `T`.
    template <class T>
    Engine::Ref<T> GetComponentByName(const std::string& key) {
        return GetComponentByName(key).As<T>();
    }
    /// Every row, duplicates included.
    void ForEachComponent(const std::function<void(const std::string&, Engine::Ref<Engine::Object>)>& callback);

    /// Listens to every button of the table; an empty callback still installs listeners that do nothing.
    void RegisterBtnEvent(ClickListener callback);
    void RegisterBtnEvent(ClickWithObject callback, Engine::Ref<Engine::Object> obj);
    void RegisterToggleChangeEvent(ToggleListener callback);
    void RegisterToggleChangeEvent(ToggleWithObject callback, Engine::Ref<Engine::Object> obj);
    /// Clears the click and change events of every button and toggle of the table, whoever listened.
    void UnRegisterAllEvent();

private:
    /// `GetComponentByName` as scripts call it, where a key can be missing: that is an error.
    Engine::Ref<Engine::Object> ComponentByScriptKey(const std::optional<std::string>& key);

    void OnDestroy() override;
    void ForEachButton(const std::function<void(const std::string&, Engine::UI::Button&)>& visit);
    void ForEachToggle(const std::function<void(const std::string&, Engine::UI::Toggle&)>& visit);

    std::optional<Table> mCollectionDic;
};

}  // namespace Zentho::UI
