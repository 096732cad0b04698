/*
 * Plays tweens and effects on one actor and checks the path they take and that stopping takes all
 * of it back. A helper builds the position tweens, which run from the actor to a fixed point on a
 * track they share. The last test drives the sequence with a random mix of controls, while a
 * counting provider keeps the balance of effects handed out and returned; after the final stop
 * that balance must be zero and the actor must stand where it began.
 */
#include <random>

#include <gmock/gmock.h>

#include "engine/animation/particle_system.h"
#include "engine/scene/lifetime.h"
#include "sequencer/adapter.h"
#include "sequencer/events/media_events.h"
#include "sequencer/events/transform_events.h"
#include "sequencer/transform_track.h"
#include "sequencer_fixture.h"

namespace Ravo::Testing {
namespace {

using Engine::Vector3;
using ::testing::IsEmpty;

/// Hands out effects and counts those that are not back yet.
class CountingProvider final : public ISequenceAsset {
public:
    // Loads minus returns, so it is zero when nothing is leaked and negative if something came
    // back twice.
    int out = 0;
    // Never goes down; it proves that a run loaded effects at all, without which a zero balance
    // would mean nothing.
    int loaded = 0;

    std::optional<Engine::Bytes> GetBytes(const std::string&) override { return std::nullopt; }
    Engine::Ref<Engine::GameObject> LoadAnimation(const std::string&) override { return nullptr; }
    Engine::Ref<Engine::GameObject> LoadEffect(const std::string& path) override {
        ++out;
        ++loaded;
        auto effect = Engine::GameObject::New(path);
        effect->AddComponent<Engine::ParticleSystem>();
        return effect;
    }
    std::shared_ptr<Engine::AudioClip> LoadAudioClip(const std::string&) override { return nullptr; }
    void RecycleObject(Engine::Ref<Engine::Object> instance) override {
        // Just game objects are counted, as LoadEffect is the one loader here that raises the
        // count.
        if (instance.As<Engine::GameObject>()) --out;
        Engine::Destroy(instance);
    }
    void RecycleAll() override {}
};

// Adds a tween to the timeline's second track, which the first call creates, so later moves land
// on the same track. Call it before adding tracks of another kind: whatever stands second is taken
// to be the move track.
Engine::Ref<FTweenPositionEvent> AddMove(SequencerWorld& world, FrameRange range, Vector3 to, int easing = 0) {
    auto track = world.timeline->Tracks().size() > 1 ? world.timeline->Tracks()[1] : nullptr;
    if (!track) {
        track = FTrack::Create(Engine::TypeOf<FTweenPositionEvent>());
        track->SetBindingName("SOURCE");
        world.timeline->Add(track);
    }
    auto move = FEvent::Create(Engine::TypeOf<FTweenPositionEvent>(), range).As<FTweenPositionEvent>();
    // The start is relative to the bound actor with no offset set, while the end is a plain point
    // that does not depend on the actor.
    move->PositionFrom.ReferenceType = RELATIVE;
    move->PositionFrom.BindingName = "SOURCE";
    move->PositionFrom.OffsetNormalizeType = FIXED;
    move->PositionTo.ReferenceType = POINT;
    move->PositionTo.Offset = to;
    move->Tween.EasingType = easing;
    track->Add(move);
    return move;
}

// With start and end both at 10, progress would be 0 / 0, which is NaN; the tween has to give its
// end value instead.
TEST(Playback, APositionTweenOfLengthZeroLandsAtItsEnd) {
    SequencerWorld world;
    AddMove(world, {10, 10}, Vector3(4, 0, 0));
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(10);
    const Vector3 position = world.actor->transform()->localPosition();
    EXPECT_FALSE(std::isnan(position.x));
    EXPECT_EQ(position, Vector3(4, 0, 0));
}

TEST(Playback, ABezierMoveBendsThroughItsMiddlePoint) {
    SequencerWorld world;
    auto move = AddMove(world, {0, 30}, Vector3(10, 0, 0), kBezier);
    // Added to the middle of the straight line, (5, 0, 0), which makes the control point (5, 4,
    // 0). At frame 15 of 30 the weights are 0.25, 0.5 and 0.25, so x is 0.5 * 5 + 0.25 * 10 = 5.
    move->MiddleOffset = Vector3(0, 4, 0);
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(15);
    // Half-way along a quadratic curve through (5, 4): half of the control point's height.
    EXPECT_NEAR(world.actor->transform()->localPosition().x, 5, 1e-4);
    EXPECT_NEAR(world.actor->transform()->localPosition().y, 2, 1e-4);
    world.sequence->SetCurrentFrame(30);
    EXPECT_NEAR(world.actor->transform()->localPosition().x, 10, 1e-4);
}

TEST(Playback, TransformTracksPutTheirActorBackWhenStopped) {
    SequencerWorld world;
    // Not the default position, so that putting the actor back cannot be mistaken for resetting it
    // to zero.
    world.actor->transform()->SetLocalPosition(Vector3(1, 2, 3));
    AddMove(world, {0, 20}, Vector3(9, 9, 9));
    auto scale = FTrack::Create(Engine::TypeOf<FTweenScaleEvent>());
    scale->SetBindingName("SOURCE");
    world.timeline->Add(scale);
    scale->Add(FEvent::Create(Engine::TypeOf<FTweenScaleEvent>(), {0, 20}));
    world.sequence->Play(0);
    world.Run(0.3s);
    // Without a real move before the stop, the checks below would pass for nothing.
    ASSERT_NE(world.actor->transform()->localPosition(), Vector3(1, 2, 3));
    world.sequence->Stop();
    EXPECT_EQ(world.actor->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(world.actor->transform()->localScale(), Vector3(1));
    EXPECT_TRUE(world.sequence->Snapshots().empty());
}

TEST(Playback, ARandomRunOfPlayPauseScrubReverseAndStopLeavesNothingBehind) {
    SequencerWorld world;
    auto provider = std::make_shared<CountingProvider>();
    FSequenceAdapter::Construct(provider);
    world.actor->transform()->SetLocalPosition(Vector3(1, 0, 0));
    AddMove(world, {0, 40}, Vector3(5, 5, 0), kBezier);
    AddMove(world, {60, 90}, Vector3(-5, 0, 2));
    auto effects = FTrack::Create(Engine::TypeOf<FPlayParticleEvent>());
    effects->SetBindingName("SOURCE");
    world.timeline->Add(effects);
    for (const FrameRange range : {FrameRange{5, 25}, FrameRange{50, 80}}) {
        auto effect = FEvent::Create(Engine::TypeOf<FPlayParticleEvent>(), range).As<FPlayParticleEvent>();
        effect->PrefabPath = "spark";
        effects->Add(effect);
    }
    world.sequence->SetLength(100);

    // The seed is fixed and the standard defines this generator's output, so a failing run can be
    // repeated step by step.
    std::mt19937 random(20261229);
    for (int step = 0; step < 300; ++step) {
        switch (random() % 6) {
            case 0: world.sequence->Play(); break;
            case 1: world.sequence->Pause(); break;
            // Reaches up to frame 109, past the length of 100, so that jumps beyond the end are
            // covered too.
            case 2: world.sequence->SetCurrentFrame(static_cast<int>(random() % 110)); break;
            case 3: world.sequence->SetSpeed(-world.sequence->Speed()); break;
            case 4: world.sequence->Stop(); break;
            default: world.Step(static_cast<int>(random() % 20)); break;
        }
    }
    world.sequence->Stop();
    // The provider uses Destroy, which takes effect at the end of a frame; without this step the
    // returned effects could still count as children of the actor.
    world.Step();

    EXPECT_GT(provider->loaded, 0);
    EXPECT_EQ(provider->out, 0);
    EXPECT_EQ(world.actor->transform()->localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(world.actor->transform()->childCount(), 0);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

}  // namespace
}  // namespace Ravo::Testing
