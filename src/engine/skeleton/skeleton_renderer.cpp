#include "engine/skeleton/skeleton_renderer.h"

#include "engine/animation/animator.h"

namespace Engine::Skeletal {

void SkeletonRenderer::Describe(TypeBuilder<SkeletonRenderer>& type) {
    type.Base<Renderer>()
        .Field("skeletonData", &SkeletonRenderer::skeletonData, Stored)
        .Property("skeleton", &SkeletonRenderer::skeleton);
}

const std::shared_ptr<Skeleton>& SkeletonRenderer::skeleton() {
    const Ref<SkeletonData> data = skeletonData;
    if (!data) return mSkeleton = nullptr;
    if (!mSkeleton || mSkeleton->data != skeletonData) mSkeleton = std::make_shared<Skeleton>(*data);
    return mSkeleton;
}

Bounds SkeletonRenderer::LocalBounds() {
    mPieces.clear();
    Bounds all;
    if (!skeleton()) return all;
    mSkeleton->UpdateWorldTransform();
    const Vector3 scale(mSkeleton->scaleX, mSkeleton->scaleY, 1);
    for (const PictureData& picture : skeletonData->pictures) {
        if (!picture.sprite) continue;
        const std::shared_ptr<Bone> bone = mSkeleton->FindBone(picture.bone);
        const Matrix4x4 toSkeleton = bone ? bone->toSkeletonSpace() * picture.ToMatrix() : picture.ToMatrix();
        Quad quad = MakeQuad(picture.sprite->localRect(), picture.sprite->uv(), Color32::From(picture.color));
        for (Vertex& corner : quad) {
            corner.position = MultiplyPoint(toSkeleton, corner.position) * scale;
            all.Encapsulate(corner.position);
        }
        mPieces.push_back({quad, picture.sprite->texture.get()});
    }
    return all;
}

void SkeletonRenderer::Draw(Batcher& batcher) {
    DrawItem item = NewItem();
    item.indices = kQuadIndices;
    for (const Piece& piece : mPieces) {
        item.vertices = piece.quad;
        item.texture = piece.texture;
        batcher.Add(item);
    }
}

void SkeletonDriver::Describe(TypeBuilder<SkeletonDriver>& type) {
    type.Property("skeleton", &SkeletonDriver::skeleton).Method("Step", &SkeletonDriver::Step);
}

std::shared_ptr<Skeleton> SkeletonDriver::skeleton() {
    if (!mRenderer) mRenderer = GetComponent<SkeletonRenderer>();
    return mRenderer ? mRenderer->skeleton() : nullptr;
}

void SkeletonAnimation::Describe(TypeBuilder<SkeletonAnimation>& type) {
    type.Base<SkeletonDriver>()
        .Field("startingAnimation", &SkeletonAnimation::startingAnimation, Stored)
        .Field("loop", &SkeletonAnimation::loop, Stored)
        .Property("state", &SkeletonAnimation::state);
}

const std::shared_ptr<AnimationState>& SkeletonAnimation::state() {
    const std::shared_ptr<Skeleton> current = skeleton();
    if (!current) return mState = nullptr;
    if (!mState || mState->skeleton != current) {
        mState = std::make_shared<AnimationState>(current);
        if (current->data->FindAnimation(startingAnimation)) mState->SetAnimation(0, startingAnimation, loop);
    }
    return mState;
}

void SkeletonAnimation::Step(float seconds) {
    if (!state()) return;
    mState->Update(seconds);
    mState->skeleton->UpdateWorldTransform();
}

void SkeletonAnimator::Describe(TypeBuilder<SkeletonAnimator>& type) {
    type.Base<SkeletonDriver>();
}

void SkeletonAnimator::Step(float) {
    const std::shared_ptr<Skeleton> bones = skeleton();
    const Ref<Animator> animator = GetComponent<Animator>();
    if (!bones || !animator) return;
    for (const auto& motion : mShown) bones->Undo(*motion);
    mShown.clear();
    for (int layer = 0; layer < animator->layerCount(); ++layer) {
        const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(layer);
        const std::shared_ptr<Motion> motion = bones->data->FindAnimation(state.name);
        if (!motion || (layer > 0 && animator->GetLayerWeight(layer) == 0)) continue;
        bones->Apply(*motion, WrapTime(state.time, motion->duration(), state.loop));
        mShown.push_back(motion);
    }
    bones->UpdateWorldTransform();
}

}  // namespace Engine::Skeletal
