/*
 * Compares particle systems run by the world with ones advanced through Simulate, and checks how
 * stopping reaches children and how a particle looks at a given age.
 */
#include "engine/animation/particle_system.h"

#include "device/offscreen_world.h"

using namespace Engine;

namespace {

TEST(ParticleSystem, SimulatingGivesWhatPlayingDoes) {
    TestWorld world;
    const auto played = world.Add<ParticleSystem>(), simulated = world.Add<ParticleSystem>();
    for (const auto system : {played, simulated}) {
        system->lifetime = {0.3f, 0.9f};
        system->rate = 33;
    }
    world.Run(2.5s);
    simulated->Simulate(2.5f);
    world.Step();
    played->Pause();
    // Simulate leaves the system standing, so the world's step above moved `played` alone. This
    // catches up by one step, with the last argument keeping it from starting over.
    simulated->Simulate(0.02f, true, false);

    ASSERT_GT(played->particleCount(), 10);
    ASSERT_EQ(simulated->particleCount(), played->particleCount());
    EXPECT_EQ(simulated->particles().back().velocity, played->particles().back().velocity);
    EXPECT_NEAR(simulated->time(), 0.52, 1e-3);

    // Infinite emission over infinite time must still end, with the count held to maxParticles.
    simulated->rate = kInfinity;
    simulated->Simulate(kInfinity);
    EXPECT_LE(simulated->particleCount(), simulated->maxParticles);
}

TEST(ParticleSystem, StopsEmittingWithItsChildrenAndLetsParticlesLiveOn) {
    TestWorld world;
    const auto parent = world.Add<ParticleSystem>();
    const auto child = world.NewObject("Sparks", parent->gameObject())->AddComponent<ParticleSystem>();
    world.Run(0.45s);
    parent->Stop();
    world.Run(0.3s);
    // Born at 0 and then every tenth of a second up to 0.4, the five particles are still alive 0.3
    // s after the stop.
    EXPECT_EQ(child->particleCount(), 5);
    world.Run(1s);
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    world.Step();
    EXPECT_EQ(child->particleCount(), 1);
}

TEST(ParticleSystem, DrawsEachParticleWithTheSizeAndColourOfItsAge) {
    OffscreenWorld world;
    world.AddPixelCamera();
    const auto system = world.Add<ParticleSystem>();
    system->transform()->SetPosition({50, 20, 0});
    system->rate = system->spread = 0;
    system->burst = 1;
    system->speed = Vector2(80);
    system->endSize = 39;
    system->endColor = {1, 0, 0};
    system->Simulate(0.5f);

    const Picture picture = world.Snap();
    // After 0.5 s at speed 80 the particle is 40 higher, at (50, 60). A pixel 8 to its left is
    // covered and one 12 to its left is not, and the colour is halfway from white to red.
    EXPECT_THAT(picture.At(42, 68), IsRgb(255, 128, 128));
    EXPECT_THAT(picture.At(38, 60), IsRgb(0, 0, 0));
}

}  // namespace
