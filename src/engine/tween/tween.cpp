/*
 * Plays tweens frame by frame. The one `Tweens` object holds them in a list, and in the tween
 * stage its `Step` gives each active tween outside a chain its scaled seconds. `Advance` and
 * `MoveTo` turn the elapsed time into a loop and a place within it, and `ShowLoop` eases that
 * place and hands it to `Render`. Reaching the end, a failure and `Kill` lead to `End`, which does
 * its work once and lets go of functions and events. Callbacks may kill or make tweens at nearly
 * any point, hence the repeated `isActive` checks and the held shared pointers.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guard.h"
#include "engine/core/time.h"
#include "engine/scene/frame_loop.h"
#include "engine/tween/tween_chain.h"

namespace Engine::Tweening {
void Describe(TypeBuilder<RepeatMode>& type) {
    using enum RepeatMode;
    type.Value("Restart", Restart).Value("Yoyo", Yoyo).Value("Incremental", Incremental);
}

void Describe(TypeBuilder<TweenTime>& type) {
    type.Value("Scaled", TweenTime::Scaled).Value("Unscaled", TweenTime::Unscaled);
}

void Describe(TypeBuilder<TweenState>& type) {
    using enum TweenState;
    type.Value("Waiting", Waiting)
        .Value("Playing", Playing)
        .Value("Paused", Paused)
        .Value("Completed", Completed)
        .Value("Killed", Killed);
}

void Tween::Describe(TypeBuilder<Tween>& type) {
    type.Field("ease", &Tween::ease)
        .Field("delay", &Tween::delay)
        .Field("loops", &Tween::loops)
        .Field("repeatMode", &Tween::repeatMode)
        .Field("time", &Tween::time)
        .Field("id", &Tween::id)
        .Field("target", &Tween::target)
        .Field("onUpdate", &Tween::onUpdate)
        .Field("onComplete", &Tween::onComplete)
        .Property("duration", &Tween::duration)
        .Property("state", &Tween::state)
        .Property("isActive", &Tween::isActive)
        .Method("Pause", &Tween::Pause)
        .Method("Play", &Tween::Play)
        .Method("Rewind", &Tween::Rewind)
        .Method("Kill", &Tween::Kill, Defaults(false));
}

Tween::Tween(float duration) : mDuration(Seconds(duration)) {}

double Tween::Seconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

void Tween::Pause() {
    RefuseInChain();
    if (isActive()) mState = TweenState::Paused;
}

void Tween::Play() {
    RefuseInChain();
    // The elapsed time tells which state was paused: with a delay of 2 and 0.5 seconds elapsed it
    // goes back to `Waiting`, with 2 or more to `Playing`.
    if (mState == TweenState::Paused) mState = mElapsed < Seconds(delay) ? TweenState::Waiting : TweenState::Playing;
}

// The start that was read is kept, as `mStarted` stays set, so playing again runs from the same
// start and not from the value of that moment.
void Tween::Rewind() {
    RefuseInChain();
    if (!isActive()) return;
    mState = TweenState::Paused;
    mElapsed = 0;
    mAtEnd = false;
    if (!mStarted) return;
    if (mLoop != 0) OnRestart();
    if (!ShowLoop(0, 0)) Kill();
}

// The state becomes `Killed` before anything is shown, so that a callback that kills the tween
// again returns at once. Completing needs a target that is alive or was never set. With 3 loops it
// jumps to the end of loop 2, counted from 0; with 2 yoyo loops that is the end of the way back,
// so the start value is shown.
void Tween::Kill(bool complete) {
    if (!isActive()) return;
    const std::shared_ptr<Tween> self = shared_from_this();
    mState = TweenState::Killed;
    const long long last = loops < 0 ? mLoop : std::max(loops, 1) - 1;
    const bool completes = complete && (target || target.id() == 0) && Start() && ShowLoop(last, 1);
    End(completes ? TweenState::Completed : TweenState::Killed);
}

void Tween::Lengthen(double duration) {
    mDuration = std::max(mDuration, duration);
}

// A delay of 1, a duration of 2 and 3 loops give 7 seconds.
double Tween::span() const {
    return Seconds(delay) + mDuration * (loops < 0 ? 1 : std::max(loops, 1));
}

void Tween::RefuseInChain() const {
    if (mInChain) throw Exception("A tween in a chain plays with its chain");
}

void Tween::Advance(double seconds) {
    if (mState != TweenState::Paused) {
        MoveTo(mElapsed + seconds, false);
    } else if (!target && target.id() != 0) {
        // Or it would hold what it changes for as long as the process runs.
        Kill();
    }
}

// A chain may call this with times that go back or lie before the tween's start, even below 0;
// outside a chain the time only grows between rewinds.
void Tween::MoveTo(double elapsed, bool inChain) {
    if (!target && target.id() != 0) return Kill();
    mElapsed = elapsed;
    const double running = elapsed - Seconds(delay);
    if (running < 0) {
        // Moved back before its start, it shows the start once; with `mLoop` and `mWithin` at 0
        // the start is already showing, and nothing is rendered or raised again.
        if (mStarted && (mLoop != 0 || mWithin != 0)) {
            if (mLoop != 0) OnRestart();
            if (!ShowLoop(0, 0)) Kill();
        }
        mAtEnd = false;
        return;
    }
    if (!Start()) Kill();
    if (!isActive()) return;
    if (mState == TweenState::Waiting) mState = TweenState::Playing;

    // With a duration of 2 and 3 loops the end comes at 6 running seconds, less the tolerance. A
    // duration of 0 ends here even when it loops for ever, which also keeps the divisions below
    // from dividing by 0.
    const long long count = loops < 0 ? (inChain ? 1 : -1) : std::max(loops, 1);
    if (mDuration <= 0 || (count > 0 && !(running + kTimeTolerance < mDuration * static_cast<double>(count)))) {
        if (!ShowLoop(std::max(count, 1LL) - 1, 1)) Kill();
        if (!isActive()) return;
        // In a chain the tween stays active at its end, since the chain may still move it back.
        // `mAtEnd` then lets `onComplete` come once for each arrival, not with each later step.
        if (!inChain) return End(TweenState::Completed);
        if (!std::exchange(mAtEnd, true)) RaiseGuarded(onComplete);
        return;
    }
    mAtEnd = false;
    // Beyond this, a loop that never ends no longer counts its loops.
    const double whole = std::min(std::floor(running / mDuration), 1e15);
    // With a duration of 2, 5 running seconds are loop 2 at 0.5 of its way. The limit above keeps
    // the cast within the range of the integer.
    const auto loop = static_cast<long long>(whole);
    // A long frame may pass several loops: from loop 0 to loop 3, the end of loop 0 is shown and
    // loops 1 and 2 are skipped.
    if (loop != mLoop) {
        // The loop it leaves is shown to its end, so that a chain inside runs all of its callbacks.
        if (loop > mLoop && mWithin < 1 && !ShowLoop(mLoop, 1)) Kill();
        if (!isActive()) return;
        if (repeatMode == RepeatMode::Restart) OnRestart();
    }
    if (!ShowLoop(loop, running / mDuration - whole)) Kill();
}

// `mWithin` keeps the place before yoyo turns it round: loop 1 at 0.25 is shown at 0.75 of the
// way. Both ends bypass the easing and give exactly 0 or 1, and a value tween shows its exact end
// only for 1. An incremental loop 2, eased to 0.5, renders 2.5. The answer tells of `Render`
// alone, not of the handlers of `onUpdate`.
bool Tween::ShowLoop(long long loop, double within) {
    mLoop = loop;
    mWithin = within;
    const bool back = repeatMode == RepeatMode::Yoyo && loop % 2 != 0;
    const double way = back ? 1 - within : within;
    const bool shown = Guarded([&] {
        float fraction = way <= 0 ? 0.0f : way >= 1 ? 1.0f : Ease(ease, 0, 1, static_cast<float>(way));
        if (repeatMode == RepeatMode::Incremental) fraction += static_cast<float>(loop);
        Render(fraction);
    });
    if (shown) RaiseGuarded(onUpdate);
    return shown;
}

// The flag is set before `OnStart` runs, so a call from within it does not read the start a second
// time.
bool Tween::Start() {
    return std::exchange(mStarted, true) || Guarded([&] { OnStart(); });
}

// `mEnded` is the guard because `Kill` has already set the state by the time it comes here, and a
// callback of that `Kill` may have ended the tween through its chain. The state is set before
// `onComplete`, so handlers see a tween that has ended. `self` keeps it alive should a handler
// drop its last other holder.
void Tween::End(TweenState state) {
    if (std::exchange(mEnded, true)) return;
    const std::shared_ptr<Tween> self = shared_from_this();
    mState = state;
    if (state == TweenState::Completed) RaiseGuarded(onComplete);
    Release();
    onUpdate.Clear();
    onComplete.Clear();
}

void ValueTween::Describe(TypeBuilder<ValueTween>& type) {
    type.Base<Tween>().Field("relative", &ValueTween::relative);
}

void ValueTween::OnStart() {
    // A copy is called, because reading the start may kill the tween, and `Release` would then
    // empty `mBegin` while it runs.
    const Begin begin = mBegin;
    mShow = std::make_shared<Show>(begin(*this));
}

void ValueTween::Render(float fraction) {
    // What it shows may kill it, which lets go of what it shows.
    if (const std::shared_ptr<Show> show = mShow) (*show)(fraction);
}

void ValueTween::Release() {
    mBegin = nullptr;
    mShow = nullptr;
}

// Tweens still active at shutdown are killed without completing, so their `onComplete` is not
// raised.
Tweens::Tweens() {
    FrameLoop::At(Stage::Tweens).Add(this, &Tweens::Step);
    FrameLoop::At(Stage::Shutdown).Add([] { KillAll(); });
}

void Tweens::Describe(TypeBuilder<Tweens>& type) {
    type.StaticProperty("instance", instance)
        .Field("timeScale", &Tweens::timeScale)
        .Property("count", &Tweens::count)
        .Static("To", To<float>)
        .Static("To", To<Vector2>)
        .Static("To", To<Vector3>)
        .Static("To", To<Vector4>)
        .Static("To", To<Quaternion>)
        .Static("To", To<Color>)
        .Static("To", To<Rect>)
        .Static("To", To<UI::RectOffset>)
        .Static("To", To<std::string>)
        .Static("ToInt", To<std::int32_t>)
        .Static("ToUInt", To<std::uint32_t>)
        .Static("ToLong", To<std::int64_t>)
        .Static("ToULong", To<std::uint64_t>)
        .Static("Chain", Chain)
        .Static("KillById", KillById, Defaults(false))
        .Static("KillByTarget", KillByTarget, Defaults(false))
        .Static("KillAll", KillAll, Defaults(false));
}

Tweens* Tweens::instance() {
    return &Immortal<Tweens>();
}

// Ended tweens and those that joined a chain stay in the list until the next `Step` takes them
// out, so they are filtered here.
int Tweens::count() const {
    const auto playing = [](const std::shared_ptr<Tween>& tween) { return tween->isActive() && !tween->mInChain; };
    return static_cast<int>(std::ranges::count_if(mTweens, playing));
}

std::shared_ptr<TweenChain> Tweens::Chain() {
    return Play(std::make_shared<TweenChain>());
}

// The count is taken once: a tween made by a callback during this step is first moved in the next
// one. Such additions may also reallocate the list, hence the indices and the copied pointer.
// Taking tweens out waits until the loop is over; those in a chain are held by its entries. At a
// scale of 0 tweens are still visited, with 0 seconds.
void Tweens::Step() {
    const double scale = std::isfinite(timeScale) ? std::max(timeScale, 0.0f) : 0;
    for (size_t index = 0, count = mTweens.size(); index < count; ++index) {
        const std::shared_ptr<Tween> tween = mTweens[index];
        if (!tween->isActive() || tween->mInChain) continue;
        const float seconds = tween->time == TweenTime::Scaled ? Time::deltaTime() : Time::unscaledDeltaTime();
        tween->Advance(seconds * scale);
    }
    std::erase_if(mTweens, [](const std::shared_ptr<Tween>& tween) { return !tween->isActive() || tween->mInChain; });
}

// Nothing is erased here, so this may run from a callback inside `Step` without shifting its
// indices. Tweens that callbacks add meanwhile are spared, and one that another's callback has
// already killed is not counted.
int Tweens::KillIf(bool complete, const std::function<bool(const Tween&)>& fits) {
    const std::vector<std::shared_ptr<Tween>>& tweens = instance()->mTweens;
    int killed = 0;
    for (size_t index = 0, count = tweens.size(); index < count; ++index) {
        const std::shared_ptr<Tween> tween = tweens[index];
        if (!tween->isActive() || tween->mInChain || !fits(*tween)) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int Tweens::KillById(int id, bool complete) {
    return KillIf(complete, [&](const Tween& tween) { return id != 0 && tween.id == id; });
}

int Tweens::KillByTarget(Ref<Object> target, bool complete) {
    return KillIf(complete, [&](const Tween& tween) { return target.id() != 0 && tween.target == target; });
}

int Tweens::KillAll(bool complete) {
    return KillIf(complete, [](const Tween&) { return true; });
}

}  // namespace Engine::Tweening
