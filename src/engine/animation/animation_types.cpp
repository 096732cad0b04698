/*
 * Makes the animation, recorder, rigidbody and collider types known by handing them to
 * `RegisterTypes`, group by group, once `RegisterRenderTypes` has run. What can be registered is
 * spelled out in these lists, so a new type has to be added to one of them as well as given its
 * `Describe`.
 */
#include "engine/animation/animation_types.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/animation/collider.h"
#include "engine/animation/particle_system.h"
#include "engine/animation/rigidbody.h"
#include "engine/render/render_types.h"

namespace Engine {

void RegisterAnimationTypes() {
    RegisterRenderTypes();
    RegisterTypes<Easing, ClipChannel, AnimationClip, Animation, AnimationState, ParticleSystem,
                  ParticleSystemRenderer>();
    RegisterTypes<Animator, AnimatorController, AnimatorLayer, AnimatorState, AnimatorStateInfo, AnimatorCullingMode,
                  AnimatorRecorderMode>();
    RegisterTypes<Rigidbody, ForceMode, CharacterController, CollisionFlags>();
    RegisterTypes<BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, BoxCollider2D, CircleCollider2D,
                  CapsuleCollider2D, CapsuleDirection2D, PolygonCollider2D, EdgeCollider2D>();
}

}  // namespace Engine
