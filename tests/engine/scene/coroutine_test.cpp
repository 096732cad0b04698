/*
 * Checks in which frame a coroutine resumes after each kind of wait, how routines wait for one
 * another, and what ends them early. The routines write frame numbers or step counts through
 * pointers to the test's locals, so those must outlive the routine.
 */
#include "engine/core/time.h"
#include "engine/scene/probe.h"

namespace Engine {
namespace {

using namespace testing;
using Frames = std::vector<int>;

Routine WaitEachWay(Frames* frames) {
    const auto note = [frames] { frames->push_back(Time::frameCount()); };
    note();
    co_yield NextFrame;
    note();
    co_yield WaitEndOfFrame();
    note();
    co_yield WaitEndOfFrame();
    note();
    co_yield WaitSeconds(0.1f);
    note();
    // Stops scaled time: the real-time wait still ends, but the fixed update after it cannot come
    // until the scale is restored.
    Time::SetTimeScale(0);
    co_yield WaitRealSeconds(0.1f);
    note();
    co_yield WaitFixedUpdate();
    note();
}

TEST(Coroutine, ResumesWhenItsWaitIsOver) {
    TestWorld world;
    Frames frames;
    world.Start(WaitEachWay(&frames));
    world.Step(20);
    Time::SetTimeScale(1);
    world.Step();
    // The routine runs at once in frame 0. The first end-of-frame wait ends within frame 1, the
    // second in frame 2. At 20 ms a frame, 0.1 s takes five frames, giving 7 and then 12. Time
    // resumes after frame 20, so the fixed update arrives in 21.
    EXPECT_THAT(frames, ElementsAre(0, 1, 1, 2, 7, 12, 21));
}

Routine Sleep(int frames) {
    while (frames-- > 0) co_yield NextFrame;
}

Routine Chain(TestWorld* world, Frames* frames) {
    co_yield Sleep(0);
    co_yield Sleep(2);
    frames->push_back(Time::frameCount());
    co_yield world->Start(Sleep(2));
    frames->push_back(Time::frameCount());
}

TEST(Coroutine, GoesOnInTheFrameThatEndsWhatItWaitsFor) {
    TestWorld world;
    Frames frames;
    world.Start(Chain(&world, &frames));
    world.Step(9);
    // Sleep(0) costs no frame and Sleep(2) ends in frame 2. The started coroutine ends two frames
    // later, and Chain goes on in that same frame 4.
    EXPECT_THAT(frames, ElementsAre(2, 4));
}

Routine CountUntil(int* steps, std::function<void()> atSecondStep) {
    // The local is too long to fit inside the string object, so the check after the action would
    // touch freed memory if stopping destroyed the routine in the middle of its step.
    for (const std::string local(100, 'x');; co_yield NextFrame) {
        if (++*steps == 2) atSecondStep();
        EXPECT_EQ(local.back(), 'x');
    }
}

TEST(Coroutine, EndsWithItsComponentEvenInTheMiddleOfAStep) {
    TestWorld world;
    const std::pair<void (*)(Ref<Probe>), int> cases[] = {
        {[](Ref<Probe> probe) { DestroyImmediate(probe->gameObject()); }, 2},
        {[](Ref<Probe> probe) { probe->gameObject()->SetActive(false); }, 2},
        {[](Ref<Probe> probe) { probe->StopAllCoroutines(); }, 2},
        {[](Ref<Probe>) { throw Exception("broken"); }, 2},
        {[](Ref<Probe> probe) { probe->SetEnabled(false); }, 5},
    };
    for (const auto& [action, expectedSteps] : cases) {
        const auto probe = world.Add<Probe>();
        int steps = 0;
        const auto running = probe->StartCoroutine(CountUntil(&steps, std::bind_front(action, probe)));
        world.Step(4);
        // Two steps mean the action ended the routine. Disabling the component does not: one step
        // at the start plus four frames make 5.
        EXPECT_EQ(steps, expectedSteps);
        EXPECT_EQ(running->isDone(), expectedSteps == 2);
        // The surviving routine would otherwise go on writing to `steps` after this loop body
        // ends.
        running->Stop();
    }
    EXPECT_THAT(world.Errors(), ElementsAre("broken"));
}

}  // namespace
}  // namespace Engine
