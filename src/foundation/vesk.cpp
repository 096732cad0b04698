/*
 * Steps one routine and keeps each yielded value, which serves as its result or as what it waits
 * for. IsHeldBack tells whether the next step must wait, and WantedProcess in which phase it
 * belongs; both read the value that the last step stored.
 */
#include "foundation/vesk.h"

#include "engine/core/time.h"
#include "engine/web/web_request.h"

using namespace Engine;

namespace Zentho::Utilities {
namespace {

std::any Take(Yielded& yielded) {
    const auto unwrap = []<class T>(T& value) -> std::any {
        if constexpr (std::same_as<T, std::monostate>) {
            return {};
        } else if constexpr (std::same_as<T, Routine>) {
            // std::any takes only copyable types, and a shared_ptr is one whatever Routine allows.
            return std::make_shared<Routine>(std::move(value));
        } else {
            return std::move(value);
        }
    };
    std::any value = std::visit(unwrap, static_cast<Yielded::variant&>(yielded));
    return value.type() == typeid(nullptr) ? std::any() : value;
}

double ClockOf(const VeskWaitForSeconds& wait) {
    return wait.ignoreTimescale ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
}

}  // namespace

Vesk::Vesk(Routine routine, const std::type_info* returnValueType)
    : mRoutine(std::move(routine)), mReturnValueType(returnValueType), mFrameCount(Time::frameCount()) {}

void Vesk::CheckError() const {
    if (mException) std::rethrow_exception(mException);
}

void Vesk::End(State state) {
    // The first end wins: a routine interrupted during its own step stays Interrupted when that
    // step finishes or throws.
    if (mState == State::Running) mState = state;
}

void Vesk::Step() {
    try {
        StepUnguarded();
    } catch (const std::exception&) {
        mException = std::current_exception();
        End(State::Error);
    }
    mFrameCount = Time::frameCount();
}

void Vesk::StepUnguarded() {
    if (!mRoutine.Step()) return End(State::Done);
    ++mYieldCount;
    mReturnValue = Take(mRoutine.Current());
    if (mReturnValueType && mReturnValue.type() == *mReturnValueType) return End(State::Done);
    // The deadline is fixed at the yield, on the clock that the wait names; IsHeldBack compares
    // with the same clock.
    if (const auto* wait = std::any_cast<VeskWaitForSeconds>(&mReturnValue)) mTimeout = ClockOf(*wait) + wait->seconds;
}

bool Vesk::IsHeldBack() const {
    // Two fixed updates in one frame therefore give one step.
    if (mFrameCount == Time::frameCount()) return true;
    if (const auto* wait = std::any_cast<VeskWaitForSeconds>(&mReturnValue)) {
        return ClockOf(*wait) + kTimeTolerance < mTimeout;
    }
    if (const auto* operation = std::any_cast<std::shared_ptr<AsyncOperation>>(&mReturnValue)) {
        // An operation that is not a web request holds nothing back.
        const auto* request = dynamic_cast<const WebRequest*>(operation->get());
        return request && !request->isDone();
    }
    const auto* other = std::any_cast<std::shared_ptr<Vesk>>(&mReturnValue);
    // Any end of the other routine releases this one, failure and interruption included.
    return other && *other && (*other)->mState == State::Running;
}

VeskEngine::Process Vesk::WantedProcess() const {
    if (mReturnValue.type() == typeid(VeskWaitForFixedUpdate)) return VeskEngine::Process::FixedUpdate;
    if (mReturnValue.type() == typeid(VeskWaitForEndOfFrame)) return VeskEngine::Process::EndOfFrames;
    return VeskEngine::Process::Update;
}

}  // namespace Zentho::Utilities
