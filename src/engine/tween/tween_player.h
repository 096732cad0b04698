#pragma once

#include "engine/scene/behaviour.h"
#include "engine/tween/tween.h"

namespace Engine::Tweening {

/// When a tween player starts its tween by itself.
enum class AutoPlay {
    Never,
    /// Once, when it first starts.
    OnStart,
    /// Each time it is enabled: it goes on with a tween that it paused, and plays a new one after one that ended.
    OnEnable,
};
void Describe(TypeBuilder<AutoPlay>& type);

/// What a tween player does with its tween when it is disabled.
enum class DisableAction { Keep, Pause, Rewind, Kill };
void Describe(TypeBuilder<DisableAction>& type);

/// What the tween of a player changes.
enum class TweenedProperty { Move, LocalMove, Rotate, Scale, AnchoredMove, SizeDelta, Fade, Tint, Volume };
void Describe(TypeBuilder<TweenedProperty>& type);

/// A component that plays a tween made from the settings it stores. It kills the tween when it is destroyed.
class TweenPlayerBase : public Behaviour {
public:
    using DescribedBase = TweenPlayerBase;
    static void Describe(TypeBuilder<TweenPlayerBase>& type);

    float duration = 1;
    float delay = 0;
    Easing ease = Easing::EaseOutQuad;
    int loops = 1;
    RepeatMode repeatMode = RepeatMode::Restart;
    TweenTime time = TweenTime::Scaled;
    AutoPlay autoPlay = AutoPlay::OnEnable;
    DisableAction onDisable = DisableAction::Kill;
    /// Each time its tween completes.
    Event<> onComplete;

    /// The one it plays or played last, or none.
    const Tweens::Started& tween() const { return mTween; }
    /// Goes on with its tween, or plays a new one when that has ended. Throws when its object lacks what it changes.
    void Play();
    void Pause();
    /// Shows the start of its tween, paused.
    void Rewind();
    void Kill(bool complete = false);

protected:
    TweenPlayerBase() = default;

    /// A new tween of what it changes, whose settings it then sets.
    virtual Tweens::Started MakeTween() = 0;

private:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    Tweens::Started mTween;
};

class TweenPlayer final : public TweenPlayerBase {
public:
    static void Describe(TypeBuilder<TweenPlayer>& type);

    TweenedProperty property = TweenedProperty::Move;
    /// The end of a move, turn (Euler angles), scale, or of the anchored position or size (x and y) of its rect
    /// transform.
    Vector3 endVector;
    /// The end of a fade or of the volume of its audio source.
    float endNumber = 1;
    /// The end of a tint.
    Color endColor{1, 1, 1, 1};
    /// The ends are changes to the starts.
    bool relative = false;

private:
    Tweens::Started MakeTween() override;
};

}  // namespace Engine::Tweening
