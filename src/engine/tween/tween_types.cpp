#include "engine/tween/tween_types.h"

#include "engine/animation/animation_types.h"
#include "engine/tween/tween.h"

namespace Engine {

void RegisterTweenTypes() {
    RegisterAnimationTypes();
    RegisterTypes<Tweening::Tween, Tweening::Tweens>();
}

}  // namespace Engine
