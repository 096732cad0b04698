/*
 * Keeps a component's callbacks in step with its object's activity, its own switch and its life.
 * `Reconcile` compares what should run with what does and calls only what is due, so a change of
 * state just has to be followed by a call to it. Destruction takes the same way, which puts
 * `OnDisable` before `OnDestroy`.
 */
#include "engine/scene/behaviour.h"

#include "engine/core/guard.h"
#include "engine/scene/callback_lists.h"

namespace Engine {

void Behaviour::Describe(TypeBuilder<Behaviour>& type) {
    type.Base<Component>()
        .Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled, Stored)
        .Property("isActiveAndEnabled", &Behaviour::isActiveAndEnabled)
        .Method("StartCoroutine", &Behaviour::StartCoroutine)
        .Method("StopCoroutine", &Behaviour::StopCoroutine)
        .Method("StopAllCoroutines", &Behaviour::StopAllCoroutines);
}

void Behaviour::SetEnabled(bool enabled) {
    mEnabled = enabled;
    Reconcile();
}

void Behaviour::Reconcile() {
    const auto isObjectActive = [this] { return gameObject() && gameObject()->activeInHierarchy(); };

    if (mLife == Life::Asleep && isObjectActive()) {
        // While this is set, a nested call neither repeats `Awake` nor gets to `OnEnable`.
        mLife = Life::Waking;
        Guarded([this] { Awake(); });
        // `Awake` may have destroyed this component, and then `Dying` must stand.
        if (mLife == Life::Waking) mLife = Life::Awake;
    }
    if (!isObjectActive()) StopAllCoroutines();

    const bool shouldRun = mLife == Life::Awake && mEnabled && isObjectActive();
    // `mRunning` changes before the callback runs. So `SetEnabled(false)` inside `OnEnable` finds
    // it true and runs `OnDisable` at once, and a mere repeat does nothing.
    if (std::exchange(mRunning, shouldRun) == shouldRun) return;
    if (shouldRun) {
        CallbackLists::Join(*this);
        Guarded([this] { OnEnable(); });
    } else {
        CallbackLists::Leave(*this);
        Guarded([this] { OnDisable(); });
    }
}

bool Behaviour::BeginDestruction() {
    // `Dying` makes `shouldRun` false, so the `Reconcile` below switches off a component that is
    // still running.
    const Life before = std::exchange(mLife, Life::Dying);
    if (before == Life::Dying) return false;
    StopAllCoroutines();
    Reconcile();
    if (before != Life::Asleep) Guarded([this] { OnDestroy(); });
    return true;
}

void Behaviour::Call(Callback callback) {
    // In the order of `Callback`, whose values are the places in this table.
    static constexpr void (Behaviour::*kMethods[])() = {
        &Behaviour::FixedUpdate,
        &Behaviour::Update,
        &Behaviour::LateUpdate,
        &Behaviour::OnGUI,
        &Behaviour::OnDrawGizmos,
        &Behaviour::Start,
        &Behaviour::OnTransformMoved,
        &Behaviour::OnTransformParentChanged,
        &Behaviour::OnTransformChildrenChanged,
        &Behaviour::OnRectTransformDimensionsChange,
    };
    Guarded([&] { (this->*kMethods[static_cast<size_t>(callback)])(); });
}

std::shared_ptr<Coroutine> Behaviour::StartCoroutine(Routine routine) {
    auto coroutine = std::make_shared<Coroutine>(std::move(routine));
    if (mLife == Life::Dying || !gameObject() || !gameObject()->activeInHierarchy()) {
        Log::Error("A routine cannot start on {0}, which is not active", name());
        // The caller still gets a coroutine, already stopped, and not null.
        coroutine->Stop();
        return coroutine;
    }
    // Only when the list would have to grow, or starting n routines would take n squared steps.
    if (mCoroutines.size() == mCoroutines.capacity())
        std::erase_if(mCoroutines, [](auto& each) { return each->isDone(); });
    // Listed before its first step, so that it is stopped too if that step deactivates the object.
    mCoroutines.push_back(coroutine);
    Coroutine::Start(coroutine);
    return coroutine;
}

void Behaviour::StopCoroutine(const std::shared_ptr<Coroutine>& coroutine) {
    // The reference may be to a pointer that is cleared while the routine stops, so a copy keeps
    // the coroutine alive.
    if (const auto held = coroutine) held->Stop();
}

void Behaviour::StopAllCoroutines() {
    // The list is emptied first, so the loop is not disturbed if stopping a routine changes
    // `mCoroutines`.
    for (const auto& coroutine : std::exchange(mCoroutines, {})) coroutine->Stop();
}

}  // namespace Engine
