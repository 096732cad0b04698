/*
 * Runs one tween for a component, from settings stored with it. Enabling, starting, disabling and
 * destroying the component lead to the same `Play`, `Pause`, `Rewind` and `Kill` that others may
 * call. `Play` has `MakeTween` build the tween, which in `TweenPlayer` picks the kind by
 * `property`, and then copies the shared settings into it. Settings changed later count only for
 * the next tween made.
 */
#include "engine/tween/tween_player.h"

#include "engine/core/guard.h"
#include "engine/tween/target_tweens.h"

namespace Engine::Tweening {
namespace {

// Turns a component that was not found into an exception, which reaches the caller of `Play`;
// `what` names the lacking part in its message.
template <class T>
T& Needed(Ref<T> found, std::string_view what) {
    if (!found) throw Exception(Format("A tween player has no {0} to change", what));
    return *found;
}

}  // namespace

void Describe(TypeBuilder<AutoPlay>& type) {
    using enum AutoPlay;
    type.Value("Never", Never).Value("OnStart", OnStart).Value("OnEnable", OnEnable);
}

void Describe(TypeBuilder<DisableAction>& type) {
    using enum DisableAction;
    type.Value("Keep", Keep).Value("Pause", Pause).Value("Rewind", Rewind).Value("Kill", Kill);
}

void Describe(TypeBuilder<TweenedProperty>& type) {
    using enum TweenedProperty;
    type.Value("Move", Move)
        .Value("LocalMove", LocalMove)
        .Value("Rotate", Rotate)
        .Value("Scale", Scale)
        .Value("AnchoredMove", AnchoredMove)
        .Value("SizeDelta", SizeDelta)
        .Value("Fade", Fade)
        .Value("Tint", Tint)
        .Value("Volume", Volume);
}

void TweenPlayerBase::Describe(TypeBuilder<TweenPlayerBase>& type) {
    using T = TweenPlayerBase;
    type.Base<Behaviour>()
        .Field("duration", &T::duration, Stored)
        .Field("delay", &T::delay, Stored)
        .Field("ease", &T::ease, Stored)
        .Field("loops", &T::loops, Stored)
        .Field("repeatMode", &T::repeatMode, Stored)
        .Field("time", &T::time, Stored)
        .Field("autoPlay", &T::autoPlay, Stored)
        .Field("onDisable", &T::onDisable, Stored)
        .Field("onComplete", &T::onComplete)
        .Property("tween", &T::tween)
        .Method("Play", &T::Play)
        .Method("Pause", &T::Pause)
        .Method("Rewind", &T::Rewind)
        .Method("Kill", &T::Kill, Defaults(false));
}

void TweenPlayerBase::Play() {
    // A tween that is already playing or waiting is left as it is, since `Tween::Play` acts only
    // on a paused one. So repeated calls never start a second tween.
    if (mTween && mTween->isActive()) return mTween->Play();
    // Forgets the ended tween first, so that `tween()` gives none if `MakeTween` throws.
    Kill();
    mTween = MakeTween();
    // These may follow the making, because a tween reads its start and its settings only when it
    // is moved.
    mTween->ease = ease;
    mTween->delay = delay;
    mTween->loops = loops;
    mTween->repeatMode = repeatMode;
    mTween->time = time;
    // Passes the completion on to the player's own event. A tween clears its events when it ends,
    // while the handlers added to the player stay for the tweens that follow.
    mTween->onComplete.Add(this, [this] { RaiseGuarded(onComplete); });
}

void TweenPlayerBase::Pause() {
    if (mTween) mTween->Pause();
}

void TweenPlayerBase::Rewind() {
    if (mTween) mTween->Rewind();
}

void TweenPlayerBase::Kill(bool complete) {
    // `mTween` is emptied before the kill, because completing may call a handler that plays again.
    // That call then makes a new tween, which stays in `mTween` instead of being overwritten.
    if (mTween) std::exchange(mTween, nullptr)->Kill(complete);
}

// With the default settings, a move of 1 second that is disabled halfway leaves the object there.
// Enabling it again makes a new tween, which reads that place as its start and takes a full second
// to the end.
void TweenPlayerBase::OnEnable() {
    if (autoPlay == AutoPlay::OnEnable) Play();
}

void TweenPlayerBase::Start() {
    if (autoPlay == AutoPlay::OnStart) Play();
}

// `Keep` lets the tween run on while the component is disabled, as `Tweens` moves it and not the
// player. `Kill` does not complete, so the value stays where it was last shown.
void TweenPlayerBase::OnDisable() {
    switch (onDisable) {
        case DisableAction::Keep: return;
        case DisableAction::Pause: return Pause();
        case DisableAction::Rewind: return Rewind();
        case DisableAction::Kill: return Kill();
    }
}

// Needed whatever `onDisable` says: after `Keep` or `Pause` the tween is still active, and its
// completion handler holds `this`. Ending the tween clears that handler.
void TweenPlayerBase::OnDestroy() {
    Kill();
}

void TweenPlayer::Describe(TypeBuilder<TweenPlayer>& type) {
    using T = TweenPlayer;
    type.Field("property", &T::property, Stored)
        .Field("endVector", &T::endVector, Stored)
        .Field("endNumber", &T::endNumber, Stored)
        .Field("endColor", &T::endColor, Stored)
        .Field("relative", &T::relative, Stored);
}

// The inner function picks the tween, so that `relative` is set in one place for all kinds.
Tweens::Started TweenPlayer::MakeTween() {
    const auto made = [&]() -> Tweens::Started {
        const Vector2 flat(endVector);
        switch (property) {
            case TweenedProperty::Move: return TransformTweens::Move(*transform(), endVector, duration);
            case TweenedProperty::LocalMove: return TransformTweens::LocalMove(*transform(), endVector, duration);
            // Takes the default mode, the shorter way: from 0 to 270 degrees about one axis it
            // turns 90 degrees the other way.
            case TweenedProperty::Rotate: return TransformTweens::Rotate(*transform(), endVector, duration);
            case TweenedProperty::Scale: return TransformTweens::Scale(*transform(), endVector, duration);
            case TweenedProperty::AnchoredMove:
                return GraphicTweens::AnchoredMove(Needed(GetComponent<RectTransform>(), "rect transform"), flat,
                                                   duration);
            case TweenedProperty::SizeDelta:
                return GraphicTweens::SizeDelta(Needed(GetComponent<RectTransform>(), "rect transform"), flat,
                                                duration);
            case TweenedProperty::Fade:
                // The flag asks for a component that can fade; the tint below passes false, to
                // find one with a colour.
                return GraphicTweens::Fade(Needed(GraphicTweens::FindBeside(*this, true), "graphic"), endNumber,
                                           duration);
            case TweenedProperty::Tint:
                return GraphicTweens::Tint(Needed(GraphicTweens::FindBeside(*this, false), "graphic"), endColor,
                                           duration);
            case TweenedProperty::Volume:
                return AudioTweens::Volume(Needed(GetComponent<AudioSource>(), "audio source"), endNumber, duration);
        }
        // Reached when `property` holds a number that is none of the named values.
        throw Exception("A tween player changes no such property");
    };
    const Tweens::Started tween = made();
    // Still in time, as the flag is read together with the start. With it, an `endNumber` of 0.25
    // takes a volume of 0.5 to 0.75; without it, to 0.25.
    tween->relative = relative;
    return tween;
}

}  // namespace Engine::Tweening
