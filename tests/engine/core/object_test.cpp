/*
 * Checks how references, events, routines and the log behave when objects die or change while in
 * use. Counter is a small asset that serves as target and listener. A Ref notices the death of its
 * object, a Held prevents it, and an event skips listeners whose owner is gone. The routine and
 * event tests go further and destroy the running object from inside its own call.
 */
#include "engine/core/object.h"

#include <thread>

#include <gmock/gmock.h>

#include "engine/core/event.h"
#include "engine/core/exception.h"
#include "engine/core/routine.h"
#include "support/captured_log.h"

namespace Engine {
namespace {

using testing::ElementsAre;

struct Counter final : Asset {
    int count = 0;
    void Add(int amount) { count += amount; }
};

TEST(Ref, StaysDeadWhenItsSlotIsReused) {
    auto first = std::make_shared<Counter>();
    const Ref<Counter> stale = first;
    const int id = first->GetInstanceID();
    // The first counter must be gone before the second is made, so that its slot is free to be
    // taken again.
    first.reset();
    const auto second = std::make_shared<Counter>();

    EXPECT_FALSE(stale);
    // The dead reference keeps its old id, which is what tells it apart from the slot's new owner.
    EXPECT_EQ(stale.id(), id);
    EXPECT_NE(stale, Ref<Counter>(second));
    EXPECT_THROW(stale->Add(1), NullReference);
}

TEST(Held, KeepsAnAssetAlive) {
    const Held<Object> held = std::make_shared<Counter>();
    EXPECT_TRUE(held.As<Counter>());
    EXPECT_EQ(AsAsset<Counter>(held).get(), held.get());
}

TEST(Event, RemovesTheLastEqualListenerAndForgetsDestroyedOwners) {
    auto counter = std::make_shared<Counter>();
    Event<int> event;
    event.Add(counter.get(), &Counter::Add);
    event.Add(counter.get(), &Counter::Add);
    // Of two equal listeners just one is removed, so raising 5 gives 5, not 10 or 0.
    event.Remove(counter.get(), &Counter::Add);
    event(5);
    EXPECT_EQ(counter->count, 5);

    counter.reset();
    EXPECT_FALSE(event);
    event(5);
}

TEST(Event, ToleratesListenersThatChangeOrDestroyIt) {
    auto event = std::make_unique<Event<>>();
    std::vector<int> calls;
    ListenerKey second;
    // The first listener removes the second, adds a fourth and destroys the event, all while it is
    // being raised. The removed one must not run, the new one must wait for a later raise, and the
    // third still runs though the event is gone. The key is captured by reference because it is
    // filled in only after this.
    event->Add([&] {
        calls.push_back(1);
        event->Remove(second);
        event->Add([&] { calls.push_back(4); });
        event.reset();
    });
    second = event->Add([&] { calls.push_back(2); });
    event->Add([&] { calls.push_back(3); });

    (*event)();
    EXPECT_THAT(calls, ElementsAre(1, 3));
}

Routine YieldThenThrow() {
    co_yield 7;
    throw Exception("broken");
}

TEST(Routine, ReportsItsEndForEverAfterAFailure) {
    Routine routine = YieldThenThrow();
    ASSERT_TRUE(routine.Step());
    EXPECT_EQ(std::any_cast<int>(*routine.Current().As<std::any>()), 7);
    EXPECT_THROW(routine.Step(), Exception);
    // A failed routine is finished: a further step reports the end and neither throws again nor
    // resumes.
    EXPECT_FALSE(routine.Step());
}

Routine DropOwner(std::unique_ptr<Routine>* owner, std::string text) {
    // A step from within the routine's own step is refused with false. After the reset the text
    // must still be readable, so the frame may be freed only when the step is over. A hundred
    // characters are too many to be stored inside the string itself.
    EXPECT_FALSE((*owner)->Step());
    owner->reset();
    EXPECT_EQ(text, std::string(100, 'x'));
    co_yield NextFrame;
}

TEST(Routine, MayFreeItselfInTheMiddleOfAStep) {
    std::unique_ptr<Routine> owner;
    // The routine gets the address of an owner that is still null, so its body must not begin
    // before the first Step.
    owner = std::make_unique<Routine>(DropOwner(&owner, std::string(100, 'x')));
    EXPECT_TRUE(owner->Step());
}

TEST(Log, RaisesLinesOfOtherThreadsOnTheMainThreadAndDoesNotEcho) {
    const CapturedLog log;
    std::vector<std::string> heard;
    Log::messageReceived().Add([&](const std::string& message, const std::string& trace, LogType) {
        heard.push_back(message);
        EXPECT_THAT(trace, testing::HasSubstr("object_test.cpp"));
        Log::Info("echo");
    });
    std::thread([] { Log::Error("from {0}", "afar"); }).join();
    // Without arguments the text is not treated as a pattern, so the braces stay.
    Log::Warning("{literal}");
    Log::DeliverPending();

    // The warning is heard at once, but the earlier error from the other thread waits for
    // DeliverPending. The listener's own echo is not raised, or it would call itself without end.
    EXPECT_THAT(heard, ElementsAre("{literal}", "from afar"));
    EXPECT_EQ(Log::errorCount(), 1);
}

}  // namespace
}  // namespace Engine
