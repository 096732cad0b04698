#pragma once

#include <span>
#include <vector>

#include "foundation/singleton.h"

namespace Zentho::Utilities {

/// The groups in which singletons come to life, one after the other.
enum class Module { Foundation, Asset, Game };

/// Makes the singletons. What a constructor or a hook throws ends the scan and passes to the caller.
class SingletonInitializer {
public:
    /// Says which classes a module has, in the order they are to be made. The foundation's are known already.
    template <class... Classes>
    static void Declare(Module module) {
        ClassesOf(module) = {Create<Classes>...};
    }

    /// Makes those of the module's singletons that do not exist yet, then calls `SingletonAwake` on all that it made,
    /// then `SingletonStart`.
    static void Initialize(Module module = Module::Foundation);

    /// The same for one class, declared or not.
    template <class T>
    static void Initialize() {
        const Creator creator = Create<T>;
        CreateAndWake({&creator, 1});
    }

private:
    /// Answers the new instance, or null when it made none.
    using Creator = SingletonHooks* (*)();

    template <class T>
    static constexpr bool kIsGeneric = false;
    template <template <class...> class Generic, class... Arguments>
    static constexpr bool kIsGeneric<Generic<Arguments...>> = true;

    template <class T>
    static SingletonHooks* Create() {
        if constexpr (!requires { requires std::same_as<T, typename T::SingletonType>; }) {
            return nullptr;
        } else if constexpr (!std::is_final_v<T>) {
            if constexpr (!std::is_abstract_v<T> && !kIsGeneric<T>) ReportUnsealed(Engine::TypeOf<T>());
            return nullptr;
        } else if constexpr (std::derived_from<T, Engine::Behaviour>) {
            auto& instance = ComponentSingleton<T>::sInstance;
            if (instance.id() != 0) return nullptr;
            instance = NewComponent(Engine::TypeOf<T>()).template As<T>();
            Enlist(Engine::ToValue(instance));
            return instance.get();
        } else {
            auto& instance = Singleton<T>::sInstance;
            if (instance) return nullptr;
            instance = new T;
            Enlist(Engine::ToValue(instance));
            return instance;
        }
    }

    static std::vector<Creator>& ClassesOf(Module module);
    /// Answers how many it made.
    static size_t CreateAndWake(std::span<const Creator> classes);
    static Engine::Ref<Engine::Component> NewComponent(const Engine::TypeInfo& type);
    static void Enlist(Engine::Value instance);
    static void ReportUnsealed(const Engine::TypeInfo& type);
};

}  // namespace Zentho::Utilities
