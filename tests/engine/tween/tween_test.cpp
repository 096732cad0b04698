/*
 * Single tweens are played in a simulated world, on a plain float or on an object's transform and
 * renderer, and their values, states and completion counts are checked at chosen times. A tween is
 * set up through the handle it returns and does nothing until a frame runs, which is why options
 * and start values can still change after it is made. Blending is also tested directly, without
 * any tween, on values where rounding, overflow or text encoding matters.
 */
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/target_tweens.h"
#include "support/matchers.h"
#include "support/test_world.h"

using namespace Engine;
using namespace Engine::Tweening;
using testing::IsEmpty;

namespace {

struct TweenTest : testing::Test {
    // The easing is left at its default, so a test that expects even progress sets Linear itself.
    Tweens::Started TweenValue(float end, float seconds) {
        const auto tween = Tweens::To<float>([&] { return value; }, [&](float given) { value = given; }, end, seconds);
        tween->onComplete = [&] { ++completions; };
        return tween;
    }

    float value = 0;
    int completions = 0;
    // The world comes after the values that the tweens' lambdas refer to, so it is destroyed
    // before them. The object is made from the world and has to follow it.
    TestWorld world;
    const Ref<Transform> object = world.NewObject()->transform();
};

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsExactly) {
    TweenValue(0.3f, 1)->delay = 0.51f;
    world.Run(0.5s);
    // The delay has 0.01 s left here, so the tween has not read its start yet and will take 8.3
    // instead of 0.
    value = 8.3f;
    world.Run(0.5s);
    // After 1 s the tween is 0.49 s in. The default easing leaves the square of the remaining
    // time, 0.51 * 0.51, of the distance 8.3 - 0.3 = 8, which gives about 2.38.
    EXPECT_NEAR(value, 0.3f + 8 * 0.51f * 0.51f, 1e-3);
    world.Run(1s);
    EXPECT_EQ(value, 0.3f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, IsKilledByIdOrTargetWithOrWithoutCompleting) {
    TweenValue(5, 1)->id = 7;
    TransformTweens::Scale(*object, Vector3(3), 1);
    // Zero and null mean "no id" and "no target", so they match neither the tween without an id
    // nor the one without a target.
    EXPECT_EQ(Tweens::KillById(0), 0);
    EXPECT_EQ(Tweens::KillByTarget(nullptr), 0);
    EXPECT_EQ(Tweens::KillByTarget(object), 1);
    EXPECT_EQ(Tweens::KillById(7, true), 1);
    EXPECT_EQ(value, 5);
    // Running on shows that a killed tween stays dead: the scale keeps its old value and the
    // completion is not counted twice.
    world.Run(2s);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(object->localScale(), Vector3(1));
}

TEST_F(TweenTest, PassesThroughThePointsOfAPath) {
    TransformTweens::Path(*object, {{0, 0, 0}, {4, 3, 0}, {8, 0, 0}}, 1, 5)->ease = Easing::Linear;
    world.Run(0.5s);
    // Both legs of the path are equally long, so half of the time leads exactly to the middle
    // point.
    EXPECT_THAT(object->position(), IsNear(Vector3(4, 3, 0)));
    world.Run(0.5s);
    EXPECT_EQ(object->position(), Vector3(8, 0, 0));
}

TEST_F(TweenTest, FadesOnlyTheAlpha) {
    const auto sprite = world.Add<SpriteRenderer>();
    sprite->color = {1, 0.5f, 0, 1};
    GraphicTweens::Fade(*sprite, 0.25f, 0);
    // With a duration of 0 a single frame reaches the end.
    world.Step();
    EXPECT_EQ(sprite->color, (Color{1, 0.5f, 0, 0.25f}));
    EXPECT_THROW(GraphicTweens::Fade(*object, 0, 1), Exception);
}

TEST_F(TweenTest, EndsQuietlyWithItsTargetAndSurvivesItsOwnCallbacks) {
    TransformTweens::Move(*object, kUp, 1)->onComplete = [&] { ++completions; };
    // Each update changes the set of tweens while it is being played: it destroys another tween's
    // target, kills by a target nothing uses, and adds a tween whose setter completes everything,
    // itself included. The move must end without its callback, so the one completion counted is
    // that of the float.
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

namespace {

TEST_F(TweenTest, EndsWithItsTargetWhilePaused) {
    const auto tween = TransformTweens::Move(*object, kUp, 1);
    tween->Pause();
    // The pause comes before any progress, so the tween has to notice the loss of its target
    // without being advanced.
    world.Step();
    Destroy(object->gameObject());
    world.Step(2);
    EXPECT_EQ(tween->state(), TweenState::Killed);
    EXPECT_EQ(Tweens::instance()->count(), 0);
}

TEST_F(TweenTest, LoopsAsItsRepeatModeSays) {
    struct Case {
        RepeatMode mode;
        int loops;
        double seconds;
        float value;
        bool isActive;
    };
    // With a one-second tween from 0 to 1, Yoyo at 1.24 s is 0.24 s into the way back, so 1 - 0.24
    // = 0.76. Incremental at 2.5 s has added two whole loops to half of a third. A count of -1
    // repeats without end, and 0 plays once, as 1 does.
    const Case cases[] = {
        {RepeatMode::Restart, 2, 1.5, 0.5f, true}, {RepeatMode::Restart, 2, 3, 1, false},
        {RepeatMode::Yoyo, 2, 1.24, 0.76f, true},  {RepeatMode::Yoyo, 3, 2.5, 0.5f, true},
        {RepeatMode::Yoyo, 2, 3, 0, false},        {RepeatMode::Incremental, 3, 2.5, 2.5f, true},
        {RepeatMode::Incremental, 3, 4, 3, false}, {RepeatMode::Restart, -1, 10.3, 0.3f, true},
        {RepeatMode::Incremental, 0, 2, 1, false}, {RepeatMode::Restart, 1'000'000'000, 0.5, 0.5f, true},
    };
    for (const Case& test : cases) {
        value = 0;
        const auto tween = TweenValue(1, 1);
        tween->ease = Easing::Linear;
        tween->repeatMode = test.mode;
        tween->loops = test.loops;
        world.Run(TestWorld::Seconds(test.seconds));
        EXPECT_NEAR(value, test.value, 1e-3) << static_cast<int>(test.mode) << ' ' << test.loops << ' ' << test.seconds;
        EXPECT_EQ(tween->isActive(), test.isActive) << static_cast<int>(test.mode) << ' ' << test.loops;
        // The endless and the unfinished rows would otherwise keep writing to `value` during the
        // next one.
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, PausesRewindsAndFollowsItsClock) {
    Time::SetTimeScale(0);
    const auto tween = TweenValue(1, 1);
    tween->ease = Easing::Linear;
    tween->time = TweenTime::Unscaled;
    float still = 0;
    Tweens::To<float>([&] { return still; }, [&](float given) { still = given; }, 1, 1);
    world.Run(0.5s);
    Time::SetTimeScale(1);
    EXPECT_GT(value, 0);
    EXPECT_EQ(still, 0);
    tween->Pause();
    const float paused = value;
    world.Run(1s);
    EXPECT_EQ(value, paused);
    EXPECT_EQ(tween->state(), TweenState::Paused);
    // Rewinding restores the start at once, without a frame, and leaves the tween paused until
    // Play.
    tween->Rewind();
    EXPECT_EQ(value, 0);
    tween->time = TweenTime::Scaled;
    tween->Play();
    Tweens::instance()->timeScale = 2;
    world.Run(0.3s);
    // A time scale that is not a number stops progress: 0.3 s at double speed gave 0.6, and the
    // following second adds nothing.
    Tweens::instance()->timeScale = std::numeric_limits<float>::quiet_NaN();
    world.Run(1s);
    Tweens::instance()->timeScale = 1;
    EXPECT_NEAR(value, 0.6f, 1e-3);
    world.Run(1s);
    EXPECT_EQ(tween->state(), TweenState::Completed);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, BlendsEveryKindOfValue) {
    using std::string_literals::operator""s;
    // Text is replaced from the front: half of four characters come from the end value, the rest
    // from the start.
    EXPECT_EQ(Between("abcd"s, "wxyz"s, 0.5f), "wxcd");
    // Progress counts characters, not bytes: 0.4 of five is two, and the second takes two bytes,
    // which must not be split.
    EXPECT_EQ(Between(""s, "h\xC3\xA9llo"s, 0.4f), "h\xC3\xA9");
    EXPECT_EQ(Between("typed"s, ""s, 0.4f), "ped");
    EXPECT_EQ(Between("typed"s, ""s, 1), "");
    // -10 + 20 * 0.26 is -4.8, which rounds to -5; cutting off the fraction would give -4.
    EXPECT_EQ(Between(std::int32_t{-10}, std::int32_t{10}, 0.26f), -5);
    // A factor above 1 overshoots the end, so the result is held within the range of the type
    // instead of wrapping round.
    EXPECT_EQ(Between(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), 2),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Between(std::uint64_t{10}, std::uint64_t{0}, 2), 0u);
    EXPECT_EQ(Between(UI::RectOffset{0, 10, 20, 30}, UI::RectOffset{10, 10, 0, 0}, 0.5f),
              (UI::RectOffset{5, 10, 10, 15}));
    EXPECT_NEAR(glm::dot(Between(Quaternion(), Euler({0, 90, 0}), 0.5f), Euler({0, 45, 0})), 1, 1e-6);
    EXPECT_EQ(Offset(std::numeric_limits<std::int64_t>::max(), std::int64_t{1}),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Offset<std::string>("Hello", ", you"), "Hello, you");
}

TEST_F(TweenTest, TakesARelativeEndAsAChangeToTheStart) {
    std::string text = "Hi";
    const auto typing =
        Tweens::To<std::string>([&] { return text; }, [&](std::string given) { text = given; }, "!!", 1);
    typing->relative = true;
    TweenValue(2, 1)->relative = true;
    // Both changes come after the tweens are made but before their first frame, so the relative
    // ends build on them: 3 + 2 = 5 and 45 + 90 = 135 degrees.
    value = 3;
    TransformTweens::Rotate(*object, {0, 90, 0}, 1)->relative = true;
    object->SetEulerAngles({0, 45, 0});
    world.Run(1s);
    EXPECT_EQ(text, "Hi!!");
    EXPECT_EQ(value, 5);
    EXPECT_THAT(object->eulerAngles(), IsNear(Vector3(0, 135, 0)));
}

}  // namespace
