/*
 * Makes the tweening types known to the engine in one call, which registers the animation and
 * audio types first and then passes the tween, player and target types to RegisterTypes in three
 * groups.
 */
#include "engine/tween/tween_types.h"

#include "engine/animation/animation_types.h"
#include "engine/audio/audio_types.h"
#include "engine/tween/target_tweens.h"
#include "engine/tween/tween_chain.h"
#include "engine/tween/tween_player.h"

namespace Engine {

void RegisterTweenTypes() {
    using namespace Tweening;
    RegisterAnimationTypes();
    RegisterAudioTypes();
    RegisterTypes<Tween, ValueTween, TweenChain, Tweens, RepeatMode, TweenTime, TweenState>();
    RegisterTypes<TweenPlayerBase, TweenPlayer, TweenedProperty, AutoPlay, DisableAction>();
    RegisterTypes<RotationMode, TransformTweens, GraphicTweens, AudioTweens, CameraTweens>();
}

}  // namespace Engine
