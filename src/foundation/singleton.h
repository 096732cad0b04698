#pragma once

#include "engine/scene/behaviour.h"

// A singleton is a final class that derives from one of these bases over itself. Nothing is made on demand:
// `Instance()` is none until `SingletonInitializer` has made it.

namespace Zentho::Utilities {

/// What a singleton may override, at any access level.
class SingletonHooks {
public:
    virtual ~SingletonHooks() = default;

protected:
    /// Every singleton of its module exists by now.
    virtual void SingletonAwake() {}
    /// Every singleton of its module has had its `SingletonAwake` by now.
    virtual void SingletonStart() {}

private:
    friend class SingletonInitializer;
};

/// A plain object that lives as long as the process. Its description needs `type.Base<Singleton>()`.
template <class T>
class Singleton : public SingletonHooks {
public:
    using SingletonType = T;
    static void Describe(Engine::TypeBuilder<Singleton>& type) { type.StaticProperty("Instance", Instance); }

    static T* Instance() { return sInstance; }

private:
    friend class SingletonInitializer;

    static inline T* sInstance = nullptr;
};

/// What the bases of the component singletons share.
template <class T>
class ComponentSingleton : public SingletonHooks {
public:
    using SingletonType = T;

    /// Not yet set while the component's own `Awake` runs.
    static Engine::Ref<T> Instance() { return sInstance; }

private:
    friend class SingletonInitializer;

    static inline Engine::Ref<T> sInstance;
};

/// A component on a scene object of its own, which survives scene loads.
template <class T>
class SingletonBehaviour : public Engine::Behaviour, public ComponentSingleton<T> {
public:
    using DescribedBase = SingletonBehaviour;
    static void Describe(Engine::TypeBuilder<SingletonBehaviour>& type) {
        type.template Base<Behaviour>().StaticProperty("Instance", ComponentSingleton<T>::Instance);
    }
};

}  // namespace Zentho::Utilities
