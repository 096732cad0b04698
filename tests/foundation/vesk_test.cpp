/*
 * Exercises Vesk coroutines, from their start through waits and results to failure and
 * interruption. StartCoroutine runs a routine to its first yield, and world steps then resume it
 * in the phase its current wait asks for. The yielded value decides what follows: a wait suspends
 * the routine, while a value of the requested result type ends it. The small routines below serve
 * as building blocks, and most record their progress in a list owned by the test. The fixture
 * supplies the world, the initialized singletons and a host behaviour.
 */
#include "engine/core/time.h"
#include "engine/web/web_request.h"
#include "foundation/compare_with_engine_coroutine.h"
#include "foundation/singleton_initializer.h"
#include "support/test_world.h"

using namespace Engine;
using namespace Zentho::Utilities;
using testing::ElementsAre, testing::IsEmpty, testing::HasSubstr, testing::StartsWith, testing::ThrowsMessage,
    testing::Test;
using State = Vesk::State;

namespace {

struct Vesks : Test {
    // Members are initialized before this body runs, so the host already exists when the
    // singletons are made.
    Vesks() { SingletonInitializer::Initialize(); }

    TestWorld world;
    Ref<UseVesk> host = world.Add<UseVesk>();
};

Routine CountTo(int last) {
    for (int count = 0; count < last; ++count) co_yield NextFrame;
    co_yield last;
    // Not reached when the routine is started with int as its result type, because the yield above
    // ends it.
    ADD_FAILURE() << "The routine ran past its result";
}

template <class Wait>
Routine Repeat(Wait wait, int times, std::vector<int>* frames = nullptr) {
    while (times-- > 0) {
        // The same wait object is yielded again in each round, so it has to restart its wait every
        // time.
        co_yield wait;
        if (frames) frames->push_back(Time::frameCount());
    }
}

Routine Do(std::function<void()> action) {
    co_yield NextFrame;
    action();
}

TEST_F(Vesks, EndWithTheFirstValueOfTheirResultType) {
    const auto counter = host->StartCoroutine<int>(CountTo(10));
    const auto waiter = host->StartCoroutine(Repeat(counter, 1));
    // The start consumes the first of ten NextFrame yields and nine steps consume the rest,
    // leaving the result for the tenth step. That makes 11 yields in total.
    world.Step(9);
    EXPECT_EQ(waiter->state(), State::Running);
    EXPECT_THROW(counter->ReturnValue<int>(), std::bad_any_cast);
    world.Step();

    EXPECT_EQ(counter->ReturnValue<int>(), 10);
    EXPECT_EQ(counter->yieldCount(), 11);
    EXPECT_THAT(counter->routineName(), HasSubstr("CountTo"));
    // The waiter comes after the counter, so it sees the counter's end in the same step.
    EXPECT_EQ(waiter->state(), State::Done);
    EXPECT_THROW(waiter->ReturnValue<int>(), CoroutineNoReturnValueException);
}

TEST_F(Vesks, StepOnceAFrameInWhateverPhase) {
    std::vector<int> fixed, last, timed, unscaled;
    world.frameTime = 100ms;
    host->StartCoroutine(Repeat(VeskWaitForFixedUpdate::New(), 3, &fixed));
    host->StartCoroutine(Repeat(VeskWaitForEndOfFrame::New(), 3, &last));
    host->StartCoroutine(Repeat(VeskWaitForSeconds::New(0.2f, false), 3, &timed));
    host->StartCoroutine(Repeat(VeskWaitForSeconds::New(0.2f, true), 3, &unscaled));
    Time::SetTimeScale(0.5f);
    world.Step(15);

    EXPECT_THAT(fixed, ElementsAre(1, 2, 3));
    EXPECT_THAT(last, ElementsAre(1, 2, 3));
    // At half speed a 100 ms frame advances scaled time by 50 ms, so 0.2 s takes four frames;
    // unscaled time needs two.
    EXPECT_THAT(timed, ElementsAre(4, 8, 12));
    EXPECT_THAT(unscaled, ElementsAre(2, 4, 6));
    // The engine lets go of a behaviour once its last routine has ended.
    EXPECT_THAT(VeskEngine::Instance()->behaviours(), IsEmpty());
}

TEST_F(Vesks, WaitForAWebRequest) {
    const auto request = WebRequest::Get("file:///missing");
    const auto vesk = host->StartCoroutine(Repeat(request, 1));
    world.Step(3);
    EXPECT_EQ(vesk->state(), State::Running);
    request->Wait();
    world.Step();
    EXPECT_EQ(vesk->state(), State::Done);
}

/// Starts the next of a chain of routines in its first step and waits for it.
Routine Chain(VeskBehaviour* host, int depth, std::vector<std::string>* steps) {
    steps->push_back(Format("{0} starts", depth));
    if (depth == 0) {
        co_yield NextFrame;
    } else {
        // The argument is evaluated before the yield, so the inner routine has run to its own
        // first yield by the time this one suspends.
        co_yield host->StartCoroutine(Chain(host, depth - 1, steps));
    }
    steps->push_back(Format("{0} ends", depth));
}

// Takes a pointer to the variable because the chain is assigned only after this routine starts.
// The first yield delays reading it until then.
Routine Await(const std::shared_ptr<Vesk>* other, std::vector<std::string>* steps) {
    co_yield NextFrame;
    co_yield *other;
    steps->push_back("waiter resumes");
}

Routine ToEndOfFrame(std::vector<std::string>* steps) {
    co_yield NextFrame;
    co_yield VeskWaitForEndOfFrame::New();
    steps->push_back("moved runs on");
}

TEST_F(Vesks, ANestedChainEndsInOnePassFromTheInside) {
    std::vector<std::string> steps;
    std::shared_ptr<Vesk> chain;
    // Earlier in the list than the chain, so it sees the chain's end only in the next pass.
    host->StartCoroutine(Await(&chain, &steps));
    chain = host->StartCoroutine(Chain(host.get(), 2, &steps));
    const auto moved = host->StartCoroutine(ToEndOfFrame(&steps));
    EXPECT_THAT(steps, ElementsAre("2 starts", "1 starts", "0 starts"));

    world.Step();
    // One step unwinds the chain: each level finds the one it waits for already done.
    EXPECT_THAT(steps, ElementsAre("2 starts", "1 starts", "0 starts", "0 ends", "1 ends", "2 ends"));
    // Its new wait has moved the routine to another phase's list, and stopping it must work there
    // too, so "moved runs on" never appears.
    EXPECT_EQ(moved->process(), VeskEngine::Process::EndOfFrames);
    host->StopCoroutine(moved);
    world.Step();
    EXPECT_THAT(steps, ElementsAre("2 starts", "1 starts", "0 starts", "0 ends", "1 ends", "2 ends", "waiter resumes"));
    EXPECT_EQ(moved->state(), State::Interrupted);
}

TEST_F(Vesks, KeepTheirFailureToThemselves) {
    const auto vesk = host->StartCoroutine<int>(Do([] { throw std::range_error("broken"); }));
    world.Step(2);
    EXPECT_EQ(vesk->state(), State::Error);
    // The exception is kept with the routine and thrown again, with its original type, when the
    // result is asked for.
    EXPECT_THROW(vesk->ReturnValue<int>(), std::range_error);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(Vesks, AreInterruptedWithTheirBehaviour) {
    const std::function<void(Ref<UseVesk>)> ways[] = {
        [](auto owner) { owner->StopAllCoroutines(); },
        [](auto owner) { owner->SetEnabled(false); },
        [](auto owner) { owner->gameObject()->SetActive(false); },
        [](auto owner) { DestroyImmediate(owner->gameObject()); },
    };
    for (const auto& end : ways) {
        const auto owner = world.Add<UseVesk>();
        const auto vesk = owner->StartCoroutine(Repeat(VeskWaitForEndOfFrame::New(), 100));
        // The owner is shut down from within one of its own routines, so its list changes while
        // the engine is stepping it.
        owner->StartCoroutine(Do([&] { end(owner); }));
        // Has no effect, since the routine belongs to another behaviour.
        host->StopCoroutine(vesk);
        EXPECT_EQ(vesk->state(), State::Running);
        world.Step(3);
        EXPECT_EQ(vesk->state(), State::Interrupted);
        EXPECT_THAT(VeskEngine::Instance()->behaviours(), IsEmpty());
    }
}

TEST_F(Vesks, RefuseWhatTheyWouldMisread) {
    EXPECT_THROW(host->StartCoroutine<std::shared_ptr<WebRequest>>({}), CoroutineForbiddenReturnTypeException);
    EXPECT_THAT([&] { host->StartCoroutine<Vesk>({}); },
                ThrowsMessage<GameException>(StartsWith("<b>[Vesk]: </b> specify Zentho.Utilities.Vesk as")));
    EXPECT_THAT([&] { host->StopCoroutine("Name"); },
                ThrowsMessage<GameException>(HasSubstr("[StopCoroutine(string)]")));
    // The yielded wait is of the requested result type, so it counts as the result and the routine
    // is done before any frame passes.
    EXPECT_EQ(host->StartCoroutine<VeskWaitForSeconds>(Repeat(VeskWaitForSeconds::New(1, false), 1))->state(),
              State::Done);
}

}  // namespace
