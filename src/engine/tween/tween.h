#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/easing.h"
#include "engine/core/event.h"
#include "engine/core/immortal.h"
#include "engine/tween/tween_values.h"

namespace Engine::Tweening {

/// What a tween does between two of its loops.
enum class RepeatMode {
    /// Jumps back to its start.
    Restart,
    /// Goes the way back, so that an even number of loops ends where it began.
    Yoyo,
    /// Goes on from where the loop ended, by the same change again.
    Incremental,
};
void Describe(TypeBuilder<RepeatMode>& type);

/// Which clock moves a tween. Unscaled time goes on while the game's time scale is 0.
enum class TweenTime { Scaled, Unscaled };
void Describe(TypeBuilder<TweenTime>& type);

enum class TweenState {
    /// For its delay to pass.
    Waiting,
    Playing,
    Paused,
    /// At its end, which it reached or jumped to.
    Completed,
    /// Before its end.
    Killed,
};
void Describe(TypeBuilder<TweenState>& type);

/// One change over time. It plays from the tween stage of the frame in which it is made, whether or not anybody holds
/// it, and reads its start when its delay is first over. A failure of what it changes is logged and kills it. A tween
/// in a chain plays as its chain moves it, and its clock and its pauses are the chain's.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    static void Describe(TypeBuilder<Tween>& type);

    virtual ~Tween() = default;

    Easing ease = Easing::EaseOutQuad;
    /// Seconds before it starts. Below 0 or not a number counts as 0.
    float delay = 0;
    /// How many times it plays its change; below 0 for ever, 0 as 1. A chain plays a tween that loops for ever once.
    int loops = 1;
    RepeatMode repeatMode = RepeatMode::Restart;
    TweenTime time = TweenTime::Scaled;
    /// For `Tweens::KillById`; 0 is none.
    int id = 0;
    /// For `Tweens::KillByTarget`. The tween ends, without completing, when this is destroyed.
    Ref<Object> target;
    /// After each change; then, once, after the last. In a chain, the last comes each time the chain brings it to its
    /// end.
    Event<> onUpdate;
    Event<> onComplete;

    /// The seconds of one loop.
    float duration() const { return mDuration; }
    TweenState state() const { return mState; }
    bool isActive() const { return mState != TweenState::Completed && mState != TweenState::Killed; }

    /// These do nothing to a tween that has ended. In a chain, they throw.
    void Pause();
    void Play();
    /// Shows its start, if it has read it, and pauses. Its delay is waited again when it plays.
    void Rewind();
    /// With `complete` it first jumps to the end of its last loop (the current one if it loops for ever) and raises
    /// both events.
    void Kill(bool complete = false);

protected:
    explicit Tween(float duration);

    /// Reads the start.
    virtual void OnStart() {}
    /// Shows the state at a fraction of the way. Easings carry it beyond 0 and 1, incremental loops beyond 1.
    virtual void Render(float fraction) = 0;
    /// Called when a loop begins again from its start, before its first `Render`.
    virtual void OnRestart() {}
    /// Lets go of what it changes, once it has ended: a script's function may well hold the tween that holds it.
    virtual void Release() {}

    void Lengthen(double duration);
    /// What is below 0 or not a number counts as 0.
    static double Seconds(float seconds);

private:
    friend class Tweens;
    friend class TweenChain;

    /// How long it plays, its delay included; the loops that never end count once.
    double span() const;
    void RefuseInChain() const;
    void Advance(double seconds);
    /// Shows the state at `elapsed` seconds, its delay included.
    void MoveTo(double elapsed, bool inChain);
    /// Answers whether it worked.
    bool ShowLoop(long long loop, double within);
    /// Reads the start if it has not yet; answers whether that worked.
    bool Start();
    void End(TweenState state);

    double mDuration;
    double mElapsed = 0;
    /// Where it was last shown.
    long long mLoop = 0;
    double mWithin = 0;
    TweenState mState = TweenState::Waiting;
    bool mStarted = false;
    bool mAtEnd = false;
    bool mInChain = false;
    bool mEnded = false;
};

/// A tween of one value, between what reads it and what writes it: the start is read when it starts.
class ValueTween final : public Tween {
public:
    static void Describe(TypeBuilder<ValueTween>& type);

    /// Shows the value at a fraction of the way.
    using Show = std::function<void(float fraction)>;
    /// Reads the start, with the end given to the tween in mind.
    using Begin = std::function<Show(const ValueTween& tween)>;

    ValueTween(Begin begin, float duration) : Tween(duration), mBegin(std::move(begin)) {}

    /// The end is a change to the start, read with it: added to it, a turn after it, or a text after it.
    bool relative = false;

private:
    void OnStart() override;
    void Render(float fraction) override;
    void Release() override;

    Begin mBegin;
    std::shared_ptr<Show> mShow;
};

class TweenChain;

/// Plays every tween, and makes those of values. One of no duration ends with its first step.
class Tweens {
public:
    static void Describe(TypeBuilder<Tweens>& type);

    using Started = std::shared_ptr<ValueTween>;

    static Tweens* instance();

    /// Multiplies the seconds of every tween, unscaled ones included. Below 0 or not a number counts as 0.
    float timeScale = 1;
    /// How many are playing, waiting or paused, each chain counted as one.
    int count() const;

    /// Any kind of value that a tween can blend: `Tweens::To<Vector2>(get, set, end, seconds)`. Give it a target if
    /// the two functions use an object.
    template <class T>
    static Started To(std::function<T()> get, std::function<void(T)> set, T end, float seconds) {
        return Play(std::make_shared<ValueTween>(
            [get = std::move(get), set = std::move(set), end](const ValueTween& tween) -> ValueTween::Show {
                const T start = get();
                const T last = tween.relative ? Offset(start, end) : end;
                return [=](float fraction) { set(fraction == 1 ? last : Between(start, last, fraction)); };
            },
            seconds));
    }
    /// Of the value that `get` and `set` reach on `target`; the tween ends with it.
    template <class T>
    static Started Of(Object& target, std::function<T()> get, std::function<void(T)> set, T end, float seconds) {
        const Started tween = To(std::move(get), std::move(set), std::move(end), seconds);
        tween->target = &target;
        return tween;
    }
    /// An empty chain, which takes its entries until it starts.
    static std::shared_ptr<TweenChain> Chain();
    /// Plays `tween`, which has just been made.
    template <class T>
    static std::shared_ptr<T> Play(std::shared_ptr<T> tween) {
        instance()->mTweens.push_back(tween);
        return tween;
    }

    /// These answer how many they killed; they reach no tween inside a chain but through its chain.
    static int KillById(int id, bool complete = false);
    static int KillByTarget(Ref<Object> target, bool complete = false);
    static int KillAll(bool complete = false);

private:
    friend Tweens& Immortal<Tweens>();

    Tweens();
    void Step();
    static int KillIf(bool complete, const std::function<bool(const Tween&)>& fits);

    /// Only `Step` takes any out.
    std::vector<std::shared_ptr<Tween>> mTweens;
};

}  // namespace Engine::Tweening
