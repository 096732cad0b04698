/*
 * Exercises queued main-thread actions, manually stepped coroutines and the reports sent when
 * tracked objects are destroyed. Queued actions and a routine's later steps advance when the test
 * calls the matching Update. Destruction needs a world step before that, so the Trackers fixture
 * bundles both into one helper.
 */
#include <thread>

#include "foundation/always_destroy_behaviour.h"
#include "foundation/coroutine_manager.h"
#include "foundation/main_thread_manager.h"
#include "support/deadline.h"
#include "support/test_world.h"

using namespace Engine;
using namespace Zentho::Base;
using testing::ElementsAre, testing::IsEmpty, testing::Test;

namespace {

TEST(MainThreadManager, RunsEveryActionOfEveryThreadOnce) {
    int count = 0;
    std::vector<std::jthread> threads(4);
    for (std::jthread& thread : threads) {
        thread = std::jthread([&] {
            // The counter needs no lock: the workers merely queue the increments, which then run
            // inside Update on the test's thread.
            for (int each = 0; each < 500; ++each) MainThreadManager::QueueOnMainThread([&] { ++count; });
        });
    }
    EXPECT_TRUE(WaitFor([&] {
        MainThreadManager::Update();
        return count >= 2000;
    }));
    // Clearing joins the workers, so the last Update would reveal any action that ran twice or
    // arrived late.
    threads.clear();
    MainThreadManager::Update();
    EXPECT_EQ(count, 2000);
}

TEST(MainThreadManager, AFailureDropsTheRestOfItsBatchOnly) {
    const CapturedLog log;
    std::string ran;
    // The first action queues 'c' while its batch is running, so 'c' belongs to the next batch and
    // survives the failure that drops 'b'.
    MainThreadManager::QueueOnMainThread(
        [&] { ran += 'a', MainThreadManager::QueueOnMainThread([&] { ran += 'c'; }); });
    MainThreadManager::QueueOnMainThread([] { throw Exception("broken"); });
    MainThreadManager::QueueOnMainThread([&] { ran += 'b'; });
    MainThreadManager::Update();
    EXPECT_EQ(ran, "a");
    MainThreadManager::Update();
    EXPECT_EQ(ran, "ac");
    EXPECT_THAT(log.Errors(), ElementsAre("broken"));
}

// The parameters are taken by value because the coroutine frame outlives the caller's temporaries.
Routine Spell(
    std::string* out, std::string letters, std::function<void()> atEnd = [] {}) {
    for (const char letter : letters) {
        *out += letter;
        co_yield WaitSeconds(100);
    }
    atEnd();
}

TEST(CoroutineManager, StepsEachRoutineOnceACallWhateverHappensMeanwhile) {
    CoroutineManager manager;
    std::string ran;
    // Starting a routine runs it to its first yield, giving "ab" here. The first Update then ends
    // "a", which starts "xyz" and adds 'x', and steps the second routine to 'c'.
    manager.StartCoroutine(Spell(&ran, "a", [&] { manager.StartCoroutine(Spell(&ran, "xyz")); }));
    manager.StartCoroutine(Spell(&ran, "bc", [] { throw Exception("broken"); }));
    manager.Update();
    EXPECT_EQ(ran, "abxc");
    // The throw ends this pass before "xyz" gets its turn, so 'y' appears in the following call.
    EXPECT_THROW(manager.Update(), Exception);
    manager.Update();
    EXPECT_EQ(ran, "abxcy");

    // After "de" from the two starts, the pass adds 'z', then disposes the manager, so 'f' is
    // never reached.
    manager.StartCoroutine(Spell(&ran, "d", [&] { manager.Dispose(); }));
    manager.StartCoroutine(Spell(&ran, "ef"));
    manager.Update();
    EXPECT_EQ(ran, "abxcydez");
}

struct Trackers : Test {
    auto Hear(std::string who) {
        return [this, who](const Value& key) { heard.push_back(who + FromValue<std::string>(key)); };
    }
    void DestroyAndDrain(Ref<Component> tracker) {
        Destroy(tracker->gameObject());
        world.Step();
        MainThreadManager::Update();
    }

    std::vector<std::string> heard;
    TestWorld world;
};

TEST_F(Trackers, ReportOnceWhetherOrNotTheyWoke) {
    AlwaysDestroyBehaviour::OnDestroyGlobalCallback() = Hear("global ");
    AlwaysDestroyUIBehaviour::OnDestroyGlobalCallback() = Hear("interface ");
    for (const bool woke : {true, false}) {
        const auto object = world.NewObject();
        object->SetActive(woke);
        const auto tracker = object->AddComponent<AlwaysDestroyBehaviour>();
        tracker->SetObjectKey(Value("key"));
        tracker->OnDestroyCallback = Hear("own ");
        DestroyAndDrain(tracker);
        EXPECT_THAT(std::exchange(heard, {}), ElementsAre("global key", "own key"));
    }
    // Without an object key nothing is reported.
    DestroyAndDrain(world.Add<AlwaysDestroyBehaviour>());
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Trackers, OneThatNeverWokeStillCleansUpUnlessItOptedOut) {
    // Static because a local class cannot use the function's automatic variables.
    static int cleanUps = 0;
    struct Tidy final : AlwaysDestroyUIBehaviour {
        void OnDestroy() override { AlwaysDestroyUIBehaviour::OnDestroy(), ++cleanUps; }
    };
    const auto object = world.NewObject();
    object->SetActive(false);
    object->AddComponent<Tidy>()->HasDetroyed = true;
    DestroyAndDrain(object->AddComponent<Tidy>());
    EXPECT_EQ(cleanUps, 1);
}

}  // namespace
