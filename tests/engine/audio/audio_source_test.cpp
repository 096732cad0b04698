/*
 * Plays a one-second clip through an audio source and checks its position, its end and the
 * settings that reach the device. The fixture is itself a test world, and running it for a span of
 * time is what moves playback on.
 */
#include "engine/audio/audio_source.h"

#include <gmock/gmock.h>

#include "engine/core/time.h"
#include "support/test_world.h"

namespace {

using namespace Engine;

class Audio : public testing::Test, public TestWorld {
protected:
    // A thousand samples on one channel at 1000 per second last exactly one second, so times below
    // read as parts of the clip.
    Audio() { source->SetClip(std::make_shared<AudioClip>(std::vector<std::int16_t>(1000), 1, 1000)); }

    const Ref<AudioSource> source = Add<AudioSource>();
};

TEST_F(Audio, PlaysInRealTimeAtItsPitchAndEndsUnlessItLoops) {
    // Playback must ignore the stopped time scale: 0.4 s at pitch 2 covers 0.8 s of the clip, and
    // 0.1 s more reaches its end.
    Time::SetTimeScale(0);
    source->pitch = 2;
    source->Play();
    TestWorld::Run(0.4s);
    EXPECT_NEAR(source->time(), 0.8f, 1e-4f);
    TestWorld::Run(0.1s);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    TestWorld::Run(0.6s);
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Audio, PlayResumesAfterAPauseAndRestartsOtherwise) {
    source->SetTime(0.1f);
    source->Play();
    TestWorld::Run(0.2s);
    source->Pause();
    TestWorld::Run(2s);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
    source->Play();
    EXPECT_EQ(source->time(), 0);
}

TEST_F(Audio, TheListenerScalesAndHoldsEverySource) {
    struct Spy : AudioDevice {
        VoiceSettings last;
        std::unique_ptr<Voice> Play(AudioClip& clip, float position, const VoiceSettings& settings) override {
            // The assignment records the settings and passes the same ones on to the real device.
            return AudioDevice::Play(clip, position, last = settings);
        }
    };
    const auto spy = std::make_shared<Spy>();
    AudioDevice::Install(spy);
    AudioListener::volume = 0.5f;
    source->volume = 0.5f;
    source->PlayOneShot(source->clip(), 0.5f);
    // Listener, source and one-shot volumes multiply: 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_EQ(spy->last.volume, 0.125f);

    source->Play();
    AudioListener::pause = true;
    // Two seconds would outlast the clip, so it still plays only because the listener's pause
    // holds its position.
    TestWorld::Run(2s);
    EXPECT_TRUE(source->isPlaying());

    source->volume = source->pitch = std::nanf("");
    source->Play();
    // NaN must reach the device as 0. One check covers both values, since a NaN in either makes
    // the sum unequal to 0.
    EXPECT_EQ(spy->last.volume + spy->last.speed, 0);
}

}  // namespace
