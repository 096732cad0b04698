/*
 * Tweens are laid out in a chain, a simulated world runs for set spans, and the driven values are
 * compared with ones worked out by hand. The tweens read and write the fixture's floats through
 * lambdas, while chain callbacks append to one shared list, so values and call order are checked
 * together. Entries go in before the first frame, since a chain that has started refuses more.
 */
#include "engine/tween/tween_chain.h"

#include "engine/tween/target_tweens.h"
#include "support/matchers.h"
#include "support/test_world.h"

using namespace Engine;
using namespace Engine::Tweening;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct TweenChainTest : testing::Test {
    // The lambdas hold `value` by reference, so it must outlive the tween. Linear easing makes the
    // expected numbers plain fractions of the end value.
    Tweens::Started TweenValue(float& value, float end, float seconds) {
        const auto tween = Tweens::To<float>([&] { return value; }, [&](float given) { value = given; }, end, seconds);
        tween->ease = Easing::Linear;
        return tween;
    }

    TestWorld world;
    float a = 0, b = 0, c = 0, d = 0;
    std::vector<std::string> called;
};

TEST_F(TweenChainTest, PlacesItsEntriesInTimeAndReplaysThemEachLoop) {
    const auto chain = Tweens::Chain();
    // `a` runs from 0 to 1 s and `b` joins it at 0. The interval moves the end to 1.5 s, so `c`
    // runs from 1.5 to 2.5 s. `d` is inserted from 0.25 to 0.75 s, which leaves the end where it
    // was.
    chain->Append(TweenValue(a, 1, 1));
    chain->Join(TweenValue(b, 1, 0.5f));
    chain->AppendInterval(0.5f);
    chain->Append(TweenValue(c, 10, 1));
    chain->Insert(0.25f, TweenValue(d, 4, 0.5f));
    chain->InsertCallback(1, [&] { called.push_back("middle"); });
    chain->AppendCallback([&] { called.push_back("end"); });
    chain->loops = 2;
    int completions = 0;
    chain->onComplete = [&] { ++completions; };
    EXPECT_EQ(chain->duration(), 2.5f);

    struct Moment {
        double at;
        float a, b, c, d;
        size_t calls;
    };
    // One loop lasts 2.5 s, so 3.0 s is 0.5 s into the second: `c` is back at 0 and `d` is at 4 *
    // 0.25 / 0.5 = 2.
    const Moment moments[] = {
        {0.5, 0.5f, 1, 0, 2, 0}, {1.2, 1, 1, 0, 4, 1}, {2.0, 1, 1, 5, 4, 1},
        {3.0, 0.5f, 1, 0, 2, 2}, {3.7, 1, 1, 0, 4, 3}, {6.0, 1, 1, 10, 4, 4},
    };
    double now = 0;
    for (const Moment& moment : moments) {
        world.Run(TestWorld::Seconds(moment.at - now));
        now = moment.at;
        EXPECT_NEAR(a, moment.a, 1e-3) << moment.at;
        EXPECT_NEAR(b, moment.b, 1e-3) << moment.at;
        EXPECT_NEAR(c, moment.c, 1e-2) << moment.at;
        EXPECT_NEAR(d, moment.d, 1e-2) << moment.at;
        EXPECT_EQ(called.size(), moment.calls) << moment.at;
    }
    EXPECT_THAT(called, ElementsAre("middle", "end", "middle", "end"));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(chain->state(), TweenState::Completed);
    EXPECT_EQ(Tweens::instance()->count(), 0);
}

TEST_F(TweenChainTest, GoesBackThroughItsTweensWithoutCallingWhenItYoyos) {
    const auto chain = Tweens::Chain();
    chain->Append(TweenValue(a, 1, 1));
    chain->Append(TweenValue(b, 1, 1));
    chain->AppendCallback([&] { called.push_back("end"); });
    chain->loops = 2;
    chain->repeatMode = RepeatMode::Yoyo;
    // A pass lasts 2 s, so after 2.5 s the chain is on its way back at 1.5 s, with `b` half done.
    world.Run(2.5s);
    EXPECT_NEAR(a, 1, 1e-3);
    EXPECT_NEAR(b, 0.5f, 1e-3);
    world.Run(1s);
    EXPECT_NEAR(a, 0.5f, 1e-3);
    EXPECT_NEAR(b, 0, 1e-3);
    world.Run(1s);
    EXPECT_EQ(a, 0);
    EXPECT_THAT(called, ElementsAre("end"));
}

TEST_F(TweenChainTest, RefusesWhatWouldPlayTwiceOrLate) {
    const auto chain = Tweens::Chain();
    const auto tween = TweenValue(a, 1, 1);
    chain->Append(tween);
    const auto other = Tweens::Chain();
    EXPECT_THROW(other->Append(tween), Exception);
    EXPECT_THROW(chain->Append(chain), Exception);
    EXPECT_THROW(tween->Pause(), Exception);
    other->Append(chain);
    // The chain is now itself an entry of the other one, which fixes its length.
    EXPECT_THROW(chain->Append(TweenValue(b, 1, 1)), Exception);
    EXPECT_THROW(other->Append(other), Exception);
    EXPECT_EQ(Tweens::KillById(0), 0);
    // The other and the tween that the chain refused.
    EXPECT_EQ(Tweens::KillAll(), 2);
    const auto late = Tweens::Chain();
    late->AppendInterval(1);
    const auto started = TweenValue(b, 1, 1);
    // This frame starts both the chain and the loose tween, after which neither can be built into
    // anything.
    world.Step();
    EXPECT_THROW(late->AppendInterval(1), Exception);
    EXPECT_THROW(Tweens::Chain()->Append(started), Exception);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(TweenChainTest, OutlivesTheTargetsOfItsTweens) {
    const Ref<Transform> moved = world.NewObject()->transform();
    const Ref<Transform> kept = world.NewObject()->transform();
    const auto chain = Tweens::Chain();
    chain->Append(TransformTweens::Move(*moved, Vector3(1), 1));
    chain->Join(TransformTweens::Move(*kept, Vector3(1), 1));
    // At 1 s the chain's own callback destroys the target of the tween that follows it. The chain
    // still counts as active at 1.5 s, because its length stays 2 s.
    chain->AppendCallback([&] { Destroy(kept->gameObject()); });
    chain->Append(TransformTweens::Scale(*kept, Vector3(2), 1));
    world.Run(0.5s);
    Destroy(moved->gameObject());
    world.Run(1s);
    EXPECT_TRUE(chain->isActive());
    chain->Kill(true);
    world.Run(1s);
    EXPECT_EQ(chain->state(), TweenState::Completed);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

}  // namespace
