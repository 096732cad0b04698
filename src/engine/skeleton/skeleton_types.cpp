#include "engine/skeleton/skeleton_types.h"

#include "engine/animation/animation_types.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/skeleton/skeleton_space.h"

namespace Engine {

void RegisterSkeletonTypes() {
    using namespace Skeletal;
    RegisterAnimationTypes();
    RegisterTypes<SkeletonData, BoneData, PictureData, Motion, BoneMotion>();
    RegisterTypes<Skeleton, Bone, AnimationState, TrackEntry, SkeletonRenderer, SkeletonAnimation, SkeletonAnimator,
                  SkeletonSpace>();
}

}  // namespace Engine
