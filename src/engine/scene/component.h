#pragma once

#include <functional>
#include <vector>

#include "engine/reflect/type_builder.h"

namespace Engine {

class Behaviour;
class Component;
class GameObject;
class Transform;

/// Where a search for components looks: on one object, on it and all below it, or on it and all above it.
enum class Reach { Self, Children, Parents };

/// Visits components, nearest first, until `visit` answers true. `visit` must not change the hierarchy.
/// Unless `includeInactive`, a search downwards passes over what is switched off below `start`, and one upwards over
/// the objects that are switched off themselves.
void VisitComponents(Ref<GameObject> start, Reach reach, bool includeInactive,
                     const std::function<bool(Component&)>& visit);

/// The searches that a scene object and its components both offer. `T` is a component class, found as a `Ref`, or an
/// interface, found as a pointer that is good until the current engine callback returns.
template <class Self>
class ComponentSearch {
public:
    template <class T>
    using Found = std::conditional_t<std::is_base_of_v<Object, T>, Ref<T>, T*>;

    template <class T>
    Found<T> GetComponent() const {
        return First<T>(Reach::Self, true);
    }
    template <class T>
    Found<T> GetComponentInChildren(bool includeInactive = false) const {
        return First<T>(Reach::Children, includeInactive);
    }
    template <class T>
    Found<T> GetComponentInParent(bool includeInactive = false) const {
        return First<T>(Reach::Parents, includeInactive);
    }
    template <class T>
    std::vector<Found<T>> GetComponents() const {
        return All<T>(Reach::Self, true);
    }
    template <class T>
    std::vector<Found<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return All<T>(Reach::Children, includeInactive);
    }
    template <class T>
    std::vector<Found<T>> GetComponentsInParent(bool includeInactive = false) const {
        return All<T>(Reach::Parents, includeInactive);
    }

    /// The same for a type that is known only at run time.
    std::vector<Ref<Component>> GetComponents(const TypeInfo& type, Reach reach = Reach::Self,
                                              bool includeInactive = true) const;
    Ref<Component> GetComponent(const TypeInfo& type, Reach reach = Reach::Self, bool includeInactive = true) const;

protected:
    static void DescribeSearches(TypeBuilder<Self>& type);

private:
    Ref<GameObject> Start() const { return static_cast<const Self*>(this)->gameObject(); }

    template <class T>
    T* First(Reach reach, bool includeInactive) const {
        T* found = nullptr;
        VisitComponents(Start(), reach, includeInactive,
                        [&](auto& each) { return (found = dynamic_cast<T*>(&each)) != nullptr; });
        return found;
    }

    template <class T>
    std::vector<Found<T>> All(Reach reach, bool includeInactive) const {
        std::vector<Found<T>> found;
        VisitComponents(Start(), reach, includeInactive, [&](auto& each) {
            if (T* match = dynamic_cast<T*>(&each)) found.push_back(match);
            return false;
        });
        return found;
    }
};

/// A part of a scene object, which owns it. Made only by `GameObject::AddComponent`; its constructor runs before it
/// has an object. Derive from `Behaviour` to get callbacks.
class Component : public Object, public ComponentSearch<Component> {
public:
    using DescribedBase = Component;
    static void Describe(TypeBuilder<Component>& type);

    Ref<GameObject> gameObject() const { return mGameObject; }
    Ref<Transform> transform() const;
    const TypeInfo& GetType() const { return *mType; }

    /// Those of its scene object.
    const std::string& name() const override;
    void SetName(std::string name) override;
    std::shared_ptr<Asset> OwningAsset() override;

protected:
    Component() = default;

    void Dismantle() override;

private:
    friend class GameObject;

    virtual Behaviour* AsBehaviour() { return nullptr; }

    Ref<GameObject> mGameObject;
    const TypeInfo* mType = nullptr;
};

}  // namespace Engine
