#pragma once

#include "engine/core/immortal.h"
#include "engine/scene/behaviour.h"
#include "engine/widgets/ui_behaviour.h"
#include "foundation/framework_proxy.h"

namespace Zentho::Base {

/// A component that reports its end, even when it never woke and so gets no `OnDestroy` from the engine. The report
/// is its key, given to the global listeners and then to its own when the main thread's queue is next drained.
///
/// An override of `OnDestroy` calls this one first. For a component that never woke and has nothing to report, the
/// override is called from that queue, when its scene object is gone already.
template <class EngineBase>
class DestructionTracker : public EngineBase {
public:
    using Listeners = Engine::Event<const Engine::Value&>;

    /// Whether its end has been dealt with. Set it to keep quiet about a component that never woke.
    bool HasDetroyed = false;
    Listeners OnDestroyCallback;

    /// Each of the two classes has its own.
    static Listeners& OnDestroyGlobalCallback() {
        struct OfThisClass : Listeners {};
        return Engine::Immortal<OfThisClass>();
    }

    const Engine::Value& ObjectKey() const { return mObjectKey; }
    /// Also arms the tracker again.
    void SetObjectKey(const Engine::Value& key) {
        mObjectKey = key.Owned();
        HasDetroyed = false;
    }

protected:
    template <class T>
    static void DescribeTracker(Engine::TypeBuilder<T>& type) {
        type.template Base<EngineBase>()
            .Field("HasDetroyed", &T::HasDetroyed, Engine::TrueWhenDestroyed)
            .Property("ObjectKey", &T::ObjectKey, &T::SetObjectKey)
            .Field("OnDestroyCallback", &T::OnDestroyCallback)
            .StaticField("OnDestroyGlobalCallback", &OnDestroyGlobalCallback());
    }

    void OnDestroy() override {
        HasDetroyed = true;
        if (HasSomethingToReport()) Queue(&DestructionTracker::Report);
    }

    void OnReclaim() override {
        if (!HasDetroyed) Queue(HasSomethingToReport() ? &DestructionTracker::Report : &DestructionTracker::OnDestroy);
    }

private:
    bool HasSomethingToReport() const {
        return !mObjectKey.IsNone() && (OnDestroyCallback || OnDestroyGlobalCallback());
    }

    void Queue(void (DestructionTracker::*step)()) {
        FrameworkProxy::RunOnMainThread([this, step, storage = this->shared_from_this()] { (this->*step)(); });
    }

    void Report() {
        const Engine::Value key = mObjectKey;
        OnDestroyGlobalCallback()(key);
        OnDestroyCallback(key);
    }

    Engine::Value mObjectKey;
};

class AlwaysDestroyBehaviour : public DestructionTracker<Engine::Behaviour> {
public:
    using DescribedBase = AlwaysDestroyBehaviour;
    static void Describe(Engine::TypeBuilder<AlwaysDestroyBehaviour>& type);
};

class AlwaysDestroyUIBehaviour : public DestructionTracker<Engine::UI::UIBehaviour> {
public:
    using DescribedBase = AlwaysDestroyUIBehaviour;
    static void Describe(Engine::TypeBuilder<AlwaysDestroyUIBehaviour>& type);
};

}  // namespace Zentho::Base
