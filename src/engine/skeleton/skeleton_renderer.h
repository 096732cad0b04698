#pragma once

#include "engine/animation/animated.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/skeleton.h"

namespace Engine::Skeletal {

/// Draws a skeleton's pictures where its bones are at that moment.
class SkeletonRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<SkeletonRenderer>& type);

    std::shared_ptr<SkeletonData> skeletonData;

    /// Made on first use, and again when the data is another. None without data.
    const std::shared_ptr<Skeleton>& skeleton();

private:
    struct Piece {
        Quad quad;
        const Texture* texture;
    };

    Bounds LocalBounds() override;
    void Draw(Batcher& batcher) override;

    std::shared_ptr<Skeleton> mSkeleton;
    /// Made by `LocalBounds`, which comes before each `Draw`.
    std::vector<Piece> mPieces;
};

/// Moves the skeleton of the skeleton renderer on its object.
class SkeletonDriver : public Animated {
public:
    static void Describe(TypeBuilder<SkeletonDriver>& type);

    /// None without a renderer that has data.
    std::shared_ptr<Skeleton> skeleton();
    /// Moves on by `seconds` and poses, enabled or not.
    virtual void Step(float seconds) = 0;

private:
    void Animate(float seconds) final { Step(seconds); }

    Ref<SkeletonRenderer> mRenderer;
};

/// Plays an animation state.
class SkeletonAnimation final : public SkeletonDriver {
public:
    static void Describe(TypeBuilder<SkeletonAnimation>& type);

    /// What a new state plays on track 0, if the skeleton has it.
    std::string startingAnimation;
    bool loop = true;

    /// None without a skeleton.
    const std::shared_ptr<AnimationState>& state();
    void Step(float seconds) override;

private:
    std::shared_ptr<AnimationState> mState;
};

/// Follows the animator on its object: each layer shows the animation that is named as its state, at the state's time.
/// The animation loops if the state's clip does.
class SkeletonAnimator final : public SkeletonDriver {
public:
    static void Describe(TypeBuilder<SkeletonAnimator>& type);

    void Step(float seconds) override;

private:
    std::vector<std::shared_ptr<Motion>> mShown;
};

}  // namespace Engine::Skeletal
