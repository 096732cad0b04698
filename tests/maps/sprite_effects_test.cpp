/*
 * Puts sprite effects together from a root, a mover, a trigger and an ending, and plays them frame
 * by frame. The helper builds the object inactive and wakes it complete; a test then starts the
 * flight with InitForCommon or InitWithBody and steps the world. Two signs tell how far an effect
 * has come: the count of its triggers, and its Ref, which turns false once the object is
 * destroyed. The last two tests look at the points effects start from and at the errors for
 * templates with a part left out.
 */
#include "maps/sprite_effects.h"

#include "engine/scene/transform.h"
#include "maps/maps_types.h"
#include "support/matchers.h"
#include "support/test_world.h"

using namespace Engine;
using namespace Zentho;
using testing::ElementsAre, testing::HasSubstr;

namespace {

class SpriteEffects : public testing::Test {
protected:
    SpriteEffects() { RegisterMapsTypes(); }

    /// An effect whose root wakes once its behaviours are on it.
    template <class Mover, class Trigger, class Destroyer>
    Ref<SpriteRoot> Effect(SpriteMoveShape shape, SpriteTriggerEventType trigger, float speed = 5) {
        const auto object = world.NewObject("Effect");
        // The root would otherwise wake on being added, before the mover, trigger and ending it
        // depends on exist.
        object->SetActive(false);
        const auto root = object->AddComponent<SpriteRoot>();
        root->MoveShape = shape;
        root->TriggerEventType = trigger;
        // Passing void for a type leaves that behaviour out; the speed concerns the mover alone.
        if constexpr (!std::is_void_v<Mover>) object->AddComponent<Mover>()->Speed = speed;
        if constexpr (!std::is_void_v<Trigger>) {
            const auto fires = object->AddComponent<Trigger>();
            fires->SpriteTrigger.Add([this] { ++triggers; });
        }
        if constexpr (!std::is_void_v<Destroyer>) object->AddComponent<Destroyer>();
        object->SetActive(true);
        return root;
    }

