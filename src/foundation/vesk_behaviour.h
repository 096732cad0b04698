#pragma once

#include <array>
#include <memory>
#include <vector>

#include "foundation/vesk.h"

namespace Zentho::Utilities {

/// A component whose routines run on `VeskEngine` in place of the engine's own scheduler. Unlike the engine's, they
/// are interrupted as soon as the component is disabled.
class VeskBehaviour : public Engine::Behaviour {
public:
    using DescribedBase = VeskBehaviour;
    static void Describe(Engine::TypeBuilder<VeskBehaviour>& type) { type.Base<Behaviour>(); }

    VeskBehaviour();

    /// Runs the first step before it returns. Throws before the foundation's singletons exist.
    std::shared_ptr<Vesk> StartCoroutine(Engine::Routine routine) { return Launch(std::move(routine), nullptr); }
    /// The routine ends with the first `T` that it yields. Throws for a `T` that it might be waiting for.
    template <class T>
    std::shared_ptr<Vesk> StartCoroutine(Engine::Routine routine) {
        return Launch(std::move(routine), &typeid(T));
    }
    /// Leaves another behaviour's routine alone.
    void StopCoroutine(const std::shared_ptr<Vesk>& vesk);
    void StopAllCoroutines();

    /// Counts a routine that has ended until its phase next comes round.
    int veskCount() const;
    /// Whether `VeskEngine` lists it.
    bool addToEngine() const { return mAddToEngine; }

    // The engine's own ways to start and stop a routine are refused.
    void StartCoroutine(std::string_view) { throw CoroutineApiDeprecated("StartCoroutine(string)"); }
    void StartCoroutine(std::string_view, const Engine::Value&) {
        throw CoroutineApiDeprecated("StartCoroutine(string, object)");
    }
    void StartCoroutine_Auto(Engine::Routine) { throw CoroutineApiDeprecated("StartCoroutine_Auto(IEnumerator)"); }
    void StopCoroutine(const std::shared_ptr<Engine::Coroutine>&) {
        throw CoroutineApiDeprecated("StopCoroutine(Coroutine)");
    }
    void StopCoroutine(const Engine::Routine&) { throw CoroutineApiDeprecated("StopCoroutine(IEnumerator)"); }
    void StopCoroutine(std::string_view) { throw CoroutineApiDeprecated("StopCoroutine(string)"); }

private:
    friend class VeskEngine;

    using VeskList = std::vector<std::shared_ptr<Vesk>>;

    std::shared_ptr<Vesk> Launch(Engine::Routine routine, const std::type_info* returnValueType);
    /// Puts a routine into the list of the phase that it asks for.
    void Dispatch(const std::shared_ptr<Vesk>& vesk);
    /// False when it has to leave the engine.
    bool Loop(VeskEngine::Process phase);
    void Clear();

    std::array<VeskList, static_cast<size_t>(VeskEngine::Process::Count)> mVesks;
    bool mAddToEngine = false;
};

/// A component singleton that can run `Vesk` routines.
template <class T>
class SingletonVeskBehaviour : public VeskBehaviour, public ComponentSingleton<T> {};

}  // namespace Zentho::Utilities
