#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/rect_transform.h"

namespace Engine::UI {

enum class CanvasUpdate { Prelayout, PostLayout };

/// The base of every interface component.
class UIBehaviour : public Behaviour {
public:
    using DescribedBase = UIBehaviour;
    static void Describe(TypeBuilder<UIBehaviour>& type);

    /// Gives the object a rectangle transform if it has a plain one. None once the object is destroyed.
    Ref<RectTransform> rectTransform() const;
    virtual bool IsActive() const { return isActiveAndEnabled(); }

    /// For a component that asked `RebuildQueue::AddListener` for it.
    virtual void Rebuild(CanvasUpdate) {}

protected:
    UIBehaviour() = default;

    /// Has the layout that this object takes part in done again.
    void SetLayoutDirty() const;

    /// Stores `value` and answers whether that changed anything.
    template <class T>
    static bool Assign(T& member, std::type_identity_t<T> value) {
        if (member == value) return false;
        member = std::move(value);
        return true;
    }
};

/// `component` as an `Interface`, if it is one and is switched on.
template <class Interface>
Interface* Running(Component& component) {
    auto* found = dynamic_cast<Interface*>(&component);
    const auto* behaviour = found ? dynamic_cast<const Behaviour*>(&component) : nullptr;
    return behaviour && behaviour->isActiveAndEnabled() ? found : nullptr;
}

}  // namespace Engine::UI