    TestWorld world;
    int triggers = 0;
};

TEST_F(SpriteEffects, ThrowsAlongAParabolaAndEndsOnArrival) {
    const auto effect = Effect<MP_ThrowLine, STE_ReachTarget, SD_ReachTarget>(SpriteMoveShape::ThrowLine,
                                                                              SpriteTriggerEventType::ReachTarget);
    // Stays empty if the trigger does not fire, so the comparison with false below also proves
    // that it did.
    std::optional<bool> endedAtTrigger;
    effect->GetComponent<STE_ReachTarget>()->SpriteTrigger.Add([&] { endedAtTrigger = effect->hasDestroy(); });
    world.Step();
    effect->InitForCommon(1, nullptr, {0, 0, 0}, nullptr, {10, 0, 0}, false);
    const auto& mover = dynamic_cast<MP_ThrowLine&>(*effect->mover());
    // Ten units at speed 5 take 2 s. Rising at 10 and falling back to height 0 in that time means
    // a gravity of 10, which puts the top at 10 · 1 − 10 · 1² / 2 = 5 after one second.
    EXPECT_EQ(mover.TotalTime, 2);
    EXPECT_EQ(mover.v0, Vector3(5, 10, 0));
    world.frameTime = 100ms;
    world.Step(10);
    EXPECT_THAT(effect->transform()->position(), IsNear(Vector3(5, 5, 0))) << "the top, after a second";
    // Eleven steps bring the flight to 2.1 s, just past the arrival at 2 s.
    world.Step(11);
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(endedAtTrigger, false) << "the reach trigger fires before the reach end";
    world.Step();
    EXPECT_FALSE(effect) << "outside a pool, recycling destroys it";
}

TEST_F(SpriteEffects, AFlightOfLengthZeroArrivesWithoutNaN) {
    const auto effect = Effect<MP_Line, void, SD_ReachTarget>(SpriteMoveShape::Line, SpriteTriggerEventType::None);
    world.Step();
    // Start and end are the same point, so length and flight time are both 0. Dividing by either
    // would give NaN, and since comparisons with NaN are false, a test for arrival could fail for
    // good.
    effect->InitForCommon(1, nullptr, {3, 1, 0}, nullptr, {3, 1, 0}, false);
    world.Step(3);
    EXPECT_FALSE(effect);
}

TEST_F(SpriteEffects, AHomingEffectFliesOnWhereItsTargetWas) {
    const auto effect = Effect<MT_Line, void, SD_ReachTarget>(SpriteMoveShape::Line, SpriteTriggerEventType::None, 10);
    const auto target = world.NewObject("Target");
    target->transform()->SetPosition({4, 0, 0});
    world.Step();
    effect->InitForCommon(1, nullptr, {0, 0, 0}, target->transform(), {}, false);
    world.Step(5);  // a unit in 0.1 s
    target->transform()->SetPosition({4, 3, 0});
    // Lets the effect see the target at (4, 3) before it is destroyed; without this frame the last
    // known place would be (4, 0).
    world.Step();
    Engine::Destroy(target);
    // From about (1, 0) to (4, 3) is 4.24 units, and 25 more frames of 0.2 units cover 5.
    world.Step(25);
    EXPECT_FALSE(effect) << "arrived where the target was";
    EXPECT_THAT(world.Errors(), testing::IsEmpty());
}

TEST_F(SpriteEffects, EndsOnTheTriggerThatReachesTheCount) {
    const auto effect =
        Effect<void, STE_Interval, SD_TriggerCount>(SpriteMoveShape::None, SpriteTriggerEventType::Interval);
    effect->GetComponent<SD_TriggerCount>()->DestroyCount = 3;
    effect->GetComponent<STE_Interval>()->TriggerInterval = 0.5f;
    effect->GetComponent<SD_TriggerCount>()->LifeTime = -1;
    world.Step();
    effect->InitForCommon(1, nullptr, {}, nullptr, {1, 2, 3}, false);
    EXPECT_EQ(effect->transform()->position(), Vector3(1, 2, 3)) << "without a mover, placed at the end";
    // Triggers fall at 0.5 s and 1.0 s; the extra 0.05 s keeps the check clear of the frame on
    // which one is due. The next half second takes in the third, at 1.5 s, which is also the end.
    world.Run(1.05s);
    EXPECT_EQ(triggers, 2);
    EXPECT_FALSE(effect->hasDestroy());
    world.Run(0.5s);
    EXPECT_EQ(triggers, 3);
    EXPECT_FALSE(effect);
}

TEST_F(SpriteEffects, FindsItsPointsOnBodiesAndInTheScene) {
    SceneStaticPoint::SetCenterData({0, 0, 0}, {-5, 0, 0}, {5, 0, 0});
    // The direction is the plain difference, 5 − (−5) = 10, and is not normalised.
    EXPECT_EQ(SceneStaticPoint::OurToOtherDir(), Vector3(10, 0, 0));
    const auto object = world.NewObject("Effect");
    object->SetActive(false);
    const auto effect = object->AddComponent<SpriteRoot>();
    effect->StartType = Pos_Type::OurCenter;
    effect->TriggerEventType = SpriteTriggerEventType::None;
    object->AddComponent<MP_Line>()->Speed = 5;
    object->SetActive(true);

    const auto hero = world.NewObject("Hero");
    hero->SetActive(false);
    const auto body = hero->AddComponent<Body>();
    body->Center = world.NewObject("Chest", hero)->transform();
    body->Center->SetLocalPosition({0, 1, 0});
    hero->SetActive(true);
    world.ClearLog();
    EXPECT_FALSE(body->GetMount(Pos_Type::Body_Weapon)) << "an empty mount is none, not the centre";
    // WholeCenter is no place on a body: the call logs an error and falls back to the centre,
    // whereas the empty weapon mount above gives nothing and logs nothing.
    EXPECT_EQ(body->GetMount(Pos_Type::WholeCenter), body->Center);
    EXPECT_THAT(world.Errors(), ElementsAre("非法的身体位置:WholeCenter"));

    world.Step();
    // The last argument swaps the sides, so OurCenter yields the point at x = 5 instead of the one
    // at x = −5.
    effect->InitWithBody(1, body, {}, body, {}, true);
    EXPECT_EQ(effect->transform()->position(), Vector3(5, 0, 0)) << "our side, seen from the enemy's";
    world.ClearLog();
    // Three positions that name no point in the scene each give the origin and one error. The
    // message shows the enumerator's name where there is one and the bare number, 42, where there
    // is none.
    EXPECT_EQ(SceneStaticPoint::GetCenter(static_cast<Pos_Type>(0)), Vector3());
    EXPECT_EQ(SceneStaticPoint::GetCenter(Pos_Type::Body_Top), Vector3());
    EXPECT_EQ(SceneStaticPoint::GetCenter(static_cast<Pos_Type>(42)), Vector3());
    EXPECT_THAT(world.Errors(),
                ElementsAre(HasSubstr("SetCenterData"), "非法的位置类型:Body_Top", "非法的位置类型:42"));
}

TEST_F(SpriteEffects, SaysWhichBehaviourATemplateLacks) {
    // Waking is enough to report the gap; neither effect is started. The first has a shape but no
    // mover, the second a mover but no interval trigger, and the absent ending draws no error in
    // either.
    Effect<void, void, void>(SpriteMoveShape::Line, SpriteTriggerEventType::None);
    Effect<MP_Line, void, void>(SpriteMoveShape::Line, SpriteTriggerEventType::Interval);
    EXPECT_THAT(world.Errors(), ElementsAre(HasSubstr("移动脚本"), HasSubstr("触发脚本")));
}

}  // namespace
