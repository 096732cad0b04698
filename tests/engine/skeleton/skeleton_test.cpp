/*
 * Drives a two-bone skeleton by animation tracks, by hand and by an Animator, and checks where its
 * hand ends up. The fixture builds the doll at (50, 50) from JSON, with the hand 30 to the right
 * of the arm. Some tests look at rendered pixels, the others at positions in skeleton space.
 */
#include "device/offscreen_world.h"
#include "engine/animation/animator.h"
#include "engine/scene/instantiate.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/skeleton/skeleton_space.h"
#include "engine/skeleton/skeleton_types.h"

using namespace Engine;
using namespace Engine::Skeletal;
using testing::Optional;

namespace {

struct SkeletonTest : testing::Test {
    SkeletonTest() {
        // Must precede the template, which names a skeleton type.
        RegisterSkeletonTypes();
        // One pixel per unit and a centred pivot, so bone positions can be read directly as
        // pixels.
        const auto sprite = Sprite::Create(std::make_shared<Texture>(8, 8), {}, Vector2(0.5f), 1);
        doll = Instantiate(world.ReadTemplate(R"({"transform": {"localPosition": [50, 50, 0]}, "components": [
            {"$type": "Engine.Skeletal.SkeletonRenderer", "skeletonData": {
                "bones": [{"name": "arm"}, {"name": "hand", "parent": "arm", "position": [30, 0]}],
                "pictures": [{"bone": "hand", "sprite": "glove", "color": "red"}],
                "animations": [{"name": "raise", "bones": [{"bone": "arm", "rotation": [[0, 0], [1, 90]]}]},
                               {"name": "reach", "bones": [{"bone": "hand", "position": [[0, 40, 0]]}]}]}}]})",
                                              [=](auto, auto&) { return sprite; }));
        skeleton = doll->GetComponent<SkeletonRenderer>()->skeleton();
    }

    // Relative to the skeleton, without the doll's position or the mirroring by `scaleX`.
    Vector2 Hand() const { return skeleton->FindBone("hand")->GetSkeletonSpacePosition(); }

    OffscreenWorld world;
    Ref<GameObject> doll;
    std::shared_ptr<Skeleton> skeleton;
};

TEST_F(SkeletonTest, DrawsPicturesWhereTheTracksPutTheirBones) {
    world.AddPixelCamera();
    skeleton->scaleX = -1;
    // Mirrored, the hand shows at 50 - 30 = 20.
    EXPECT_THAT(world.Snap().At(20, 50), IsRgb(255, 0, 0));

    const auto state = doll->AddComponent<SkeletonAnimation>()->state();
    state->SetAnimation(0, "raise", false);
    state->SetAnimation(1, "reach", true);
    world.Run(1.5s);
    // Track 0 does not loop and holds its final 90 degrees after 1 s. Track 1 sets the hand's
    // distance to 40, so it points straight up to 50 + 40.
    EXPECT_THAT(world.Snap().At(50, 90), IsRgb(255, 0, 0));

    state->ClearTracks();
    world.Step();
    // Without tracks the bones go back to their setup pose.
    EXPECT_THAT(Hand(), IsNear(Vector2(30, 0)));
    EXPECT_THROW(state->SetAnimation(0, "dance", false), Exception);
    EXPECT_THROW(state->SetAnimation(-1, "raise", false), Exception);
}

TEST_F(SkeletonTest, PinsABoneBelowATurnedParent) {
    skeleton->FindBone("arm")->rotation = 90;
    // The new position is converted through the arm's turn, so the arm has to be up to date first.
    // Turned back by 90 degrees, (5, 7) becomes (7, -5) locally; the second update applies it.
    skeleton->UpdateWorldTransform();
    skeleton->FindBone("hand")->SetPositionSkeletonSpace({5, 7});
    skeleton->UpdateWorldTransform();
    EXPECT_THAT(Hand(), IsNear(Vector2(5, 7)));
}

TEST_F(SkeletonTest, FindsWhereABoneShowsAndWhatLiesUnderAWorldPoint) {
    const auto renderer = doll->GetComponent<SkeletonRenderer>();
    skeleton->scaleX = -1;
    EXPECT_THAT(SkeletonSpace::BoneWorldPosition(renderer, "hand"), Optional(IsNear(Vector3(20, 50, 0))));
    // The way back undoes the mirroring too, giving the unmirrored 30.
    EXPECT_THAT(SkeletonSpace::WorldToSkeleton(renderer, {20, 50, 0}), Optional(IsNear(Vector2(30, 0))));
    EXPECT_EQ(SkeletonSpace::BoneWorldPosition(renderer, "foot"), std::nullopt);
    EXPECT_EQ(SkeletonSpace::BoneWorldPosition(nullptr, "hand"), std::nullopt);
    // A skeleton squashed to no height cannot be inverted, so there is no answer.
    skeleton->scaleY = 0;
    EXPECT_EQ(SkeletonSpace::WorldToSkeleton(renderer, {20, 50, 0}), std::nullopt);
}

TEST_F(SkeletonTest, FollowsAnAnimator) {
    const auto animator = doll->AddComponent<Animator>();
    animator->runtimeAnimatorController = std::make_shared<AnimatorController>();
    // The states carry the names of the skeleton's animations, and the first one starts by itself.
    animator->runtimeAnimatorController->SetLayers({{.states = {{"raise"}, {"reach"}}}});
    doll->AddComponent<SkeletonAnimator>();
    world.Run(1.1s);
    EXPECT_THAT(Hand(), IsNear(Vector2(0, 30)));
    animator->Play("reach");
    world.Step();
    // The arm is back at 0 degrees, although "reach" has no key for it; a leftover turn would give
    // (0, 40).
    EXPECT_THAT(Hand(), IsNear(Vector2(40, 0)));
}

}  // namespace
