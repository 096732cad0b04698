#pragma once

#include <functional>
#include <memory>

#include "engine/animation/easing.h"
#include "engine/core/event.h"
#include "engine/scene/transform.h"

namespace Engine::Tweening {

/// One change over scaled time. It runs from the tween stage of the frame in which it is made, whether or not anybody
/// holds it, and reads its start value when its delay is over. A failure of its setter is logged and kills it.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    static void Describe(TypeBuilder<Tween>& type);

    /// Shows the state at a fraction of the way, which some easings carry beyond 0 and 1.
    using Show = std::function<void(float fraction)>;

    /// `begin` reads the start value. Prefer the functions of `Tweens`.
    Tween(std::function<Show()> begin, float duration) : mBegin(std::move(begin)), mDuration(duration) {}

    Easing ease = Easing::EaseOutQuad;
    float delay = 0;
    /// For `Tweens::KillById`; 0 is none.
    int id = 0;
    /// For `Tweens::KillByTarget`. The tween ends, without completing, when this is destroyed.
    Ref<Object> target;
    /// After each change; then, once, after the last.
    Event<> onUpdate;
    Event<> onComplete;

    bool isActive() const { return mIsActive; }
    /// With `complete` it first jumps to its end and raises both events.
    void Kill(bool complete = false);

private:
    friend class Tweens;

    void Advance(float seconds);
    void ShowAt(float fraction, bool isLast);

    std::function<Show()> mBegin;
    std::shared_ptr<Show> mShow;
    float mDuration;
    double mElapsed = 0;
    bool mIsActive = true;
};

/// Starts and kills tweens. Those of an object have it as their target. One of no duration ends with its first step.
class Tweens {
public:
    static void Describe(TypeBuilder<Tweens>& type);

    using Started = std::shared_ptr<Tween>;

    /// Any value that can be scaled and added: `Tweens::To<Vector2>(get, set, end, seconds)`. Give it a target if the
    /// two functions use an object.
    template <class T>
    static Started To(std::function<T()> get, std::function<void(T)> set, T end, float seconds) {
        return Start(nullptr, seconds, [=] {
            return
                [=, start = get()](float fraction) { set(fraction == 1 ? end : LerpUnclamped(start, end, fraction)); };
        });
    }

    static Started Move(Transform& transform, Vector3 end, float seconds);
    static Started LocalMove(Transform& transform, Vector3 end, float seconds);
    static Started Scale(Transform& transform, Vector3 end, float seconds);
    /// From where it is through world points, on a Catmull-Rom curve and at an even pace but for the easing.
    /// `resolution` is how many pieces each stretch is measured in. It does not turn the object.
    static Started Path(Transform& transform, std::vector<Vector3> points, float seconds, int resolution = 10);
    /// The described member "alpha", or else the alpha of "color". Throws for an object that has neither.
    static Started Fade(Object& object, float alpha, float seconds);

    /// These answer how many they killed.
    static int KillById(int id, bool complete = false);
    static int KillByTarget(Ref<Object> target, bool complete = false);
    static int KillAll(bool complete = false);

private:
    struct Running;

    static Started Start(Ref<Object> target, float seconds, std::function<Tween::Show()> begin);
    static int KillIf(bool complete, const std::function<bool(const Tween&)>& fits);
};

}  // namespace Engine::Tweening
