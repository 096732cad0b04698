/*
 * Checks the animator and the clip player by the values they write into transforms and sprites.
 * The fixture builds an actor whose clips move its Arm along x, with keys of a time followed by
 * the values. Tests advance either the whole world, in steps of 0.02 s, or the animator alone
 * through Step, where a step of 0 shows the current pose without moving time.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_types.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "support/matchers.h"
#include "support/test_world.h"

using namespace Engine;

namespace {

// In Idle the arm's x equals the clip's time, from 0 to 1 in one looping second. In Cast it is 10
// + 5t over two seconds. The Leg channel names a child that doesn't exist and must not disturb the
// others.
struct AnimatorTest : testing::Test {
    AnimatorTest() {
        // The template below names these types, so they have to be registered before it is read.
        RegisterAnimationTypes();
        actor = Instantiate(world.ReadTemplate(R"({"children": [{"name": "Arm"}], "components": [
            {"$type": "Engine.Animator", "runtimeAnimatorController": {"layers": [
                {"name": "Base", "states": [
                    {"name": "Idle", "fadeTime": 1, "clip": {"isLooping": true, "channels": [
                        {"path": "Arm", "member": "localPosition", "keys": [[0, 0], [1, 1]]},
                        {"path": "Leg", "member": "localPosition", "keys": [[0, 0]]}]}},
                    {"name": "Cast", "next": "Idle", "trigger": "SKILL", "clip": {"channels": [
                        {"path": "Arm", "member": "localPosition", "keys": [[0, 10], [2, 20]]}]}}]},
                {"name": "Over", "weight": 0, "states": [{"name": "Grow", "clip": {"channels": [
                    {"path": "Arm", "member": "localScale", "keys": [[0, 3, 3, 3]]}]}}]}]}}]})"));
        animator = actor->GetComponent<Animator>();
        arm = actor->transform()->Find("Arm");
    }

    float Reach() const { return arm->localPosition().x; }

    TestWorld world;
    Ref<GameObject> actor;
    Ref<Animator> animator;
    Ref<Transform> arm;
};

// After 1.2 s the loop stands at 0.2. The disabled half second adds nothing, and 0.1 s at speed 2
// brings it to 0.4. Reactivating the object starts the clip again but keeps the speed, so one step
// of 0.02 s gives 0.04.
TEST_F(AnimatorTest, LoopsPausesWhileDisabledAndRestartsWithItsObject) {
    world.Run(1.2s);
    EXPECT_NEAR(Reach(), 0.2, 1e-3);
    animator->SetEnabled(false);
    world.Run(0.5s);
    animator->SetEnabled(true);
    animator->speed = 2;
    world.Run(0.1s);
    EXPECT_NEAR(Reach(), 0.4, 1e-3);
    actor->SetActive(false);
    actor->SetActive(true);
    world.Step();
    EXPECT_NEAR(Reach(), 0.04, 1e-3);
}

TEST_F(AnimatorTest, FadesIntoTheStateThatFollows) {
    // The last argument is a fraction of the clip: half of two seconds is 1 s, where x is 15.
    animator->Play(Animator::StringToHash("Cast"), 0, 0.5f);
    animator->Step(0);
    EXPECT_EQ(Reach(), 15);
    animator->Step(1.25f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Idle");
    // One second finishes Cast at 20, and 0.25 s is left for Idle. With Idle's fade of 1 s that is
    // a weight of 0.25 on its value of 0.25, and 0.75 on the 20.
    EXPECT_FLOAT_EQ(Reach(), 20 * 0.75f + 0.25f * 0.25f);
    animator->SetTrigger("SKILL");
    animator->Step(0);
    EXPECT_EQ(Reach(), 10);
    // The well-known CRC-32 check value, which pins down the hash.
    EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int>(0xCBF43926));
}

TEST_F(AnimatorTest, ALayerShowsByItsWeightAndLeavesNoTrace) {
    animator->SetLayerWeight(animator->GetLayerIndex("Over"), 0.5f);
    world.Step(5);
    // Half of the way from 1 to 3. Five steps must not add up, so the blend has to start from the
    // original scale and not from the last result.
    EXPECT_EQ(arm->localScale(), Vector3(2));
    animator->SetLayerWeight(1, 0);
    world.Step();
    EXPECT_EQ(arm->localScale(), Vector3(1));
}

// The recording holds Idle from 0 to 0.5 s and Cast from there to 1.5 s, where x goes from 10 to
// 15. At 1.0 it is therefore 12.5, while the times 9 and -1 are held to the ends, 15 and 0. The
// steps of 0 put both poses at 0.5 s, which makes the change a cut.
TEST_F(AnimatorTest, PlaysARecordingBackAtAnyTime) {
    animator->StartRecording();
    animator->Step(0);
    animator->Step(0.5f);
    animator->Play("Cast");
    animator->Step(0);
    animator->Step(1);
    animator->StopRecording();
    EXPECT_EQ(animator->recorderStopTime(), 1.5f);

    animator->StartPlayback();
    for (const auto& [time, reach] : {std::pair{1.0, 12.5}, {0.25, 0.25}, {9, 15}, {-1, 0}}) {
        animator->playbackTime = static_cast<float>(time);
        world.Step();
        EXPECT_NEAR(Reach(), reach, 1e-4) << time;
    }
}

TEST_F(AnimatorTest, TheClipPlayerKeysAnyDescribedMemberAndStopsAtTheEnd) {
    const auto flash = Instantiate(world.ReadTemplate(R"({"components": [{"$type": "Engine.SpriteRenderer"},
        {"$type": "Engine.Animation", "clip": {"channels": [
            {"component": "Engine.SpriteRenderer", "member": "color", "keys": [[0, 1, 1, 1, 1], [1, 1, 0, 0, 0]]},
            {"component": "Engine.Renderer", "member": "enabled", "keys": [[0, 1], [1, 0]]}]}}]})"));
    const auto sprite = flash->GetComponent<SpriteRenderer>();
    // At 0.8 s the alpha is down to 0.2 but the renderer is still on: a switch isn't rounded at
    // the halfway point and goes off with the last key.
    world.Run(0.8s);
    EXPECT_NEAR(sprite->color.a, 0.2, 1e-3);
    EXPECT_TRUE(sprite->enabled());
    world.Run(0.3s);
    EXPECT_FALSE(sprite->enabled());
    EXPECT_FALSE(flash->GetComponent<Animation>()->isPlaying());
}

TEST_F(AnimatorTest, AClipsStateStartsWindsAndStopsTheClipPlayer) {
    const auto flash = Instantiate(world.ReadTemplate(R"({"components": [{"$type": "Engine.SpriteRenderer"},
        {"$type": "Engine.Animation", "playAutomatically": false, "clip": {"channels": [
            {"component": "Engine.SpriteRenderer", "member": "color", "keys": [[0, 1, 1, 1, 1], [1, 1, 0, 0, 0]]}]}}]})"));
    const auto player = flash->GetComponent<Animation>();
    const auto sprite = flash->GetComponent<SpriteRenderer>();
    EXPECT_EQ(player->GetState("Missing"), nullptr);
    const std::shared_ptr<AnimationState> state = player->GetState();
    EXPECT_FALSE(state->enabled());
    EXPECT_EQ(state->length(), 1);

    state->SetEnabled(true);
    EXPECT_TRUE(player->isPlaying());
    state->SetTime(0.5f);
    world.Step();
    // One step on from 0.5 is 0.52, also as a fraction since the clip lasts 1 s, and leaves an
    // alpha of 0.48.
    EXPECT_NEAR(state->normalizedTime(), 0.52, 1e-4);
    EXPECT_NEAR(sprite->color.a, 0.48, 1e-4);
    state->SetSpeed(-1);
    EXPECT_EQ(player->speed, -1);
    state->SetEnabled(false);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(state->time(), 0);
    Destroy(flash);
    world.Step();
    // The shared state outlives its player, and using it then must throw.
    EXPECT_THROW(state->enabled(), Exception);
}

}  // namespace
