#pragma once

#include <memory>
#include <vector>

#include "engine/core/routine.h"

namespace Engine {

/// A routine that the engine is running; see `Behaviour::StartCoroutine`. It is done once the routine has ended, has
/// failed (which is logged) or was stopped. A routine that waits for it goes on in the same frame.
class Coroutine final : public AsyncOperation {
public:
    static void Describe(TypeBuilder<Coroutine>& type);

    /// The points of a frame at which routines go on.
    enum class Phase { Update, FixedUpdate, EndOfFrame };

    explicit Coroutine(Routine routine);

    /// From inside its own step too: it then runs on to its next yield, and no further.
    void Stop();

    /// Runs the first step and schedules the rest.
    static void Start(const std::shared_ptr<Coroutine>& coroutine);
    /// Steps every routine whose wait is over.
    static void ResumeDue(Phase phase);

private:
    bool IsDue(Phase phase) const;
    void Resume();
    /// Steps until the routine has something to wait for; false at its end.
    bool Advance();

    /// The routine, then the routine it yielded, and so on.
    std::vector<Routine> mStack;

    Phase mPhase = Phase::Update;
    std::shared_ptr<AsyncOperation> mAwaited;
    int mYieldFrame = 0;
    double mDeadline = 0;
    bool mDeadlineIsUnscaled = false;
    bool mStepping = false;
};

}  // namespace Engine
