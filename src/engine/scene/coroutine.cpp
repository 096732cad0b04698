/*
 * Runs routines step by step and keeps those that still wait in one shared schedule. `Start` takes
 * the first step at once, and `ResumeDue` later steps whatever has become due in its phase. Each
 * step goes through `Resume`, which calls `Stop` when nothing is left to wait for, so ending,
 * failing and being stopped share one path.
 */
#include "engine/scene/coroutine.h"

#include "engine/core/guard.h"
#include "engine/core/immortal.h"
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"

namespace Engine {
namespace {

struct Schedule {
    std::vector<std::shared_ptr<Coroutine>> running;
};

}  // namespace

void Coroutine::Describe(TypeBuilder<Coroutine>& type) {
    type.Base<AsyncOperation>().Method("Stop", &Coroutine::Stop);
}

Coroutine::Coroutine(Routine routine) {
    mStack.push_back(std::move(routine));
}

// During a step the innermost routine is still executing, so its stack must stay. `Complete` then
// makes `Advance` answer false, and `Resume` calls `Stop` again to unwind it.
void Coroutine::Stop() {
    mAwaited.reset();
    // Innermost first, since a nested routine may refer to its caller's locals.
    while (!mStepping && !mStack.empty()) {
        const Routine innermost = std::move(mStack.back());
        mStack.pop_back();
    }
    Complete();
}

void Coroutine::Start(const std::shared_ptr<Coroutine>& coroutine) {
    coroutine->Resume();
    if (!coroutine->isDone()) Immortal<Schedule>().running.push_back(coroutine);
}

void Coroutine::ResumeDue(Phase phase) {
    auto& running = Immortal<Schedule>().running;
    // If A waits for B, which stands later in the list, the first pass skips A and ends B, and the
    // second resumes A. `onlyAwaiting` keeps a routine that waits for the next fixed step from
    // being stepped twice in one call.
    const auto pass = [&](bool onlyAwaiting) {
        bool anyEnded = false;
        // Steps may append to `running`, hence the index and the fixed end.
        for (size_t index = 0, end = running.size(); index < end; ++index) {
            Coroutine& coroutine = *running[index];
            if ((onlyAwaiting && !coroutine.mAwaited) || !coroutine.IsDue(phase)) continue;
            coroutine.Resume();
            anyEnded |= coroutine.isDone();
        }
        return anyEnded;
    };
    // A routine that ends lets those that waited for it go on at once, wherever they stand in the list.
    for (bool anyEnded = pass(false); anyEnded;) anyEnded = pass(true);
    std::erase_if(running, [](const auto& coroutine) { return coroutine->isDone(); });
}

bool Coroutine::IsDue(Phase phase) const {
    if (isDone() || phase != mPhase) return false;
    if (mAwaited) return mAwaited->isDone();
    if (phase != Phase::Update) return true;
    const double now = mDeadlineIsUnscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
    // A plain yield has deadline 0 and is held back only by the frame number. The negated
    // comparison counts a NaN deadline as passed.
    return Time::frameCount() != mYieldFrame && !(now + kTimeTolerance < mDeadline);
}

void Coroutine::Resume() {
    // Stays false if `Advance` throws, so a failed routine is stopped.
    bool waits = false;
    mStepping = true;
    Guarded([&] { waits = Advance(); });
    mStepping = false;
    if (!waits) Stop();
}

bool Coroutine::Advance() {
    while (!mStack.empty() && !isDone()) {
        if (!mStack.back().Step()) {
            mStack.pop_back();
            continue;
        }
        Yielded& wait = mStack.back().Current();
        if (Routine* nested = wait.As<Routine>()) {
            mStack.push_back(std::move(*nested));
            continue;
        }
        auto* operation = wait.As<std::shared_ptr<AsyncOperation>>();
        mAwaited = operation ? std::move(*operation) : nullptr;
        // An operation that is already done costs no frame: the routine is stepped again at once.
        if (mAwaited && mAwaited->isDone()) continue;

        mPhase = wait.As<WaitEndOfFrame>()    ? Phase::EndOfFrame
                 : wait.As<WaitFixedUpdate>() ? Phase::FixedUpdate
                                              : Phase::Update;
        mYieldFrame = Time::frameCount();
        mDeadline = 0;
        mDeadlineIsUnscaled = wait.As<WaitRealSeconds>() != nullptr;
        if (const auto* scaled = wait.As<WaitSeconds>()) mDeadline = Time::timeAsDouble() + scaled->seconds;
        if (const auto* real = wait.As<WaitRealSeconds>()) mDeadline = Time::unscaledTimeAsDouble() + real->seconds;
        // False if the routine stopped itself during this step.
        return !isDone();
    }
    return false;
}

}  // namespace Engine
