#pragma once

#include <any>
#include <coroutine>
#include <memory>
#include <source_location>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/core/async_operation.h"

namespace Engine {

class Yielded;

/// A function that runs over several frames: `co_yield` says what it waits for. Nothing runs until the first step.
///
/// Take parameters by value and never write one as a capturing lambda: the caller's frame is gone by the second step.
/// A routine may drop its own last owner in the middle of a step; it is freed when that step returns.
class Routine {
public:
    struct promise_type;

    Routine() = default;
    Routine(Routine&&) noexcept = default;
    Routine& operator=(Routine&&) noexcept = default;

    /// Runs to the next yield. False at the end, for ever after the end or a failure, and from inside its own step.
    /// What the routine throws passes to the caller.
    bool Step();
    /// What the last step yielded; nothing once the routine has ended.
    Yielded& Current();
    /// The function that this is a run of.
    std::string_view name() const;

private:
    /// Owns the coroutine's frame.
    std::shared_ptr<promise_type> mPromise;
};

/// `co_yield NextFrame;`
inline constexpr std::monostate NextFrame;

/// Waits on the scaled clock.
struct WaitSeconds {
    explicit WaitSeconds(float seconds) : seconds(seconds) {}
    float seconds;
};

/// Waits on the unscaled clock.
struct WaitRealSeconds {
    explicit WaitRealSeconds(float seconds) : seconds(seconds) {}
    float seconds;
};

/// Resumes after the frame has been drawn.
struct WaitEndOfFrame {};

/// Resumes after the next fixed step.
struct WaitFixedUpdate {};

/// The value at a yield point. Yielding a routine runs it to its end first. Any other value travels as `std::any`,
/// for schedulers that give it a meaning; the engine's own takes it as `NextFrame`.
class Yielded : public std::variant<std::monostate, WaitSeconds, WaitRealSeconds, WaitEndOfFrame, WaitFixedUpdate,
                                    Routine, std::shared_ptr<AsyncOperation>, std::any> {
public:
    template <class T>
    T* As() {
        return std::get_if<T>(this);
    }

    template <class T>
    void Set(T value) {
        if constexpr (std::convertible_to<T, std::shared_ptr<AsyncOperation>>) {
            emplace<std::shared_ptr<AsyncOperation>>(std::move(value));
        } else if constexpr (requires { emplace<T>(std::move(value)); }) {
            emplace<T>(std::move(value));
        } else {
            emplace<std::any>(std::move(value));
        }
    }
};

struct Routine::promise_type {
    Yielded current;
    std::exception_ptr failure;
    const char* function = "";
    bool stepping = false;

    Routine get_return_object(std::source_location where = std::source_location::current());
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    template <class T>
    std::suspend_always yield_value(T value) {
        current.Set(std::move(value));
        return {};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { failure = std::current_exception(); }
};

}  // namespace Engine
