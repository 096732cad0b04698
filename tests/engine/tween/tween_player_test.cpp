/*
 * A player component builds a tween from its settings and ties it to the life of its object. The
 * tests switch the object or the component on and off, run the world for fixed spans, then check
 * both the moved property and the state of the tween. Settings must be in place before the object
 * becomes active, since that is the moment at which an automatic play can begin.
 */
#include "engine/tween/tween_player.h"

#include "engine/render/sprite_renderer.h"
#include "support/matchers.h"
#include "support/test_world.h"

using namespace Engine;
using namespace Engine::Tweening;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

struct TweenPlayerTest : testing::Test {
    /// On an object that is switched on only after the settings are made.
    Ref<TweenPlayer> NewPlayer(TweenedProperty property, AutoPlay autoPlay, DisableAction onDisable) {
        const Ref<GameObject> object = world.NewObject();
        object->SetActive(false);
        const Ref<TweenPlayer> player = object->AddComponent<TweenPlayer>();
        player->property = property;
        player->autoPlay = autoPlay;
        player->onDisable = onDisable;
        player->ease = Easing::Linear;
        player->endVector = {2, 0, 0};
        // The counter belongs to the fixture, so a test that uses several players counts their
        // completions together.
        player->onComplete = [&] { ++completions; };
        return player;
    }

    TestWorld world;
    int completions = 0;
};

TEST_F(TweenPlayerTest, PlaysOnEnableAndPausesWhileDisabled) {
    const Ref<TweenPlayer> player = NewPlayer(TweenedProperty::Move, AutoPlay::OnEnable, DisableAction::Pause);
    const Ref<Transform> moved = player->transform();
    player->gameObject()->SetActive(true);
    // Half of the one-second tween brings x from 0 to 1, half of the end value 2.
    world.Run(0.5s);
    EXPECT_THAT(moved->position(), IsNear(Vector3(1, 0, 0)));
    player->SetEnabled(false);
    world.Run(1s);
    EXPECT_EQ(player->tween()->state(), TweenState::Paused);
    // The second spent disabled does not count: the tween goes on from x = 1 and needs just the
    // remaining 0.5 s.
    player->SetEnabled(true);
    world.Run(0.5s);
    EXPECT_EQ(moved->position(), Vector3(2, 0, 0));
    EXPECT_EQ(completions, 1);

    // After the end, each enable plays anew.
    player->relative = true;
    // The finished tween cannot be resumed, so enabling builds a new one. It starts at x = 2 and,
    // being relative now, ends at 2 + 2 = 4.
    player->SetEnabled(false);
    player->SetEnabled(true);
    world.Run(1s);
    EXPECT_EQ(moved->position(), Vector3(4, 0, 0));
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenPlayerTest, DoesWhatItsSettingsSayWhenDisabled) {
    struct Case {
        DisableAction onDisable;
        float x;
        TweenState state;
    };
    // Each row is read 0.5 s after the start plus 1 s disabled. Keep has reached the end at 2,
    // Pause and Kill stay at the halfway value 1, and Rewind puts x back to 0 but leaves the tween
    // paused, not killed.
    const Case cases[] = {
        {DisableAction::Keep, 2, TweenState::Completed},
        {DisableAction::Pause, 1, TweenState::Paused},
        {DisableAction::Rewind, 0, TweenState::Paused},
        {DisableAction::Kill, 1, TweenState::Killed},
    };
    for (const Case& test : cases) {
        const Ref<TweenPlayer> player = NewPlayer(TweenedProperty::LocalMove, AutoPlay::OnStart, test.onDisable);
        player->gameObject()->SetActive(true);
        world.Run(0.5s);
        // The handle is taken before the disable, so the state can be read whatever the player
        // does with its own reference.
        const Tweens::Started tween = player->tween();
        player->SetEnabled(false);
        world.Run(1s);
        EXPECT_NEAR(player->transform()->localPosition().x, test.x, 1e-3) << static_cast<int>(test.onDisable);
        EXPECT_EQ(tween->state(), test.state) << static_cast<int>(test.onDisable);
    }
}

TEST_F(TweenPlayerTest, FadesWhatDrawsBesideItAndSaysWhatIsMissing) {
    const Ref<TweenPlayer> never = NewPlayer(TweenedProperty::Fade, AutoPlay::Never, DisableAction::Kill);
    never->gameObject()->SetActive(true);
    world.Step();
    EXPECT_FALSE(never->tween());
    // A try block is used because the message is checked too, not just the type of the exception.
    try {
        never->Play();
        ADD_FAILURE() << "played with nothing to fade";
    } catch (const Exception& failure) {
        EXPECT_THAT(failure.what(), HasSubstr("no graphic"));
    }

    const Ref<TweenPlayer> fading = NewPlayer(TweenedProperty::Fade, AutoPlay::OnEnable, DisableAction::Kill);
    // The renderer is added while the object is still inactive, so it is there when enabling
    // starts the fade.
    const Ref<SpriteRenderer> sprite = fading->gameObject()->AddComponent<SpriteRenderer>();
    fading->endNumber = 0.25f;
    fading->gameObject()->SetActive(true);
    world.Run(1s);
    EXPECT_EQ(sprite->color, (Color{1, 1, 1, 0.25f}));
}

TEST_F(TweenPlayerTest, EndsItsTweenWhenItOrWhatItMovesIsDestroyed) {
    // Keep lets a tween run on through a disable, so the Killed state below comes from the
    // destruction.
    const Ref<TweenPlayer> player = NewPlayer(TweenedProperty::Scale, AutoPlay::OnEnable, DisableAction::Keep);
    player->gameObject()->SetActive(true);
    world.Step();
    const Tweens::Started tween = player->tween();
    Destroy(player);
    world.Step();
    EXPECT_EQ(tween->state(), TweenState::Killed);

    const Ref<TweenPlayer> other = NewPlayer(TweenedProperty::Rotate, AutoPlay::OnEnable, DisableAction::Keep);
    other->gameObject()->SetActive(true);
    world.Step();
    const Tweens::Started turning = other->tween();
    Destroy(other->gameObject());
    world.Step();
    // Asking a dead tween to complete must change nothing: it stays Killed, does not become
    // Completed, and logs no error about the missing target.
    turning->Kill(true);
    EXPECT_EQ(turning->state(), TweenState::Killed);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

}  // namespace
