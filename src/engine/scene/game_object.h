#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/lifetime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"

namespace Engine {

class Template;
enum class Callback;

/// A scene object: a name, a transform and components. It is part of a scene, which owns it, or of a template, where
/// it never wakes. Any callback may destroy, disable or re-parent any object, its own included.
class GameObject final : public Object, public ComponentSearch<GameObject> {
public:
    static void Describe(TypeBuilder<GameObject>& type);

    static constexpr int kLayerCount = 32;

    /// A new root of the active scene.
    static Ref<GameObject> New(std::string name = "GameObject");

    /// The first active object of that name or at a path such as "Arm/Hand"; with a leading "/", from a root.
    static Ref<GameObject> Find(std::string_view path);
    /// Among the active objects.
    static Ref<GameObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

    std::string tag = "Untagged";

    int layer() const { return mLayer; }
    /// Throws outside 0 to 31.
    void SetLayer(int layer);

    bool activeSelf() const { return mActiveSelf; }
    /// Whether it and all above it are active, in a scene, and not being destroyed.
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);

    Ref<GameObject> gameObject() const { return const_cast<GameObject*>(this); }
    Ref<Transform> transform() const { return mTransform; }
    /// Not valid for a template's object.
    Scene scene() const;
    std::shared_ptr<Asset> OwningAsset() override;

    /// On an active object the component has woken when this returns.
    Ref<Component> AddComponent(const TypeInfo& type);
    template <std::derived_from<Component> T>
    Ref<T> AddComponent() {
        return static_cast<T*>(AddComponent(TypeOf<T>()).get());
    }
    template <std::derived_from<Component> T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }
    /// The transform first. A view for code that calls nobody while it looks.
    std::span<const std::shared_ptr<Component>> components() const { return mComponents; }

    /// Calls the described method of that name on each component that has one, with `argument` if it takes one.
    /// Failures are logged. Answers whether anybody had the method.
    bool SendMessage(std::string_view method, const Value& argument = {});

    /// For the readers and cloners that build a tree before it goes live: an object that is in no scene, or below
    /// `parent`, which is such an object. It belongs to `owner`, if given.
    static Ref<GameObject> NewDormant(std::string name, Ref<Transform> parent, Template* owner);
    /// Moves trees to the top of a scene or below `parent`, keeping their local values. All of them are in place and
    /// active before the first one wakes.
    static void Place(std::span<const Ref<GameObject>> roots, RootList& scene, Ref<Transform> parent = nullptr);

private:
    friend class Component;
    friend class RectTransform;
    friend class Transform;

    GameObject() = default;

    void Dismantle() override;
    void RemoveComponent(Component& component);
    void Retire(std::shared_ptr<Component> component);
    std::shared_ptr<Component> MakeComponent(const TypeInfo& type);
    void ReplaceTransform(const TypeInfo& type);

    void RefreshActivation();
    /// Brings the flags of the tree up to date, and lists the behaviours that have yet to hear of it.
    void UpdateActiveFlags(std::vector<Behaviour*>& affected);
    /// Calls the running behaviours that override `callback`.
    void Notify(Callback callback);
    void NotifyTree(Callback callback);

    /// The hierarchy's hold on this object, given up at its destruction.
    std::shared_ptr<GameObject> mSelf;
    Transform* mTransform = nullptr;
    std::vector<std::shared_ptr<Component>> mComponents;
    Template* mTemplate = nullptr;
    /// Every callback that one of its behaviours, past or present, overrides.
    unsigned mCallbacks = 0;
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    bool mDying = false;
};

/// The components of that type on the active objects of all scenes.
std::vector<Ref<Component>> FindObjectsOfType(const TypeInfo& type);

template <std::derived_from<Component> T>
Ref<T> FindObjectOfType() {
    const auto all = FindObjectsOfType(TypeOf<T>());
    return all.empty() ? nullptr : all.front().template As<T>();
}

}  // namespace Engine
