/*
 * Runs sound and particle events through a whole sequence and checks what they fetch, how they
 * play and what they give back. The fixture installs a fake asset store in the adapter's static
 * state; events ask that store for clips and effects, and the tests compare its log of requests
 * and returns. A sound is asked for when the sequence starts, an effect at each trigger, so the
 * log fills at different moments. The clock moves by jumps to chosen frames, not by waiting.
 */
#include <gmock/gmock.h>

#include "engine/animation/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_types.h"
#include "engine/content/audio_clip.h"
#include "engine/scene/game_object.h"
#include "sequencer/events/media_events.h"
#include "sequencer_fixture.h"

namespace Ravo::Testing {
namespace {

using ::testing::ElementsAre;

/// Hands out a sound and effects, and says what it was asked for and given back.
class Store final : public ISequenceAsset {
public:
    explicit Store(TestWorld& world) : world(world) {}

    std::optional<Engine::Bytes> GetBytes(const std::string&) override { return std::nullopt; }
    Engine::Ref<Engine::GameObject> LoadAnimation(const std::string&) override { return nullptr; }
    Engine::Ref<Engine::GameObject> LoadEffect(const std::string& path) override {
        heard.push_back("effect " + path);
        auto effect = world.NewObject("Sparks");
        effect->AddComponent<Engine::ParticleSystem>();
        // Off the origin, so that a test can tell whether the effect keeps its own local position
        // once it hangs under an actor.
        effect->transform()->SetLocalPosition({0, 1, 0});
        return effect;
    }
    std::shared_ptr<Engine::AudioClip> LoadAudioClip(const std::string& path) override {
        heard.push_back("sound " + path);
        return std::make_shared<Engine::AudioClip>(std::vector<std::int16_t>(44100), 1, 44100);
    }
    void RecycleObject(Engine::Ref<Engine::Object> instance) override {
        // A null instance is logged too, so that giving back nothing would show as an extra entry.
        heard.push_back("back " + (instance ? instance->name() : std::string("nothing")));
    }
    void RecycleAll() override {}

    TestWorld& world;
    std::vector<std::string> heard;
};

class Media : public ::testing::Test {
protected:
    Media() {
        Engine::RegisterAudioTypes();
        FSequenceAdapter::Construct(store);
    }
    // The adapter's store and volume scale are static and outlive the fixture; without this reset
    // the next test would start with this one's store and perhaps a scale of 0.5.
    ~Media() override {
        FSequenceAdapter::Construct(nullptr);
        FSequenceAdapter::AudioVolumeScale = 1;
    }

    SequencerWorld world;
    // Declared after the world, because its initialiser takes a reference to it.
    std::shared_ptr<Store> store = std::make_shared<Store>(world);
};

TEST_F(Media, ASoundLoadsAtInitPlaysOnItsTracksSourceAndGoesBackWhenUndone) {
    auto sound = world.AddOnActor<FPlayAudioEvent>({5, 20});
    sound->AudioPath = "hit";
    sound->Volume = 0.5f;
    FSequenceAdapter::AudioVolumeScale = 0.5f;
    world.sequence->Play(0);
    EXPECT_THAT(store->heard, ElementsAre("sound hit"));
    const auto source = sound->Track()->GetComponent<Engine::AudioSource>();
    ASSERT_TRUE(source);
    world.sequence->SetCurrentFrame(6);
    EXPECT_TRUE(source->isPlaying());
    // The event's volume times the global scale: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
    world.sequence->Pause();
    EXPECT_FALSE(source->isPlaying());
    world.sequence->Resume();
    EXPECT_TRUE(source->isPlaying());
    world.sequence->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->clip());
    EXPECT_FALSE(sound->AudioClip);
    EXPECT_EQ(store->heard.size(), 2u);
}

TEST_F(Media, ASoundWhoseChanceIsZeroNeverPlays) {
    auto sound = world.AddOnActor<FPlayAudioEvent>({5, 20});
    sound->AudioPath = "hit";
    sound->RandomTrigger = 0;
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(6);
    EXPECT_FALSE(sound->Track()->GetComponent<Engine::AudioSource>()->isPlaying());
}

TEST_F(Media, AnEffectIsLoadedAtEveryTriggerUnderItsActorAndGoesBackWhenUndone) {
    auto effect = world.AddOnActor<FPlayParticleEvent>({5, 20});
    effect->PrefabPath = "bolt";
    EXPECT_EQ(effect->Track()->RelativeBinding(), 4);
    effect->Track()->SetBindingName("SOURCE");
    world.sequence->Play(0);
    EXPECT_THAT(store->heard, ::testing::IsEmpty());
    world.sequence->SetCurrentFrame(6);
    ASSERT_TRUE(effect->InstanceObject);
    // Held apart from the event, which clears its own handle when undone.
    const auto instance = effect->InstanceObject;
    EXPECT_EQ(instance->transform()->parent(), world.actor->transform());
    EXPECT_FLOAT_EQ(instance->transform()->localPosition().y, 1);
    EXPECT_TRUE(instance->activeSelf());
    EXPECT_TRUE(instance->GetComponent<Engine::ParticleSystem>()->isPlaying());

    // Past the end at 20 the effect is just switched off. Going back before 5 undoes the event and
    // returns the instance, so the trigger at 6 has to load a second one.
    world.sequence->SetCurrentFrame(25);
    EXPECT_FALSE(instance->activeSelf());
    world.sequence->SetCurrentFrame(2);
    EXPECT_FALSE(effect->InstanceObject);
    world.sequence->SetCurrentFrame(6);
    EXPECT_THAT(store->heard, ElementsAre("effect bolt", "back Sparks", "effect bolt"));
}

}  // namespace
}  // namespace Ravo::Testing
