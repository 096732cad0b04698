#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/game_object.h"

namespace Engine {

/// The callbacks that reach only those who override them. The first five come once a frame or once a step.
enum class Callback {
    FixedUpdate,
    Update,
    LateUpdate,
    OnGUI,
    OnDrawGizmos,
    Start,
    OnTransformMoved,
    OnTransformParentChanged,
    OnTransformChildrenChanged,
    OnRectTransformDimensionsChange,
};
inline constexpr size_t kFrameCallbackCount = 5;

constexpr unsigned BitOf(Callback callback) {
    return 1u << static_cast<int>(callback);
}

/// A component that can be switched off, hears from the engine and runs routines. Override the callbacks you need,
/// at any access level; those you leave alone cost nothing. What a callback throws is logged.
class Behaviour : public Component {
public:
    using DescribedBase = Behaviour;
    static void Describe(TypeBuilder<Behaviour>& type);

    bool enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    /// True from the start of `OnEnable` to the start of `OnDisable`.
    bool isActiveAndEnabled() const { return mRunning; }

    /// Runs the routine's first step before it returns. The routine ends when this component is destroyed or its
    /// object deactivated, but not when it is merely disabled. On an inactive object it logs an error and runs nothing.
    std::shared_ptr<Coroutine> StartCoroutine(Routine routine);
    /// Does nothing for none, or for one that has ended.
    void StopCoroutine(const std::shared_ptr<Coroutine>& coroutine);
    void StopAllCoroutines();

    /// The bits of the callbacks that `T` overrides.
    template <class T>
    static constexpr unsigned CallbacksOf() {
        // An override is a member of another class, or cannot be named from here at all.
#define ENGINE_BIT_IF_OVERRIDDEN(name) \
    (requires { requires std::same_as<decltype(&T::name), void (Behaviour::*)()>; } ? 0 : BitOf(Callback::name))
        return ENGINE_BIT_IF_OVERRIDDEN(FixedUpdate) | ENGINE_BIT_IF_OVERRIDDEN(Update) |
               ENGINE_BIT_IF_OVERRIDDEN(LateUpdate) | ENGINE_BIT_IF_OVERRIDDEN(OnGUI) |
               ENGINE_BIT_IF_OVERRIDDEN(OnDrawGizmos) | ENGINE_BIT_IF_OVERRIDDEN(Start) |
               ENGINE_BIT_IF_OVERRIDDEN(OnTransformMoved) | ENGINE_BIT_IF_OVERRIDDEN(OnTransformParentChanged) |
               ENGINE_BIT_IF_OVERRIDDEN(OnTransformChildrenChanged) |
               ENGINE_BIT_IF_OVERRIDDEN(OnRectTransformDimensionsChange);
#undef ENGINE_BIT_IF_OVERRIDDEN
    }

protected:
    Behaviour() = default;

    /// Once, when its object is first active, enabled or not. Stored members have been set.
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, at the start of the first frame that finds it enabled, before any of the per-frame callbacks.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    /// After the scene is drawn: the place for immediate-mode GUI.
    virtual void OnGUI() {}
    /// Before the scene is drawn, in editor mode only.
    virtual void OnDrawGizmos() {}
    virtual void OnDisable() {}
    /// Only for a component that woke. Handles to it, its object and its children still work.
    virtual void OnDestroy() {}
    /// Just before the storage of a destroyed component is let go, whether it woke or not.
    virtual void OnReclaim() {}
    virtual void OnApplicationQuit() {}

    /// Its world matrix is out of date; no further call comes until somebody has read it. Only take note here.
    virtual void OnTransformMoved() {}
    /// It, or something above it, has a new parent.
    virtual void OnTransformParentChanged() {}
    /// A child came, went, changed its place among its siblings, or was switched on or off.
    virtual void OnTransformChildrenChanged() {}
    virtual void OnRectTransformDimensionsChange() {}

private:
    friend class CallbackLists;
    friend class FrameLoop;
    friend class GameObject;
    friend class Lifetime;

    enum class Life : unsigned char { Asleep, Waking, Awake, Dying };

    Behaviour* AsBehaviour() final { return this; }

    /// Runs whatever `Awake`, `OnEnable` or `OnDisable` is due. Safe to call at any time and again from inside them.
    void Reconcile();
    /// Runs the last callbacks. False when that has been done, or is being done, already.
    bool BeginDestruction();
    void Call(Callback callback);

    std::vector<std::shared_ptr<Coroutine>> mCoroutines;
    /// Its places in the per-frame lists, while it is running and has started.
    std::array<unsigned, kFrameCallbackCount> mListSlots = {};
    Life mLife = Life::Asleep;
    bool mEnabled = true;
    bool mRunning = false;
    bool mStarted = false;
};

}  // namespace Engine
