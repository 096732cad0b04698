#pragma once

#include <any>
#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/routine.h"
#include "foundation/vesk_engine.h"
#include "foundation/vesk_exceptions.h"
#include "foundation/vesk_waits.h"

namespace Zentho::Utilities {

/// A routine that was started on a `VeskBehaviour`. It is stepped at most once a frame, and waits for the values of
/// vesk_waits.h, for a web request or for another `Vesk`; any other value means the next frame's update.
/// What it throws is kept here and not logged.
class Vesk {
public:
    /// All but the first are final.
    enum class State { Running, Interrupted, Error, Done };

    /// With a `returnValueType`, the routine is done as soon as it yields a value of exactly that type.
    Vesk(Engine::Routine routine, const std::type_info* returnValueType);

    /// For an editor's view.
    bool foldout = false;

    State state() const { return mState; }
    /// The phase in which it is next stepped; `None` for one that ended in its first step.
    VeskEngine::Process process() const { return mProcess; }
    int yieldCount() const { return mYieldCount; }
    /// The function that the routine is a run of.
    std::string routineName() const { return std::string(mRoutine.name()); }

    bool hasReturnValue() const { return mReturnValueType != nullptr; }
    const std::type_info* returnValueType() const { return mReturnValueType; }
    /// What it yielded last.
    const std::any& returnValue() const { return mReturnValue; }

    /// Throws what the routine threw, if it did.
    void CheckError() const;

    /// What it yielded last, whatever its state. Throws without a result type, after a failure, and for a value of
    /// another type; no value at all gives an empty `T` where `T` can be empty.
    template <class T>
    T ReturnValue() const {
        if (!hasReturnValue()) throw CoroutineNoReturnValueException();
        CheckError();
        if constexpr (std::is_constructible_v<T, std::nullptr_t> && !std::is_arithmetic_v<T>) {
            if (!mReturnValue.has_value()) return T();
        }
        return std::any_cast<T>(mReturnValue);
    }

private:
    friend class VeskBehaviour;

    void Interrupt() { End(State::Interrupted); }
    void End(State state);
    void Step();
    void StepUnguarded();
    /// Whether it has had its step in this frame, or still waits for something.
    bool IsHeldBack() const;
    VeskEngine::Process WantedProcess() const;

    Engine::Routine mRoutine;
    std::any mReturnValue;
    const std::type_info* mReturnValueType;
    std::exception_ptr mException;
    int mYieldCount = 0;
    State mState = State::Running;
    VeskEngine::Process mProcess = VeskEngine::Process::None;
    int mFrameCount = 0;
    /// When the timed wait that it yielded last is over.
    double mTimeout = 0;
};

}  // namespace Zentho::Utilities
