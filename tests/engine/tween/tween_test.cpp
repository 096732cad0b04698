#include "engine/tween/tween.h"

#include "engine/render/sprite_renderer.h"
#include "support/matchers.h"
#include "support/test_world.h"

using namespace Engine;
using namespace Engine::Tweening;
using testing::IsEmpty;

namespace {

struct TweenTest : testing::Test {
    Tweens::Started TweenValue(float end, float seconds) {
        const auto tween = Tweens::To<float>([&] { return value; }, [&](float given) { value = given; }, end, seconds);
        tween->onComplete = [&] { ++completions; };
        return tween;
    }

    float value = 0;
    int completions = 0;
    TestWorld world;
    const Ref<Transform> object = world.NewObject()->transform();
};

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsExactly) {
    TweenValue(0.3f, 1)->delay = 0.51f;
    world.Run(0.5s);
    value = 8.3f;
    world.Run(0.5s);
    EXPECT_NEAR(value, 0.3f + 8 * 0.51f * 0.51f, 1e-3);
    world.Run(1s);
    EXPECT_EQ(value, 0.3f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, IsKilledByIdOrTargetWithOrWithoutCompleting) {
    TweenValue(5, 1)->id = 7;
    Tweens::Scale(*object, Vector3(3), 1);
    EXPECT_EQ(Tweens::KillById(0), 0);
    EXPECT_EQ(Tweens::KillByTarget(nullptr), 0);
    EXPECT_EQ(Tweens::KillByTarget(object), 1);
    EXPECT_EQ(Tweens::KillById(7, true), 1);
    EXPECT_EQ(value, 5);
    world.Run(2s);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(object->localScale(), Vector3(1));
}

TEST_F(TweenTest, PassesThroughThePointsOfAPath) {
    Tweens::Path(*object, {{0, 0, 0}, {4, 3, 0}, {8, 0, 0}}, 1, 5)->ease = Easing::Linear;
    world.Run(0.5s);
    EXPECT_THAT(object->position(), IsNear(Vector3(4, 3, 0)));
    world.Run(0.5s);
    EXPECT_EQ(object->position(), Vector3(8, 0, 0));
}

TEST_F(TweenTest, FadesOnlyTheAlpha) {
    const auto sprite = world.Add<SpriteRenderer>();
    sprite->color = {1, 0.5f, 0, 1};
    Tweens::Fade(*sprite, 0.25f, 0);
    world.Step();
    EXPECT_EQ(sprite->color, (Color{1, 0.5f, 0, 0.25f}));
    EXPECT_THROW(Tweens::Fade(*object, 0, 1), Exception);
}

TEST_F(TweenTest, EndsQuietlyWithItsTargetAndSurvivesItsOwnCallbacks) {
    Tweens::Move(*object, kUp, 1)->onComplete = [&] { ++completions; };
    TweenValue(1, 1)->onUpdate = [&] {
        Destroy(object->gameObject());
        Tweens::KillByTarget(world.NewObject());
        Tweens::To<float>([] { return 0.0f; }, [](float) { Tweens::KillAll(true); }, 1, 1);
    };
    world.Step();
    Tweens::To<float>(nullptr, nullptr, 1, 1);
    EXPECT_THAT(world.Errors(), IsEmpty());
    world.Run(2s);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 1);
}

}  // namespace
